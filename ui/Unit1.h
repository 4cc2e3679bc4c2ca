#pragma once
// The main window: seven tabs, one per section kind, each with its fields, schematic picture, check
// diagram, output box and the buttons Print, Copy, Clear and Exit; a Help menu and a status bar.
// Every control carries its name as its objectName ("Edit1", "Memo1", "Button1", "TabSheet1").

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sections/Sections.h"
#include "ui/MemoListing.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QMessageBox;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace tessaline::ui {

class Desktop;
class Memo;
class PaintBoxDiagram;
class Picture;

// The client area below the menu bar, status bar included.
inline constexpr QSize ClientArea{795, 617};

struct WindowOptions {
  std::int64_t maxFibers = MaxWindowFibers;
  PrintPacing pacing;
};

// The controls of one tab.
struct TabControls {
  const SectionKind* kind = nullptr;
  QWidget* sheet = nullptr;
  std::vector<QWidget*> fields;  // in the core's reading order: line edits and the material box
  QComboBox* material = nullptr;
  Memo* memo = nullptr;
  PaintBoxDiagram* paintBox = nullptr;
  Picture* image = nullptr;
  QPushButton* print = nullptr;
  QPushButton* copy = nullptr;
  QPushButton* clear = nullptr;
  QPushButton* exit = nullptr;
  // The texts and decimal symbol of the tab's last Print, while its listing stands complete in the box.
  std::optional<std::vector<std::string>> lastTexts;
  std::string lastDecimalSymbol;
};

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(Desktop& desktop, WindowOptions options = {}, QWidget* parent = nullptr);
  ~TForm1() override;

  const TabControls& Tab(int index) const { return tabs_.at(static_cast<std::size_t>(index)); }
  // The text of a status panel, 0 to 2.
  QString StatusText(int panel) const;
  // The About message: seven lines, the fourth empty.
  static QString AboutText();

  QTabWidget* PageControl1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* HelpDocument1 = nullptr;
  QAction* N1 = nullptr;
  QAction* About1 = nullptr;
  // Beside Help: the section properties of the active tab's last Print.
  QAction* Properties1 = nullptr;

 public Q_SLOTS:
  void FormCreate();
  void PageControlChange(int index);
  // Print
  void Button1Click() { Print(0); }
  void Button5Click() { Print(1); }
  void Button9Click() { Print(2); }
  void Button13Click() { Print(3); }
  void Button17Click() { Print(4); }
  void Button21Click() { Print(5); }
  void Button25Click() { Print(6); }
  // Copy
  void Button2Click() { Copy(0); }
  void Button6Click() { Copy(1); }
  void Button10Click() { Copy(2); }
  void Button14Click() { Copy(3); }
  void Button18Click() { Copy(4); }
  void Button22Click() { Copy(5); }
  void Button26Click() { Copy(6); }
  // Clear
  void Button3Click() { Clear(0); }
  void Button7Click() { Clear(1); }
  void Button11Click() { Clear(2); }
  void Button15Click() { Clear(3); }
  void Button19Click() { Clear(4); }
  void Button23Click() { Clear(5); }
  void Button27Click() { Clear(6); }
  // Exit, for all seven tabs
  void Button4Click();
  void HelpDocument1Click();
  void About1Click();
  void Properties1Click();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void BuildMenu();
  void BuildStatusBar();
  void BuildTab(int index);
  // Puts the tab's controls into the Tab key's chain after `previous`; gives the last of them.
  QWidget* ChainFocus(const TabControls& tab, QWidget* previous);
  // The window keeps its size: a maximised or full-screen state is taken back at once.
  void FormCanResize();
  void ReadDecimalSymbol();

  void Print(int index);
  void Copy(int index);
  void Clear(int index);
  // Shows what ended a Print: the input-error dialog, the cancellation, or the error display.
  void ReportFailure(std::exception_ptr failure);
  void ShowErrorDisplay(const QString& text);

  Desktop& desktop_;
  WindowOptions options_;
  std::string decimalSymbol_ = ".";
  std::array<TabControls, 7> tabs_;
  std::array<QLabel*, 3> panels_{};
};

}  // namespace tessaline::ui
