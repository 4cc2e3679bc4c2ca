#pragma once
// One tab of the window: a section kind's fields with their labels, its schematic picture and check
// diagram, its output box and the buttons Print, Copy, Clear and Exit. It is built from its kind in the
// table of kinds and its place in TabPlaces(); its controls carry the window's numbering as their
// objectName: tab 1 holds "Edit1" … "Edit8" and "ComboBox1", "Image1", "PaintBox1", "Memo1", "Button1" …
// "Button4", and is itself "TabSheet1".
//
//   SectionTab tab(*FindSectionKind(TabPlaces()[0].kind), TabPlaces()[0], 1, {}, pageControl);
//   tab.PrintButton()->click();  // the pipe's listing in tab.OutputBox(), its diagram in tab.Diagram()
//   tab.LastPrint()->texts;      // {"200", "10", "20", "0", "0", "_PickedSet2", "iSteel01", "1"}

#include <QWidget>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "sections/Sections.h"
#include "ui/FormLayout.h"
#include "ui/MemoListing.h"

class QComboBox;
class QPushButton;

namespace tessaline::ui {

class Memo;
class PaintBoxDiagram;
class Picture;

struct WindowOptions {
  std::int64_t maxFibers = MaxWindowFibers;
  PrintPacing pacing;
};

// The field texts and decimal symbol of a Print that ended without a failure.
struct CompletePrint {
  std::vector<std::string> texts;
  std::string decimalSymbol;
};

class SectionTab : public QWidget {
  Q_OBJECT

 public:
  // Tab `number`, 1 to 7, which names its controls.
  SectionTab(const SectionKind& kind, const TabPlace& place, int number, WindowOptions options,
             QWidget* parent);
  ~SectionTab() override;

  const SectionKind& Kind() const { return kind_; }
  // In the order of its place's fields, the kind's reading order: line edits and the material box.
  std::span<QWidget* const> Fields() const { return fields_; }
  QComboBox* Material() const { return material_; }
  Memo* OutputBox() const { return memo_; }
  PaintBoxDiagram* Diagram() const { return paintBox_; }
  Picture* Image() const { return image_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* CopyButton() const { return copy_; }
  QPushButton* ClearButton() const { return clear_; }
  // Closing the window is the window's work: it connects this button.
  QPushButton* ExitButton() const { return exit_; }

  // The tab's last Print while its listing stands complete in the box; empty after a failure or Clear.
  const std::optional<CompletePrint>& LastPrint() const { return lastPrint_; }

  // The decimal symbol that Print reads reals with: the system's, as the window last read it.
  void SetDecimalSymbol(std::string symbol) { decimalSymbol_ = std::move(symbol); }

  // Puts the tab's controls into the Tab key's chain after `previous`, in the order of its place's
  // FocusFamily; gives the last of them.
  QWidget* ChainFocus(QWidget* previous);

 public Q_SLOTS:
  // Runs the kind's generator on the field texts into the box and the diagram; a failure, with what was
  // written before it left in the box, goes out through PrintFailed.
  void Print();
  // Selects the whole box and copies it as plain text; an empty box leaves the clipboard as it was.
  void Copy();
  // Empties the box, the diagram and every line edit, and sets the material box back to "iSteel01".
  void Clear();

 Q_SIGNALS:
  // InputError, ConversionError, ArithmeticError, PrintCancelled, TooManyFibers or std::bad_alloc.
  void PrintFailed(std::exception_ptr failure);
  // A Print begins; and one that was written but holds what ABAQUS would misread, the notes joined by "; ".
  void PrintStarted();
  void PrintNoted(const QString& notes);

 private:
  const SectionKind& kind_;
  const TabPlace& place_;
  WindowOptions options_;
  std::string decimalSymbol_ = ".";
  std::vector<QWidget*> fields_;
  QComboBox* material_ = nullptr;
  Memo* memo_ = nullptr;
  PaintBoxDiagram* paintBox_ = nullptr;
  Picture* image_ = nullptr;
  QPushButton* print_ = nullptr;
  QPushButton* copy_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* exit_ = nullptr;
  std::optional<CompletePrint> lastPrint_;
};

}  // namespace tessaline::ui
