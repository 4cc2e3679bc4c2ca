#pragma once
// The main window: seven SectionTabs, one per section kind, each with its fields, schematic picture, check
// diagram, output box and the buttons Print, Copy, Clear and Exit; a Help menu, the Properties and
// Composite entries and a status bar. Every control carries its name as its objectName ("Edit1", "Memo1",
// "Button1", "TabSheet1").

#include <QMainWindow>
#include <array>
#include <exception>

#include "ui/SectionTab.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;

namespace tessaline::ui {

class ComposerWindow;
class Desktop;

// The client area below the menu bar, status bar included.
inline constexpr QSize ClientArea{795, 617};

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Desktop& desktop, WindowOptions options = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  // Tab `index`, 0 to 6, in the order of SectionKinds().
  const SectionTab& Tab(int index) const { return *tabs_.at(static_cast<std::size_t>(index)); }
  // The text of a status panel, 0 to 2.
  QString StatusText(int panel) const;
  // The About message: seven lines, the fourth empty.
  static QString AboutText();

  // The controls by their numbers across the window: Edit(23) is "Edit23", the I-section's web height;
  // ComboBox(1) … ComboBox(7), Memo(1) … Memo(7) and PaintBox(1) … PaintBox(7) are tab 1's … tab 7's.
  // nullptr for a number that names no such control (Edit(7) is ComboBox1's place, Edit(65)).
  QLineEdit* Edit(int number) const;
  QComboBox* ComboBox(int number) const;
  tessaline::ui::Memo* Memo(int number) const;
  PaintBoxDiagram* PaintBox(int number) const;

  QTabWidget* PageControl1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* HelpDocument1 = nullptr;
  QAction* N1 = nullptr;
  QAction* About1 = nullptr;
  // Beside Help: the section properties of the active tab's last Print.
  QAction* Properties1 = nullptr;
  // Beside Properties: the composer, a window of its own for sections made of several parts.
  QAction* Composite1 = nullptr;
  // nullptr until Composite1 is first chosen.
  ComposerWindow* Composer() const { return composer_; }

  // The handlers under their own names, each the tab's own; the buttons call their tabs directly.
  // Print
  void Button1Click() { tabs_[0]->Print(); }
  void Button5Click() { tabs_[1]->Print(); }
  void Button9Click() { tabs_[2]->Print(); }
  void Button13Click() { tabs_[3]->Print(); }
  void Button17Click() { tabs_[4]->Print(); }
  void Button21Click() { tabs_[5]->Print(); }
  void Button25Click() { tabs_[6]->Print(); }
  // Copy
  void Button2Click() { tabs_[0]->Copy(); }
  void Button6Click() { tabs_[1]->Copy(); }
  void Button10Click() { tabs_[2]->Copy(); }
  void Button14Click() { tabs_[3]->Copy(); }
  void Button18Click() { tabs_[4]->Copy(); }
  void Button22Click() { tabs_[5]->Copy(); }
  void Button26Click() { tabs_[6]->Copy(); }
  // Clear
  void Button3Click() { tabs_[0]->Clear(); }
  void Button7Click() { tabs_[1]->Clear(); }
  void Button11Click() { tabs_[2]->Clear(); }
  void Button15Click() { tabs_[3]->Clear(); }
  void Button19Click() { tabs_[4]->Clear(); }
  void Button23Click() { tabs_[5]->Clear(); }
  void Button27Click() { tabs_[6]->Clear(); }

 public Q_SLOTS:
  void FormCreate();
  void PageControlChange(int index);
  // Exit, for all seven tabs
  void Button4Click();
  void HelpDocument1Click();
  void About1Click();
  void Properties1Click();
  void Composite1Click();

 protected:
  void changeEvent(QEvent* event) override;
  // The program ends with the window: the composer's unsaved parts are asked about first.
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();
  void BuildStatusBar();
  // Tab `number`, 1 to 7; nullptr for any other number.
  const SectionTab* Numbered(int number) const;
  // The window keeps its size: a maximised or full-screen state is taken back at once.
  void FormCanResize();
  void ReadDecimalSymbol();

  // Shows what ended a Print: the input-error dialog, the cancellation, or the error display.
  void ReportFailure(std::exception_ptr failure);
  void ShowErrorDisplay(const QString& text);

  Desktop& desktop_;
  std::array<SectionTab*, 7> tabs_{};
  std::array<QLabel*, 3> panels_{};
  ComposerWindow* composer_ = nullptr;
};

}  // namespace tessaline::ui
