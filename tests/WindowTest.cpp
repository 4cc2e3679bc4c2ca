// The window under the offscreen platform: its tabs and defaults, Print against the core's own listing
// and drawing, the dialogs through the desktop seam, Copy, Clear, focus, size, help, long Prints.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "core/PrintErrors.h"
#include "diagram/RecordingDiagram.h"
#include "properties/PropertiesTable.h"
#include "sections/Sections.h"
#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/FormLayout.h"
#include "ui/HelpDocument.h"
#include "ui/Memo.h"
#include "ui/PaintBoxDiagram.h"
#include "ui/Picture.h"
#include "ui/Unit1.h"

using namespace tessaline;
using namespace tessaline::ui;

namespace {

// A copy of what a message box held when it was handed to the desktop. The tests read it after the
// box itself may be gone, so it keeps values and no pointer to the box.
struct ShownMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon;
  QStringList buttons;
};

// Records what the window would show or open instead of blocking on it.
class RecordingDesktop : public Desktop {
 public:
  // Show returns at once and never runs the box, so the window goes on as if the user had chosen
  // nothing. Tests that need an open box show it themselves through onShow.
  void Show(QMessageBox& message) override {
    QStringList buttons;
    for (const QAbstractButton* button : message.buttons()) buttons << button->text();
    shown.push_back({message.windowTitle(), message.text(), message.icon(), buttons});
    // The record is made before the hook runs, so it holds the box as the window built it, not as
    // the test left it after clicking or closing it.
    if (onShow) onShow(message);
  }
  // Plays both ways an opener can fail. With opens true the callback is kept, and the test calls
  // it after Open has returned. With opens false it is called before Open returns.
  void Open(const QString& path, std::function<void()> failed) override {
    opened << path;
    if (opens)
      lateFailure = std::move(failed);
    else
      failed();
  }
  std::vector<ShownMessage> shown;
  QStringList opened;
  bool opens = true;
  // What the opener would call if it failed after the window moved on.
  std::function<void()> lateFailure;
  // What the test does with a message while it would be on screen.
  std::function<void(QMessageBox&)> onShow;
};

// A fresh window per test and per row: nothing carries over.
struct Window {
  // Fibers per Print and the pacing of the progress dialog come in through the options. A test
  // that names none gets the window's own defaults.
  explicit Window(WindowOptions options = {}) : form(desktop, options) {}
  // Declared before the form on purpose. Members are built in this order and destroyed in reverse,
  // so the desktop exists when the form is given it and outlives the form.
  RecordingDesktop desktop;
  TForm1 form;
};

// Finds a control by its object name, whatever its depth in the form. A missing name aborts the
// whole run with qFatal, because a failed QVERIFY in a helper would only leave the helper and the
// caller would go on with nullptr.
template <class T>
T* Control(const TForm1& form, const QString& name) {
  T* control = form.findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

// Sets the text as it stands, without checking it. The combo box is tried first, and its edit text
// is replaced without choosing a list entry, so names outside the list such as "S355" can be set.
void SetField(const TForm1& form, const QString& control, const QString& text) {
  if (auto* combo = form.findChild<QComboBox*>(control))
    combo->setEditText(text);
  else
    Control<QLineEdit>(form, control)->setText(text);
}

// "Edit3=1" sets Edit3 to "1".
void SetFields(const TForm1& form, const QStringList& settings) {
  for (const QString& setting : settings) {
    // Splits at the first '=' only, so a later '=' stays in the text. "Edit1=" has nothing after
    // the sign and empties the field. Each setting must hold a '='.
    const qsizetype equals = setting.indexOf(u'=');
    SetField(form, setting.left(equals), setting.mid(equals + 1));
  }
}

// Reads the controls in the order of Fields(), which is the order PrintTexts expects. What is not
// a combo box is cast to a line edit unchecked, so a third sort of field control would need a
// branch here.
std::vector<std::string> FieldTexts(const TForm1& form, int tab) {
  std::vector<std::string> texts;
  for (const QWidget* field : form.Tab(tab).Fields()) {
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
      texts.push_back(combo->currentText().toStdString());
    else
      texts.push_back(static_cast<const QLineEdit*>(field)->text().toStdString());
  }
  return texts;
}

// What the core itself writes and draws for these texts, and how it ends.
struct CorePrint {
  // A Print that ends in an error may have written and drawn something first. The listing, shapes
  // and ops keep that part, and the window is held to the same partial result.
  LineListing listing;
  std::vector<DrawnShape> shapes;
  std::vector<DrawOp> ops;
  // RunCore fills at most one of the two error fields, and both stay empty when the Print
  // completes. The tests pick the dialog they expect by which one is set.
  std::optional<std::string> inputError;
  std::optional<std::string> error;  // conversion or arithmetic, exact message
};

// The kind tab `tab` shows.
const SectionKind& TabKind(int tab) {
  // Both the index and the result of the search are used unchecked, so tab must be one of the
  // window's tabs, 0 to 6, and its place must name a kind that exists.
  return *FindSectionKind(TabPlaces()[static_cast<std::size_t>(tab)].kind);
}

// A field a tab has a control for, and the control's name.
struct TabField {
  SectionField field;
  std::string_view control;
};

// The fields tab `tab` has a control for, in the order of its place, which is the kind's reading order.
std::vector<TabField> TabFields(int tab) {
  const SectionKind& kind = TabKind(tab);
  std::vector<TabField> fields;
  for (const FieldPlace& place : TabPlaces()[static_cast<std::size_t>(tab)].fields) {
    // value() is used so that a place with a symbol its kind does not have ends the test here,
    // instead of reading a wrong field.
    fields.push_back({kind.fields[FieldIndex(kind, place.symbol).value()], place.control});
  }
  return fields;
}

// The texts of a Print of the tab: its controls' texts, and the defaults of the fields it has no control for.
std::vector<std::string> PrintTexts(int tab, const std::vector<std::string>& shown) {
  // Translates from the tab's order to the kind's. The list starts as the kind's defaults, then
  // each shown text overwrites the slot found by its symbol. A field without a control, such as
  // "layers", so keeps its default. Too few shown texts make at() throw.
  const SectionKind& kind = TabKind(tab);
  std::vector<std::string> texts = DefaultTexts(kind);
  const std::vector<TabField> fields = TabFields(tab);
  for (std::size_t i = 0; i < fields.size(); ++i)
    texts[*FieldIndex(kind, fields[i].field.symbol)] = shown.at(i);
  return texts;
}

// Gives the expected side of the comparisons. It takes texts and not a form, so a test can save
// the texts, edit the fields afterwards and still ask for the earlier Print.
CorePrint RunCore(int tab, const std::vector<std::string>& shown, std::string_view decimalSymbol = ".") {
  const SectionKind& kind = TabKind(tab);
  const std::vector<std::string> texts = PrintTexts(tab, shown);
  CorePrint core;
  RecordingDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  try {
    RunPrint(kind, texts, core.listing, diagram, decimalSymbol);
  } catch (const InputError& error) {
    core.inputError = error.what();
  } catch (const PrintError& error) {
    core.error = error.what();
  }
  // Taken after the handlers, so that what was drawn before an exception counts too. The overflow
  // row depends on this: its first seven fibers stay.
  core.ops = diagram.ops();
  core.shapes = DrawnShapes(diagram.ops());
  return core;
}

// Opaque blue in the layout of QImage::pixel. The tests compare for equality, so a pixel blended
// with its background would not count as blue.
constexpr QRgb Blue = 0xff0000ff;

// A point that a mark's pen covers: a line's middle, a dot's left edge.
QPoint OnMark(const DrawnShape& mark) {
  // A line from x 10 to 20 gives x 15. A dot from 105,120 to 115,130 gives 105,125: its left edge
  // lies under the pen, while its middle may show the fill. std::min lets the corners come in
  // either order.
  if (mark.kind == DrawnShape::Kind::Line) return {(mark.x1 + mark.x2) / 2, (mark.y1 + mark.y2) / 2};
  return {std::min(mark.x1, mark.x2), (mark.y1 + mark.y2) / 2};
}

// Looks at the 3 by 3 pixels around the point, which allows for rounding to a neighbouring pixel.
// Points outside the image are skipped, since a mark may lie at or past the edge and pixel() needs
// a valid position.
bool BlueNear(const QImage& image, QPoint at) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const QPoint p = at + QPoint(dx, dy);
      if (image.rect().contains(p) && image.pixel(p) == Blue) return true;
    }
  }
  return false;
}

// The comparison yields 0 or 1 and is added as a number. Tests use a count of 0 to show that no
// mark is left on the widget.
int CountBlue(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == Blue;
  }
  return count;
}

// Climbs to the nearest ancestor that has a name, so an unnamed inner widget reports the control
// it belongs to. nullptr, as when nothing has the focus, gives an empty string.
QString Name(const QWidget* widget) {
  while (widget != nullptr && widget->objectName().isEmpty()) widget = widget->parentWidget();
  return widget != nullptr ? widget->objectName() : QString();
}

QString Utf8(std::string_view text) {
  // The length is passed along because a string_view need not end in a zero byte.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The label whose top left corner stands at `at` in `parent`, or nullptr.
const QLabel* LabelAt(const QWidget* parent, QPoint at) {
  // Only direct children are searched because pos() is relative to the parent: a label nested
  // deeper could have the same numbers and stand somewhere else. The position must match exactly.
  for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    if (label->pos() == at) return label;
  }
  return nullptr;
}

// The control of the field `symbol` on a tab: ControlOf(0, "element") -> "Edit6".
QString ControlOf(int tab, std::string_view symbol) {
  for (const FieldPlace& place : TabPlaces()[static_cast<std::size_t>(tab)].fields) {
    if (place.symbol == symbol) return Utf8(place.control);
  }
  // qFatal does not return, so the function needs no value on this path. The symbol is printed as
  // a C string, so callers pass literals.
  qFatal("no field %s", symbol.data());
}

QString Caption(int tab) {
  // Reads up to a zero byte, unlike Utf8, so the kind's caption must end in one. The row names
  // made from name.data() rest on the same rule.
  return QString::fromUtf8(TabKind(tab).caption.data());
}

}  // namespace

// QtTest runs the private slots as test functions, and a slot ending in _data supplies the rows
// for the slot of the same name. The tests share no window, but they do share the clipboard, the
// current directory and the environment of the process, so those must be set or restored by the
// test that uses them.
class WindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void defaults_data();
  void defaults();
  void toolTipsOnTheElementNameLabelsOnly();
  void layoutPlacesTheFieldsOfItsKind_data();
  void layoutPlacesTheFieldsOfItsKind();
  void controlsByTheirNumbers();
  void handlersByNameDriveTheirOwnTab_data();
  void handlersByNameDriveTheirOwnTab();
  void printMatchesTheCore_data();
  void printMatchesTheCore();
  void decimalSymbolOfTheSystem();
  void copyPutsTheBoxTextAsPlainText();
  void copyOfAnEmptyBoxLeavesTheClipboard();
  void clearEmptiesItsOwnTab_data();
  void clearEmptiesItsOwnTab();
  void statusPanelFollowsTheTab();
  void statusPanelsKeepClearOfTheirEdges();
  void everyExitClosesTheWindow();
  void sizeIsFixed();
  void diagramIsDroppedWhenHidden();
  void focusChains_data();
  void focusChains();
  void surfaceShapes();
  void ellipsesAreThePaintersOwn_data();
  void ellipsesAreThePaintersOwn();
  void picturesAndIcon();
  void helpDocumentSearch();
  void helpDocumentCommand();
  void helpDocumentFailureAfterTheWindow();
  void desktopOpenerStatus_data();
  void desktopOpenerStatus();
  void helpDocumentIsBuilt();
  void aboutMessage();
  void propertiesOfTheLastPrint();
  void propertiesCanBeSelectedAndCopied();
  void menuKeysTriggerTheirEntry_data();
  void menuKeysTriggerTheirEntry();
  void tooManyFibersAreRefusedBeforeWriting_data();
  void tooManyFibersAreRefusedBeforeWriting();
  void theLimitItselfIsAccepted();
  void longFieldTextsAreShortenedInTheDisplay_data();
  void longFieldTextsAreShortenedInTheDisplay();
  void cancelKeepsWhatWasWritten_data();
  void cancelKeepsWhatWasWritten();
  void namesAreCheckedBeforeThePrint_data();
  void namesAreCheckedBeforeThePrint();
};

void WindowTest::defaults_data() {
  QTest::addColumn<int>("tab");
  // One row for each tab, so a failure names the kind and the remaining tabs are still tested.
  for (int tab = 0; tab < 7; ++tab) QTest::newRow(TabKind(tab).name.data()) << tab;
}

void WindowTest::defaults() {
  QFETCH(int, tab);
  Window window;
  const TForm1& form = window.form;
  const SectionKind& kind = TabKind(tab);
  QCOMPARE(form.PageControl1->currentIndex(), 0);
  QCOMPARE(form.PageControl1->tabText(tab), Caption(tab));
  // The tab under test is never selected here, so the status panel names the first tab in every
  // row.
  QCOMPARE(form.StatusText(0), QStringLiteral("管状截面 Pipe-Section"));
  const SectionTab& controls = form.Tab(tab);
  QCOMPARE(controls.objectName(), QStringLiteral("TabSheet%1").arg(tab + 1));
  const std::vector<TabField> fields = TabFields(tab);
  // The number of fields is compared before the loops, which index both lists by the same i and
  // would otherwise run past the shorter one.
  QCOMPARE(controls.Fields().size(), fields.size());
  for (std::size_t i = 0; i < fields.size(); ++i)
    QCOMPARE(controls.Fields()[i]->objectName(), Utf8(fields[i].control));
  const std::vector<std::string> texts = FieldTexts(form, tab);
  for (std::size_t i = 0; i < fields.size(); ++i)
    QCOMPARE(texts[i], std::string(fields[i].field.defaultText));
  QCOMPARE(controls.Material()->currentText(), QStringLiteral("iSteel01"));
  // The text shown equals the first item, yet no item is selected: it stands in the box as typed
  // text. Code that went by currentIndex() instead of the text would find nothing.
  QCOMPARE(controls.Material()->currentIndex(), -1);
  QVERIFY(controls.Material()->isEditable());
  const QStringList items{"iSteel01", "iSteel02", "iSteel03", "iSteel04", "iSteel05"};
  QCOMPARE(controls.Material()->count(), items.size());
  for (int i = 0; i < items.size(); ++i) QCOMPARE(controls.Material()->itemText(i), items[i]);
  QVERIFY(controls.OutputBox()->toPlainText().isEmpty());
  QVERIFY(controls.Diagram()->IsBlank());
  QCOMPARE(controls.Diagram()->size(), QSize(kind.diagramWidth, kind.diagramHeight));
  // Wrapping is for display only and puts no line breaks into toPlainText(), so the listing can
  // still be compared and copied line for line.
  QCOMPARE(controls.OutputBox()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(controls.OutputBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QCOMPARE(controls.OutputBox()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QVERIFY(!controls.OutputBox()->isReadOnly());
  const QStringList buttons{"输出 Print", "复制 Copy", "清空 Clear", "退出 Exit"};
  const std::array<QPushButton*, 4> pushed{controls.PrintButton(), controls.CopyButton(),
                                           controls.ClearButton(), controls.ExitButton()};
  // Buttons are numbered four to a tab in the order Print, Copy, Clear, Exit. For tab 2 and b = 1
  // this gives 4 * 2 + 1 + 1 = 10, the Copy button that Button10Click serves.
  for (int b = 0; b < 4; ++b) {
    QCOMPARE(pushed[static_cast<std::size_t>(b)]->objectName(),
             QStringLiteral("Button%1").arg(4 * tab + b + 1));
    QCOMPARE(pushed[static_cast<std::size_t>(b)]->text(), buttons[b]);
    QVERIFY(!pushed[static_cast<std::size_t>(b)]->isDefault());
  }
}

void WindowTest::toolTipsOnTheElementNameLabelsOnly() {
  Window window;
  int tipped = 0;
  // Walks every widget of the form, so a tooltip on anything but these two labels fails the test,
  // whichever tab it is on.
  for (const QWidget* widget : window.form.findChildren<QWidget*>()) {
    if (widget->toolTip().isEmpty()) continue;
    const auto* label = qobject_cast<const QLabel*>(widget);
    QVERIFY2(label != nullptr, qPrintable(Name(widget)));
    if (label->text() == QStringLiteral("单元名称")) {
      QCOMPARE(label->toolTip(), QStringLiteral("包含Rebar的集合单元编号或名称"));
    } else {
      QCOMPARE(label->text(), QStringLiteral("Element Name"));
      QCOMPARE(label->toolTip(),
               QStringLiteral("Element number or name of the element set that contains these rebar"));
    }
    ++tipped;
  }
  // Two labels, one Chinese and one English, on each of the seven tabs. The count catches a label
  // that lost its tooltip, which the loop alone would pass over.
  QCOMPARE(tipped, 14);
}

void WindowTest::layoutPlacesTheFieldsOfItsKind_data() {
  QTest::addColumn<int>("tab");
  for (int tab = 0; tab < 7; ++tab) QTest::newRow(TabKind(tab).name.data()) << tab;
}

// The layout's row of places and the kind's row of fields go together field by field: each control named
// in the kind stands at its place, with the kind's labels at their places beside it.
void WindowTest::layoutPlacesTheFieldsOfItsKind() {
  QFETCH(int, tab);
  QCOMPARE(TabPlaces().size(), WindowTabCount);
  const SectionKind& kind = TabKind(tab);
  const TabPlace& place = TabPlaces()[static_cast<std::size_t>(tab)];
  const std::vector<TabField> fields = TabFields(tab);
  QCOMPARE(place.fields.size(), fields.size());
  // Every field of the kind has its control but a wall's layers, which the tabs leave at their default.
  for (const SectionField& field : kind.fields) {
    const bool placed = std::any_of(fields.begin(), fields.end(), [&](const TabField& shown) {
      return shown.field.symbol == field.symbol;
    });
    // The test works in both directions: a field other than "layers" without a control fails, and
    // so does a control for "layers".
    QCOMPARE(placed, field.symbol != "layers");
  }
  Window window;
  const SectionTab& sheet = window.form.Tab(tab);
  QCOMPARE(&sheet.Kind(), &kind);
  // Starts at 0, so the first field must stand below the top edge of its parent, and each later
  // one below the field before it.
  int above = 0;
  std::size_t before = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const SectionField& field = fields[i].field;
    const FieldPlace& at = place.fields[i];
    const QWidget* control = sheet.Fields()[i];
    QCOMPARE(control->objectName(), Utf8(fields[i].control));
    // The kind's reading order runs down the tab.
    const std::size_t index = *FieldIndex(kind, field.symbol);
    // Indices must rise strictly, so no field appears twice or out of order. The first is exempt
    // because before is still 0, and index 0 would fail against it.
    QVERIFY2(i == 0 || index > before, at.control.data());
    before = index;
    QVERIFY2(at.top > above, at.control.data());
    above = at.top;
    QCOMPARE(control->geometry(), QRect(at.x, at.top, place.fieldWidth, 21));
    // Ties the type of control to the field: the material is a combo box and every other field is
    // not. SetField and FieldTexts make the same distinction.
    QCOMPARE(qobject_cast<const QComboBox*>(control) != nullptr, field.symbol == "material");
    // The labels are looked up in the field's own parent, since the places of labels and field are
    // given in that one coordinate system.
    const QLabel* chinese = LabelAt(control->parentWidget(), {place.labelX, at.chineseTop});
    const QLabel* english = LabelAt(control->parentWidget(), {place.labelX, at.englishTop});
    QVERIFY2(chinese != nullptr && english != nullptr, at.control.data());
    QCOMPARE(chinese->text(), Utf8(field.chinese));
    QCOMPARE(english->text(), Utf8(field.english));
    // Clear of the field; a label that fits in the form's face keeps it.
    for (const QLabel* label : {chinese, english}) {
      // QRect::right() is the last pixel inside, so this leaves at least five free pixels between
      // a label and its field.
      QVERIFY2(label->geometry().right() + 5 < at.x, qPrintable(label->text()));
      // Only a label with room enough is held to the form's font. If the field starts 100 pixels
      // right of the label's left edge, a text up to 95 pixels wide must keep FormFont(), while a
      // wider one may use another font to fit.
      if (QFontMetrics(FormFont()).horizontalAdvance(label->text()) + 5 <= at.x - place.labelX)
        QCOMPARE(label->font(), FormFont());
    }
  }
}

void WindowTest::controlsByTheirNumbers() {
  Window window;
  const TForm1& form = window.form;
  int edits = 0;
  // The range goes one past the numbers in use at each end, so that 0 and 65 are asked for too.
  // For a number without a line edit both sides are nullptr and compare equal.
  for (int number = 0; number <= 65; ++number) {
    QLineEdit* edit = form.Edit(number);
    QCOMPARE(edit, form.findChild<QLineEdit*>(QStringLiteral("Edit%1").arg(number)));
    edits += edit != nullptr;
  }
  // Edit1 to Edit64 less the seven numbers the material boxes take.
  QCOMPARE(edits, 57);
  QCOMPARE(form.Edit(23)->text(), QStringLiteral("300"));
  const QWidget* web = form.Edit(23)->parentWidget();
  QCOMPARE(LabelAt(web, {18, 173})->text(), QStringLiteral("腹板高度 h"));
  // The blank at the end is part of the caption and is compared exactly.
  QCOMPARE(LabelAt(web, {18, 187})->text(), QStringLiteral("Web Height "));
  for (int number = 1; number <= 7; ++number) {
    // Controls are numbered from 1 and tabs from 0, so ComboBox1, Memo1 and PaintBox1 belong to
    // Tab(0).
    const SectionTab& tab = form.Tab(number - 1);
    QCOMPARE(form.ComboBox(number), tab.Material());
    QCOMPARE(form.ComboBox(number)->objectName(), QStringLiteral("ComboBox%1").arg(number));
    QCOMPARE(form.Memo(number), tab.OutputBox());
    QCOMPARE(form.Memo(number)->objectName(), QStringLiteral("Memo%1").arg(number));
    QCOMPARE(form.PaintBox(number), tab.Diagram());
    QCOMPARE(form.PaintBox(number)->objectName(), QStringLiteral("PaintBox%1").arg(number));
  }
  // One number below and one above the range: the lookups answer nullptr there and do not clamp to
  // the nearest tab.
  for (int number : {0, 8}) {
    QVERIFY(form.ComboBox(number) == nullptr);
    QVERIFY(form.Memo(number) == nullptr);
    QVERIFY(form.PaintBox(number) == nullptr);
  }
}

void WindowTest::handlersByNameDriveTheirOwnTab_data() {
  QTest::addColumn<int>("tab");
  for (int tab = 0; tab < 7; ++tab) QTest::newRow(TabKind(tab).name.data()) << tab;
}

// Calls the handlers directly and leaves the first tab current, so a handler that worked on the
// current tab instead of its own would fail in six of the seven rows.
void WindowTest::handlersByNameDriveTheirOwnTab() {
  QFETCH(int, tab);
  using Handler = void (TForm1::*)();
  struct Handlers {
    Handler print, copy, clear;
  };
  // Row t holds the buttons 4t + 1 to 4t + 3: for t = 6 these are 25, 26 and 27. The fourth button
  // of each tab is Exit, which has a test of its own.
  const std::array<Handlers, 7> byTab{{
      {&TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click},
      {&TForm1::Button5Click, &TForm1::Button6Click, &TForm1::Button7Click},
      {&TForm1::Button9Click, &TForm1::Button10Click, &TForm1::Button11Click},
      {&TForm1::Button13Click, &TForm1::Button14Click, &TForm1::Button15Click},
      {&TForm1::Button17Click, &TForm1::Button18Click, &TForm1::Button19Click},
      {&TForm1::Button21Click, &TForm1::Button22Click, &TForm1::Button23Click},
      {&TForm1::Button25Click, &TForm1::Button26Click, &TForm1::Button27Click},
  }};
  const Handlers& handlers = byTab[static_cast<std::size_t>(tab)];
  Window window;
  TForm1& form = window.form;
  const SectionTab& own = form.Tab(tab);

  (form.*handlers.print)();
  // The fields have not changed since the Print, so their texts can still be read here to work out
  // what it should have written.
  const CorePrint core = RunCore(tab, FieldTexts(form, tab));
  QCOMPARE(own.OutputBox()->toPlainText().toStdString(), core.listing.Text("\n"));
  for (int other = 0; other < 7; ++other) {
    if (other != tab) QVERIFY(form.Tab(other).OutputBox()->toPlainText().isEmpty());
  }

  // A known text goes in first, so the comparison after Copy cannot pass on something an earlier
  // test left on the clipboard.
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  (form.*handlers.copy)();
  QCOMPARE(QGuiApplication::clipboard()->text(), own.OutputBox()->toPlainText());

  (form.*handlers.clear)();
  QVERIFY(own.OutputBox()->toPlainText().isEmpty());
  QVERIFY(own.Diagram()->IsBlank());
  // Clear forgets the Print as well as its output. Otherwise Properties could still show a table
  // for a tab that looks empty.
  QVERIFY(!own.LastPrint());
  // The cast holds only while the first field of each tab is a line edit and not the material box.
  QVERIFY(static_cast<const QLineEdit*>(own.Fields()[0])->text().isEmpty());
}

void WindowTest::printMatchesTheCore_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<QStringList>("fields");
  for (int tab = 0; tab < 7; ++tab) {
    // An empty list of settings leaves the window's own defaults in place.
    QTest::addRow("%s defaults", TabKind(tab).name.data()) << tab << QStringList{};
  }
  QTest::newRow("pipe one fiber") << 0 << QStringList{"Edit3=1"};
  // The expected side reads its texts back from the fields, so window and core are compared on
  // what the field really holds, not on the 300 characters typed.
  QTest::newRow("pipe 300-character element name cut to 255")
      << 0 << QStringList{"Edit6=" + QString(300, u'E')};
  QTest::newRow("box typed material S355 钢, first number $10")
      << 1 << QStringList{"ComboBox2=S355 钢", "Edit16=$10"};
  QTest::newRow("plate rotated 30 degrees") << 3 << QStringList{"Edit38=30"};
  QTest::newRow("row of 25 bars rotated -45 degrees") << 5 << QStringList{"Edit52=25", "Edit55=-45"};
  QTest::newRow("pipe wall thicker than the radius: input error") << 0 << QStringList{"Edit2=150"};
  QTest::newRow("box walls overlap: input error") << 1 << QStringList{"Edit10=150"};
  // Nothing follows the '=', so the field is emptied and the core gets an empty text where it
  // wants a number.
  QTest::newRow("pipe empty diameter: conversion error") << 0 << QStringList{"Edit1="};
  QTest::newRow("isection count with a trailing blank: conversion error") << 2 << QStringList{"Edit25=10 "};
  QTest::newRow("circle of zero bars: division by zero") << 4 << QStringList{"Edit44=0"};
  // Both numbers fit a double, whose limit is about 1.8e308, but a sum such as -1.5e308 - 0.5e308
  // does not. The Print therefore fails partway, and the fibers already written must stay.
  QTest::newRow("pipe overflows at the eighth fiber, seven stay")
      << 0 << QStringList{"Edit1=1e308", "Edit2=0", "Edit4=-1.5e308"};
  // 1e400 lies beyond the range of a double, which ends near 1.8e308.
  QTest::newRow("point area 1e400 overflows when stored") << 6 << QStringList{"Edit59=1e400"};
}

void WindowTest::printMatchesTheCore() {
  QFETCH(int, tab);
  QFETCH(QStringList, fields);
  Window window;
  const SectionTab& controls = window.form.Tab(tab);
  // A first Print with the defaults, so the second must empty the box and erase the diagram.
  controls.PrintButton()->click();
  QVERIFY(!controls.Diagram()->IsBlank());
  SetFields(window.form, fields);
  // Worked out before the second Print from the texts the controls hold now, so anything a field
  // did to its input reaches both sides alike.
  const CorePrint core = RunCore(tab, FieldTexts(window.form, tab));
  // Drops messages from the first Print, so the counts below belong to the second one alone.
  window.desktop.shown.clear();
  controls.PrintButton()->click();

  QCOMPARE(controls.OutputBox()->toPlainText().toStdString(), core.listing.Text("\n"));
  // A Print ends in one of three ways: wrong data gives the window's own bilingual dialog, a
  // conversion or arithmetic error gives its message, and a complete Print shows nothing.
  if (core.inputError) {
    QCOMPARE(window.desktop.shown.size(), std::size_t{1});
    const ShownMessage& dialog = window.desktop.shown[0];
    QCOMPARE(dialog.title, QStringLiteral("Error"));
    QCOMPARE(dialog.icon, QMessageBox::Critical);
    QCOMPARE(dialog.text, QStringLiteral("请输入正确数据 Please input the right data"));
    QCOMPARE(dialog.buttons, QStringList{"&Yes"});
  } else if (core.error) {
    QCOMPARE(window.desktop.shown.size(), std::size_t{1});
    const ShownMessage& display = window.desktop.shown[0];
    QCOMPARE(display.title, QStringLiteral("Tessaline Tessaline"));
    QCOMPARE(display.icon, QMessageBox::Critical);
    // The display text passes through ErrorDisplayText, which the window applies too, so a long
    // message is compared in its shortened form.
    QCOMPARE(display.text.toStdString(), ErrorDisplayText(*core.error));
    QCOMPARE(display.buttons, QStringList{"OK"});
  } else {
    QVERIFY(window.desktop.shown.empty());
  }

  // The listing has two header lines and then two lines per fiber, so 16 lines mean 7 fibers.
  // std::min takes off at most what is there: with a single line the result is 0, where an
  // unsigned 1 - 2 would wrap to a huge number.
  const std::size_t fibers =
      (core.listing.lines().size() - std::min<std::size_t>(core.listing.lines().size(), 2)) / 2;
  // With nothing drawn there is no first mark to look for, but the drawing of the first Print must
  // still have been erased.
  if (core.shapes.empty()) {
    QVERIFY(controls.Diagram()->IsBlank());
    return;
  }
  // The core's recorded operations are replayed on a fresh surface of the same size, so the
  // pictures are compared pixel for pixel. Anything left over from the first Print would show as a
  // difference.
  PaintBoxDiagram replayed(controls.Diagram()->size(), nullptr);
  Replay(core.ops, replayed);
  const QImage drawn = controls.Diagram()->Snapshot();
  QCOMPARE(drawn, replayed.Snapshot());
  if (fibers > 0) {
    // The marks are drawn last, one shape for each fiber, so the first mark stands that many
    // shapes from the end. With an outline and 25 bars there are 26 shapes, and the first mark is
    // at 26 - 25 = 1.
    const DrawnShape& firstMark = core.shapes[core.shapes.size() - fibers];
    QVERIFY(BlueNear(drawn, OnMark(firstMark)));
    // Snapshot() gives the stored drawing, while grab() makes the widget paint itself. Checking
    // both shows that the drawing also reaches the screen.
    QVERIFY(BlueNear(controls.Diagram()->grab().toImage(), OnMark(firstMark)));
  }
}

// Run a second time under LC_ALL=de_DE.UTF-8, where the fields take ",".
void WindowTest::decimalSymbolOfTheSystem() {
  const QString symbol = QLocale::system().decimalPoint();
  // The variable tells the test which symbol the run was set up for. Without this check, a machine
  // lacking the wanted locale would quietly repeat the "." case. When it is unset, any symbol is
  // accepted.
  const QByteArray expected = qgetenv("TESSALINE_EXPECT_DECIMAL");
  if (!expected.isEmpty()) QCOMPARE(symbol, QString::fromUtf8(expected));
  Window window;
  SetFields(window.form, {"Edit1=219" + symbol + "1", "Edit2=8" + symbol + "2"});
  const std::vector<std::string> texts = FieldTexts(window.form, 0);
  // The core is told the symbol explicitly, while the window is expected to find it by itself.
  // Both must then read "219,1" as the same number.
  const CorePrint core = RunCore(0, texts, symbol.toStdString());
  QVERIFY(!core.error);
  window.form.Tab(0).PrintButton()->click();
  QVERIFY(window.desktop.shown.empty());
  QCOMPARE(window.form.Tab(0).OutputBox()->toPlainText().toStdString(), core.listing.Text("\n"));
  // The listing itself always writes ".": a data line holds its four fields and no more commas.
  const std::string& data = core.listing.lines().at(3);
  QCOMPARE(std::count(data.begin(), data.end(), ','), 3);
  QVERIFY(data.find('.') != std::string::npos);
  // Where the system uses another symbol, "." is not taken as a substitute: 219.1 is refused and
  // not read as some other number.
  if (symbol != QStringLiteral(".")) {
    SetField(window.form, "Edit1", "219.1");
    window.form.Tab(0).PrintButton()->click();
    QCOMPARE(window.desktop.shown.size(), std::size_t{1});
    QCOMPARE(window.desktop.shown[0].text, QStringLiteral("'219.1' is not a valid floating point value."));
  }
}

void WindowTest::copyPutsTheBoxTextAsPlainText() {
  Window window;
  window.form.show();
  window.form.activateWindow();
  // The test checks keyboard focus further down, and widgets get that only in an active window.
  QVERIFY(QTest::qWaitForWindowActive(&window.form));
  const SectionTab& controls = window.form.Tab(2);
  controls.PrintButton()->click();
  // The cursor goes to the end first, so the insertion follows the listing and the text can be
  // recognised by its ending. The edit shows that Copy takes the box as it stands, not the listing
  // as printed.
  controls.OutputBox()->moveCursor(QTextCursor::End);
  controls.OutputBox()->insertPlainText(QStringLiteral("** edited 钢\n"));
  const QString text = controls.OutputBox()->toPlainText();
  QVERIFY(text.endsWith(QStringLiteral("** edited 钢\n")));
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  controls.CopyButton()->click();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  QVERIFY(copied != nullptr);
  // Plain text must be the only format. With a rich format beside it, another program could choose
  // that one and paste styled text.
  QCOMPARE(copied->formats(), QStringList{"text/plain"});
  QCOMPARE(copied->text(), text);
  // Copy also leaves the whole text selected. Only the sizes are compared, because selectedText()
  // separates lines with U+2029 where toPlainText() has a line feed.
  QCOMPARE(controls.OutputBox()->textCursor().selectedText().size(), text.size());
  QVERIFY(controls.OutputBox()->hasFocus());

  // Part of the text, with a line break inside, copies with LF.
  QTextCursor part(controls.OutputBox()->document());
  part.setPosition(0);
  // Selects from the start of the first line to the end of the second. Inside a selection Qt marks
  // the line break as U+2029, which must be turned into a line feed on its way to the clipboard.
  part.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
  part.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
  controls.OutputBox()->setTextCursor(part);
  controls.OutputBox()->copy();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("*Transverse Shear\n1e+10,1e+10"));
}

// Copy on an empty box does nothing at all, so a text the user copied elsewhere is not replaced by
// an empty one.
void WindowTest::copyOfAnEmptyBoxLeavesTheClipboard() {
  Window window;
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));
  window.form.Tab(0).CopyButton()->click();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

void WindowTest::clearEmptiesItsOwnTab_data() {
  QTest::addColumn<int>("tab");
  for (int tab = 0; tab < 7; ++tab) QTest::newRow(TabKind(tab).name.data()) << tab;
}

void WindowTest::clearEmptiesItsOwnTab() {
  QFETCH(int, tab);
  Window window;
  const SectionTab& controls = window.form.Tab(tab);
  // The next tab, with the last one wrapping to the first: (6 + 1) % 7 = 0. It is printed
  // beforehand, so there is something to lose if Clear reached beyond its own tab.
  const SectionTab& other = window.form.Tab((tab + 1) % 7);
  other.PrintButton()->click();
  const QString otherText = other.OutputBox()->toPlainText();
  // Changed from its default first, so the check further down can tell a reset from a box that
  // Clear left alone.
  controls.Material()->setEditText(QStringLiteral("S355"));
  controls.PrintButton()->click();
  QVERIFY(!controls.OutputBox()->toPlainText().isEmpty());

  controls.ClearButton()->click();
  QVERIFY(controls.OutputBox()->toPlainText().isEmpty());
  QVERIFY(controls.Diagram()->IsBlank());
  for (const QWidget* field : controls.Fields()) {
    // The material is the exception: it goes back to its default name where the other fields are
    // emptied. It is also a combo box, so the cast below would be wrong for it.
    if (field == controls.Material()) continue;
    QVERIFY2(static_cast<const QLineEdit*>(field)->text().isEmpty(), qPrintable(field->objectName()));
  }
  QCOMPARE(controls.Material()->currentText(), QStringLiteral("iSteel01"));
  QCOMPARE(other.OutputBox()->toPlainText(), otherText);
  QVERIFY(!other.Diagram()->IsBlank());

  // Every generator reads a real first, so Print right after Clear stops there.
  window.desktop.shown.clear();
  controls.PrintButton()->click();
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  QCOMPARE(window.desktop.shown[0].text, QStringLiteral("'' is not a valid floating point value."));
  QVERIFY(controls.OutputBox()->toPlainText().isEmpty());
  QVERIFY(controls.Diagram()->IsBlank());
}

// Goes to the last tab, a middle one and back to the first, so the text must follow each change.
// The other two panels do not depend on the tab and are only checked for having some text.
void WindowTest::statusPanelFollowsTheTab() {
  Window window;
  QCOMPARE(window.form.StatusText(0), QStringLiteral("管状截面 Pipe-Section"));
  window.form.PageControl1->setCurrentIndex(6);
  QCOMPARE(window.form.StatusText(0), QStringLiteral("钢筋点 Reinforce Point"));
  window.form.PageControl1->setCurrentIndex(2);
  QCOMPARE(window.form.StatusText(0), QStringLiteral("工字型 工- Section"));
  window.form.PageControl1->setCurrentIndex(0);
  QCOMPARE(window.form.StatusText(0), QStringLiteral("管状截面 Pipe-Section"));
  QVERIFY(!window.form.StatusText(1).isEmpty());
  QVERIFY(!window.form.StatusText(2).isEmpty());
}

// Each panel's text inside its sunken edges with room to spare; the last ends as far from the window's
// right edge as the first starts from its left, with the same step between panels; no grip on a window
// that keeps its size.
void WindowTest::statusPanelsKeepClearOfTheirEdges() {
  Window window;
  window.form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window.form));
  // Either there is no grip at all or it is hidden. Both leave the same picture on screen.
  QVERIFY(window.form.StatusBar1->findChild<QSizeGrip*>() == nullptr ||
          !window.form.StatusBar1->findChild<QSizeGrip*>()->isVisible());
  std::vector<const QLabel*> panels;
  for (const QLabel* label : window.form.StatusBar1->findChildren<QLabel*>()) {
    // Only visible labels count as panels, since a status bar may hold labels it is not showing.
    if (label->isVisible()) panels.push_back(label);
  }
  QCOMPARE(panels.size(), std::size_t{3});
  // findChildren() gives no order on screen, so the panels are sorted by x before the first,
  // second and third are compared.
  std::sort(panels.begin(), panels.end(), [](const QLabel* a, const QLabel* b) { return a->x() < b->x(); });
  QCOMPARE(panels[0]->width(), 200);
  QCOMPARE(panels[1]->width(), 350);
  for (const QLabel* panel : panels) {
    // The room is taken tighter than the label needs: the frame is subtracted on both sides, and
    // the text must still leave four pixels.
    const int room = panel->contentsRect().width() - panel->frameWidth() * 2;
    QVERIFY2(panel->fontMetrics().horizontalAdvance(panel->text()) + 4 <= room, qPrintable(panel->text()));
  }
  const int left = panels[0]->x();
  QVERIFY(left > 0);
  // right() is the last pixel a panel covers, and width() - 1 is the last pixel of the bar. If the
  // first panel starts at 4, a bar 795 wide must have its last panel end at 790.
  QCOMPARE(window.form.StatusBar1->width() - 1 - panels[2]->geometry().right(), left);
  // Both differences are one more than the free pixels between two panels, so the excess is the
  // same on each side and does not affect the comparison.
  QCOMPARE(panels[1]->x() - panels[0]->geometry().right(), panels[2]->x() - panels[1]->geometry().right());
}

void WindowTest::everyExitClosesTheWindow() {
  for (int tab = 0; tab < 7; ++tab) {
    // A window for each round, since Exit closes the one it is pressed in.
    Window window;
    window.form.show();
    window.form.PageControl1->setCurrentIndex(tab);
    // Something is printed before leaving, and still Exit must close without asking about it: no
    // message may be shown.
    window.form.Tab(tab).PrintButton()->click();
    window.form.Tab(tab).ExitButton()->click();
    QVERIFY2(!window.form.isVisible(), qPrintable(window.form.Tab(tab).ExitButton()->objectName()));
    QVERIFY(window.desktop.shown.empty());
  }
}

void WindowTest::sizeIsFixed() {
  Window window;
  TForm1& form = window.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QSize size = form.size();
  QCOMPARE(size.width(), 795);
  // The height of the menu bar depends on style and font, so it is taken off. The remaining 617
  // pixels are the 587 of the central widget and the 30 of the status bar.
  QCOMPARE(size.height() - form.menuBar()->height(), 617);
  QCOMPARE(form.centralWidget()->geometry(), QRect(0, form.menuBar()->height(), 795, 587));
  QCOMPARE(form.statusBar()->geometry(), QRect(0, form.menuBar()->height() + 587, 795, 30));
  QCOMPARE(form.PageControl1->geometry(), QRect(8, 8, 782, 577));
  // Equal minimum and maximum sizes are what keep the window from being resized, as the attempts
  // below rely on.
  QCOMPARE(form.minimumSize(), form.maximumSize());
  // The seventh tab ends inside the page control: no tab is cut off.
  QVERIFY(form.PageControl1->tabBar()->tabRect(6).right() < form.PageControl1->width());

  form.resize(900, 800);
  QCOMPARE(form.size(), size);
  form.showMaximized();
  // Changes of window state can arrive as events after the call returns. The pause gives them time
  // to do harm before the checks.
  QTest::qWait(50);
  QVERIFY(!form.isMaximized());
  QCOMPARE(form.size(), size);
  form.showFullScreen();
  QTest::qWait(50);
  QVERIFY(!form.isFullScreen());
  QCOMPARE(form.size(), size);
}

void WindowTest::diagramIsDroppedWhenHidden() {
  Window window;
  TForm1& form = window.form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const SectionTab& pipe = form.Tab(0);
  pipe.PrintButton()->click();
  const QString text = pipe.OutputBox()->toPlainText();
  QVERIFY(!pipe.Diagram()->IsBlank());
  // Leaving the tab hides its diagram, and hiding drops the drawing. Coming back does not restore
  // it; only another Print draws again. The listing in the box is not affected.
  form.PageControl1->setCurrentIndex(1);
  form.PageControl1->setCurrentIndex(0);
  QVERIFY(pipe.Diagram()->IsBlank());
  QCOMPARE(CountBlue(pipe.Diagram()->grab().toImage()), 0);
  QCOMPARE(pipe.OutputBox()->toPlainText(), text);

  pipe.PrintButton()->click();
  QVERIFY(!pipe.Diagram()->IsBlank());
  form.setWindowState(Qt::WindowMinimized);
  // Minimizing counts as hiding too. The check is repeated after the window is restored, so the
  // drawing must not return with it.
  QVERIFY(pipe.Diagram()->IsBlank());
  form.setWindowState(Qt::WindowNoState);
  QVERIFY(pipe.Diagram()->IsBlank());
  QCOMPARE(pipe.OutputBox()->toPlainText(), text);
}

// Each row names the stops from the tab strip on. The order is not the same on every tab: the
// output box stands at the end, between fields and buttons, or at the start. It need not follow
// the numbers either, as Edit18 comes right after Edit9.
void WindowTest::focusChains_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<QStringList>("chain");
  const QStringList buttons1{"Button1", "Button2", "Button3", "Button4"};
  QTest::newRow("pipe: fields, material last, buttons, box")
      << 0
      << (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit8", "ComboBox1"} + buttons1 +
          QStringList{"Memo1"});
  QTest::newRow("box: fields, material last, box, buttons")
      << 1
      << QStringList{"Edit9",  "Edit18",    "Edit10", "Edit11",  "Edit17",  "Edit12",  "Edit13", "Edit14",
                     "Edit16", "ComboBox2", "Memo2",  "Button5", "Button6", "Button7", "Button8"};
  QTest::newRow("circle: box, buttons, fields, material last")
      << 4 << QStringList{"Memo5",  "Button17", "Button18", "Button19", "Button20", "Edit42",   "Edit43",
                          "Edit44", "Edit45",   "Edit46",   "Edit47",   "Edit49",   "ComboBox5"};
  QTest::newRow("point: fields, material last, buttons, box")
      << 6 << QStringList{"Edit59",   "Edit60",   "Edit61",   "Edit62",   "Edit64", "ComboBox7",
                          "Button25", "Button26", "Button27", "Button28", "Memo7"};
}

void WindowTest::focusChains() {
  QFETCH(int, tab);
  QFETCH(QStringList, chain);
  Window window;
  TForm1& form = window.form;
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.PageControl1->setCurrentIndex(tab);
  QTabBar* strip = form.PageControl1->tabBar();
  // Every chain starts from the tab strip, so the first Tab key must land on the first name in the
  // row.
  strip->setFocus(Qt::TabFocusReason);
  QCOMPARE(QApplication::focusWidget(), strip);
  QStringList visited;
  for (qsizetype i = 0; i < chain.size(); ++i) {
    // Each key goes to whatever has the focus now, so a wrong stop shows in the list at its own
    // position and the walk goes on from there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    visited << Name(QApplication::focusWidget());
  }
  QCOMPARE(visited, chain);
  // One more Tab must lead back to the strip. This closes the ring and shows that there is no stop
  // the row leaves out.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), strip);
}

void WindowTest::surfaceShapes() {
  PaintBoxDiagram forward({220, 250}, nullptr);
  PaintBoxDiagram backward({220, 250}, nullptr);
  for (PaintBoxDiagram* surface : {&forward, &backward}) {
    surface->SetPenColor(clBlue);
    surface->SetPenWidth(2);
  }
  forward.Ellipse(105, 120, 115, 130);
  // The same two corners in opposite order must give the same ellipse.
  backward.Ellipse(115, 130, 105, 120);
  QCOMPARE(forward.Snapshot(), backward.Snapshot());

  // A later rectangle's fill hides the line inside it; lines beyond the edge are clipped, not refused.
  PaintBoxDiagram surface({220, 250}, nullptr);
  surface.SetPenColor(clBlue);
  surface.SetPenWidth(2);
  // Runs from x = -50 to 300 on a surface 220 wide. Both ends lie outside, and the part between
  // must still be drawn up to the edge.
  surface.MoveTo(-50, 100);
  surface.LineTo(300, 100);
  QVERIFY(BlueNear(surface.Snapshot(), {110, 100}));
  QVERIFY(BlueNear(surface.Snapshot(), {0, 100}));
  surface.Rectangle(60, 60, 160, 140);
  const QImage covered = surface.Snapshot();
  // The middle of the rectangle must show the fill colour, so a shape covers what was drawn before
  // it. The order of drawing therefore matters when operations are recorded and replayed.
  QCOMPARE(covered.pixel(110, 100), QColor(clBtnFace.red, clBtnFace.green, clBtnFace.blue).rgb());
  QVERIFY(BlueNear(covered, {60, 100}));
  QVERIFY(BlueNear(covered, {20, 100}));
  surface.Erase();
  QVERIFY(surface.IsBlank());
}

void WindowTest::ellipsesAreThePaintersOwn_data() {
  QTest::addColumn<QRect>("box");
  QTest::addColumn<int>("pen");
  // QRect built from two corner points gives those same points back from left(), top(), right()
  // and bottom(). The test passes on only these corners, so QRect's rule that 208 to 212 is five
  // pixels wide does not come into play.
  QTest::newRow("circle bar 4x4, pen 5") << QRect(QPoint(208, 123), QPoint(212, 127)) << 5;
  QTest::newRow("point dot 10x10, pen 10") << QRect(QPoint(105, 120), QPoint(115, 130)) << 10;
  // The box runs from x = -2 to 2, so half of it falls outside. A copy pasted from a kept drawing
  // must be cut just as a direct drawing would be.
  QTest::newRow("bar cut by the left edge") << QRect(QPoint(-2, 60), QPoint(2, 64)) << 5;
  QTest::newRow("flat 30x20, pen 2") << QRect(QPoint(40, 40), QPoint(70, 60)) << 2;
  QTest::newRow("pipe outline 200x200, pen 5") << QRect(QPoint(10, 25), QPoint(210, 225)) << 5;
}

// Small ellipses are stamped from a kept drawing; what lands on the surface must not differ.
void WindowTest::ellipsesAreThePaintersOwn() {
  QFETCH(QRect, box);
  QFETCH(int, pen);
  PaintBoxDiagram surface({220, 250}, nullptr);
  surface.SetPenColor(clBlue);
  surface.SetPenWidth(pen);
  surface.Ellipse(box.left(), box.top(), box.right(), box.bottom());
  // The same ellipse with the same pen, moved by 50 pixels, so the kept drawing is used again in
  // another place. For the pipe outline the second one reaches past the right and bottom edges.
  surface.Ellipse(box.left() + 50, box.top() + 50, box.right() + 50, box.bottom() + 50);

  // Format and transparent background must equal those of the surface's snapshot, since QtTest
  // compares the format of two images as well as their pixels.
  QImage expected(220, 250, QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  QPainter painter(&expected);
  painter.setPen(
      QPen(QColor(0, 0, 255), pen, Qt::SolidLine, pen > 2 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin));
  painter.setBrush(QColor(clBtnFace.red, clBtnFace.green, clBtnFace.blue));
  // QRectF takes the corners as points, so 208 to 212 is 4 wide, which matches the core's corners.
  // Passing the QRect itself would make it 5.
  painter.drawEllipse(QRectF(QPointF(box.topLeft()), QPointF(box.right(), box.bottom())));
  painter.drawEllipse(
      QRectF(QPointF(box.topLeft() + QPoint(50, 50)), QPointF(box.right() + 50, box.bottom() + 50)));
  painter.end();
  QCOMPARE(surface.Snapshot(), expected);
  // Guards against two empty images, which would also be equal.
  QVERIFY(CountBlue(expected) > 0);
}

void WindowTest::picturesAndIcon() {
  Window window;
  for (int tab = 0; tab < 7; ++tab) {
    const Picture* image = window.form.Tab(tab).Image();
    QCOMPARE(image->objectName(), QStringLiteral("Image%1").arg(tab + 1));
    QVERIFY(image->IsValid());
    QCOMPARE(image->size(), QSize(220, 250));
    // grab() is not a const function, hence the cast. It renders the widget, so the test sees what
    // is shown and not just that a file was loaded.
    const QImage shown = const_cast<Picture*>(image)->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) dark += qGray(shown.pixel(x, y)) < 64;
    }
    // The picture has 220 * 250 = 55000 pixels. More than 200 dark ones mean that line work is
    // really visible and the area is not blank.
    QVERIFY2(dark > 200, qPrintable(image->objectName()));
  }
  QVERIFY(!window.form.windowIcon().pixmap(48, 48).isNull());
}

void WindowTest::helpDocumentSearch() {
  QTemporaryDir current, program, empty;
  QVERIFY(current.isValid() && program.isValid() && empty.isValid());
  // Creates an empty file of the document's name and closes it on return. The search goes by the
  // name and by its being a file, so no content is needed.
  const auto place = [](const QTemporaryDir& dir) {
    QFile file(QDir(dir.path()).filePath(HelpDocumentName));
    QVERIFY(file.open(QIODevice::WriteOnly));
  };
  place(program);
  QCOMPARE(HelpDocumentPath({empty.path(), program.path()}), QDir(program.path()).filePath(HelpDocumentName));
  place(current);
  // Now both folders hold the document, and the one listed first must win. Before this only the
  // second did, which showed that a folder without it is passed over.
  QCOMPARE(HelpDocumentPath({current.path(), program.path()}),
           QDir(current.path()).filePath(HelpDocumentName));
  QCOMPARE(HelpDocumentPath({empty.path()}), QString());
  // A folder of that name is no document.
  QVERIFY(QDir(empty.path()).mkdir(HelpDocumentName));
  QCOMPARE(HelpDocumentPath({empty.path()}), QString());
}

void WindowTest::helpDocumentCommand() {
  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end, before the temporary folder is removed.
  const QString before = QDir::currentPath();
  QTemporaryDir current;
  QVERIFY(current.isValid());
  QVERIFY(QDir::setCurrent(current.path()));
  Window window;
  window.form.show();
  window.form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window.form));

  // Neither here nor beside the test program.
  window.form.Tab(0).OutputBox()->setFocus();
  // The key is sent to the output box, so F1 must work while the user is typing there and not only
  // from the menu.
  QTest::keyClick(window.form.Tab(0).OutputBox(), Qt::Key_F1);
  QVERIFY(window.desktop.opened.isEmpty());
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  QVERIFY(window.desktop.shown[0].text.contains(HelpDocumentName));
  QVERIFY(window.desktop.shown[0].text.contains(QStringLiteral("not found")));
  // Every folder looked in, each on a line of its own.
  const QStringList lines = window.desktop.shown[0].text.split(u'\n');
  for (const QString& folder : HelpDocumentFolders()) QVERIFY2(lines.contains(folder), qPrintable(folder));

  const QString path = QDir(current.path()).filePath(HelpDocumentName);
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  window.desktop.shown.clear();
  window.form.HelpDocument1->trigger();
  // The opener gets an absolute path, so what it opens does not depend on a current directory.
  QCOMPARE(window.desktop.opened, QStringList{QFileInfo(path).absoluteFilePath()});
  QVERIFY(window.desktop.shown.empty());

  const QString couldNot =
      QStringLiteral(
          "无法打开帮助文档：没有能打开 PDF 文件的程序。请安装 xdg-utils 和一个 PDF 阅读器，例如 sudo "
          "apt-get install xdg-utils evince\nThe help document could not be opened: no program to open "
          "PDF files was found. Install xdg-utils and a PDF viewer, for example sudo apt-get install "
          "xdg-utils evince\n\n%1")
          .arg(QFileInfo(path).absoluteFilePath());
  // The opener started, then found no viewer.
  window.desktop.lateFailure();
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  QCOMPARE(window.desktop.shown[0].text, couldNot);
  QCOMPARE(window.desktop.shown[0].icon, QMessageBox::Warning);

  window.desktop.shown.clear();
  window.desktop.opens = false;
  window.form.HelpDocument1->trigger();
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  QCOMPARE(window.desktop.shown[0].text, couldNot);
  QVERIFY(QDir::setCurrent(before));
}

// A failure that comes after the window has closed shows nothing and touches nothing of it.
void WindowTest::helpDocumentFailureAfterTheWindow() {
  const QString before = QDir::currentPath();
  QTemporaryDir current;
  QVERIFY(current.isValid());
  QFile file(QDir(current.path()).filePath(HelpDocumentName));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.close();
  QVERIFY(QDir::setCurrent(current.path()));
  // Declared outside the inner block, so the callback outlives the window and its desktop. It is
  // copied out of the desktop for the same reason.
  std::function<void()> failure;
  {
    Window window;
    window.form.HelpDocument1Click();
    QCOMPARE(window.desktop.opened.size(), 1);
    QVERIFY(window.desktop.shown.empty());
    failure = window.desktop.lateFailure;
  }
  QVERIFY(QDir::setCurrent(before));
  QVERIFY(failure);
  // The call is itself the test: window and desktop are gone, so the callback must notice that and
  // return. There is nothing left that could record a message.
  failure();
}

void WindowTest::desktopOpenerStatus_data() {
  QTest::addColumn<QByteArray>("opener");
  QTest::addColumn<bool>("fails");
  QTest::newRow("no xdg-open: Qt's launcher, none offscreen") << QByteArray() << true;
  QTest::newRow("viewer started: status 0") << QByteArray("exit 0") << false;
  QTest::newRow("no viewer for the type: status 3") << QByteArray("exit 3") << true;
  QTest::newRow("opener killed") << QByteArray("kill -KILL $$") << true;
  // sleep is given with its full path because PATH holds only the test's own folder while the
  // opener starts. It runs far longer than the test, so the opener is still busy when the desktop
  // goes away.
  QTest::newRow("opener waits for its viewer") << QByteArray("exec /bin/sleep 30") << false;
}

// The real seam, with a stand-in xdg-open that records its arguments first.
void WindowTest::desktopOpenerStatus() {
  QFETCH(QByteArray, opener);
  QFETCH(bool, fails);
  QTemporaryDir bin;
  QVERIFY(bin.isValid());
  const QString record = QDir(bin.path()).filePath(QStringLiteral("arguments"));
  // With an empty row no script is written, and the folder on PATH then holds no xdg-open at all.
  if (!opener.isEmpty()) {
    QFile script(QDir(bin.path()).filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes the number of its arguments and the first of them, then runs the row's
    // command. This way the test sees what arrived even if that command fails or kills the shell.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$TESSALINE_OPENER_RECORD\"\n" + opener + "\n");
    script.close();
    QVERIFY(script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
  }
  // PATH is saved and then replaced by the test's folder, so the script is found in place of any
  // xdg-open on the machine. It is put back as soon as Open has returned.
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(bin.path()));
  qputenv("TESSALINE_OPENER_RECORD", QFile::encodeName(record));
  // Spaces, Chinese, quotes and a command substitution arrive as one argument, unread by any shell.
  const QString injected = QDir(bin.path()).filePath(QStringLiteral("injected"));
  const QString document =
      QDir(bin.path()).filePath(QStringLiteral("it's $(touch %1) ").arg(injected) + HelpDocumentName);
  int failures = 0;
  {
    Desktop desktop;
    desktop.Open(document, [&failures] { ++failures; });
    qputenv("PATH", path);
    if (opener.isEmpty()) {
      QCOMPARE(failures, 1);  // before Open returned
    } else {
      // Waits for content, not for the file: the shell creates the file empty before printf writes
      // to it.
      QTRY_VERIFY(QFileInfo(record).size() > 0);
      QFile written(record);
      QVERIFY(written.open(QIODevice::ReadOnly));
      QCOMPARE(QString::fromUtf8(written.readAll()), QStringLiteral("1\n") + document + u'\n');
      if (fails) QTRY_COMPARE(failures, 1);
      // Leaves time for a report that should not come, either a second one or one from an opener
      // that succeeded.
      QTest::qWait(200);
    }
  }
  // The opener still running is stopped with the desktop and reports nothing.
  QCOMPARE(failures, fails ? 1 : 0);
  QVERIFY(!QFile::exists(injected));
}

void WindowTest::helpDocumentIsBuilt() {
  const QString path = QStringLiteral(TESSALINE_PROGRAM_DIR "/") + HelpDocumentName;
  QFile file(path);
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
  // A PDF begins with these five bytes. Together with the size limit this tells a real document
  // from an empty or broken build result.
  QVERIFY(file.read(5) == "%PDF-");
  QVERIFY(file.size() > 10000);
}

void WindowTest::aboutMessage() {
  Window window;
  QCOMPARE(window.form.About1->text(), QStringLiteral("关于 &About"));
  QCOMPARE(window.form.HelpDocument1->text(), QStringLiteral("帮助文档 &Help  Document"));
  QCOMPARE(window.form.HelpDocument1->shortcut(), QKeySequence(Qt::Key_F1));
  QVERIFY(window.form.N1->isSeparator());
  window.form.About1->trigger();
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  const ShownMessage& about = window.desktop.shown[0];
  QCOMPARE(about.title, QStringLiteral("Tessaline Tessaline"));
  QCOMPARE(about.icon, QMessageBox::NoIcon);
  QCOMPARE(about.buttons, QStringList{"OK"});
  // TESSALINE_VERSION is a string literal that the preprocessor joins with its neighbours, so the
  // expected text follows the version being built.
  QCOMPARE(about.text, QStringLiteral("Tessaline 纤维截面工具 " TESSALINE_VERSION " 版\n"
                                      "组合截面 (F3)：由多个部分组成一个截面\n"
                                      "由 Tessaline 开发者编写\n"
                                      "问题与建议请提交到本项目的问题跟踪\n"
                                      "\n"
                                      "Tessaline fiber sections for ABAQUS, version " TESSALINE_VERSION "\n"
                                      "Composite (F3): one section put together from several parts\n"
                                      "Written by the Tessaline developers\n"
                                      "Please report problems in the project's issue tracker"));
}

void WindowTest::propertiesOfTheLastPrint() {
  Window window;
  QCOMPARE(window.form.MainMenu1->actions().size(), 3);
  QCOMPARE(window.form.MainMenu1->actions().at(1), window.form.Properties1);
  QCOMPARE(window.form.Properties1->shortcut(), QKeySequence(Qt::Key_F2));
  // Opens Properties and returns its text. Old messages are cleared first, and anything but
  // exactly one message gives an empty string, so the contains() checks fail instead of reading a
  // wrong entry. The message stays recorded for the title check.
  const auto shownText = [&] {
    window.desktop.shown.clear();
    window.form.Properties1->trigger();
    return window.desktop.shown.size() == 1 ? window.desktop.shown[0].text : QString();
  };
  QVERIFY(shownText().contains(QStringLiteral("has no complete Print yet")));

  // Saved before the Print, because the field is edited afterwards and could no longer tell what
  // was printed.
  const std::vector<std::string> defaults = FieldTexts(window.form, 0);
  window.form.Button1Click();
  SetField(window.form, "Edit1", "300");  // edited after the Print: the table is still the Print's
  const SectionProperties properties = PrintProperties(TabKind(0), PrintTexts(0, defaults));
  const PropertiesBlock block{"pipe", properties};
  const QString text = shownText();
  QCOMPARE(window.desktop.shown[0].title, QStringLiteral("截面特性 Section Properties"));
  for (const std::string& line : PropertiesTable({&block, 1})) {
    // The dialog's text is HTML, so characters such as < stand escaped in it. The plain line must
    // be escaped alike before it is searched for.
    QVERIFY2(text.contains(QString::fromStdString(line).toHtmlEscaped()), line.c_str());
  }
  QVERIFY(text.contains(QStringLiteral("I11         26935230.0055  27009842.8392382     -0.276243")));

  window.form.Button3Click();  // Clear
  QVERIFY(shownText().contains(QStringLiteral("has no complete Print yet")));
  SetFields(window.form, {"Edit1=200", "Edit2=10", "Edit3=0", "Edit4=0", "Edit5=0", "Edit8=1"});
  window.form.Button1Click();  // division by zero
  QVERIFY(shownText().contains(QStringLiteral("has no complete Print yet")));
  // Another tab's Print does not count for the pipe.
  window.form.PageControl1->setCurrentIndex(6);
  // The first Print of the point tab, now the current one. Properties must describe this tab,
  // though the pipe's own last Print failed.
  window.form.Button25Click();
  QVERIFY(shownText().contains(QStringLiteral("point, 1 fiber\n")));
}

void WindowTest::propertiesCanBeSelectedAndCopied() {
  Window window;
  window.form.PageControl1->setCurrentIndex(1);
  const std::vector<std::string> texts = FieldTexts(window.form, 1);
  window.form.Button5Click();
  const PropertiesBlock block{"box", PrintProperties(TabKind(1), PrintTexts(1, texts))};
  QString table;
  // The clipboard text expected later: each table line followed by a line feed, the last one
  // included.
  for (const std::string& line : PropertiesTable({&block, 1})) table += QString::fromStdString(line) + u'\n';
  // The checks run inside the hook, where a failed QVERIFY leaves only the hook. The flag is set
  // on its last line and shows afterwards that it ran to the end.
  bool inspected = false;
  window.desktop.onShow = [&](QMessageBox& message) {
    // show() does not block as exec() would, so the hook can work with the open dialog and then
    // return.
    message.show();
    QVERIFY(QTest::qWaitForWindowExposed(&message));
    // The name Qt itself gives to the text label inside a QMessageBox.
    auto* label = message.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label != nullptr);
    QVERIFY(
        label->textInteractionFlags().testFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard));
    // OK answers both Enter and Escape. With a second button present this has to be set, or a key
    // press could end up at Copy.
    QCOMPARE(message.defaultButton(), message.button(QMessageBox::Ok));
    QCOMPARE(message.escapeButton(), message.button(QMessageBox::Ok));

    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QAbstractButton* copy = nullptr;
    for (QAbstractButton* button : message.buttons()) {
      if (button->text() == QStringLiteral("复制 Copy")) copy = button;
    }
    QVERIFY(copy != nullptr);
    // A button of a message box normally closes it. Copy must fill the clipboard and leave the
    // dialog open, and must not count as the button clicked, so the next two checks belong
    // together with this click.
    QTest::mouseClick(copy, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), table);
    QVERIFY2(message.isVisible(), "Copy closed the dialog");
    QVERIFY(message.clickedButton() == nullptr);

    // A part selected with the keyboard copies as the table's own text.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    label->setFocus();
    QTest::keyClick(label, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(label->hasSelectedText());
    // What the label copies must be the plain table with its runs of blanks, not the HTML and not
    // text with the blanks collapsed, or the columns would no longer line up.
    const QString selected = QGuiApplication::clipboard()->text();
    QVERIFY2(selected.contains(QStringLiteral("I11  ")), qPrintable(selected));
    for (const std::string& line : PropertiesTable({&block, 1})) {
      QVERIFY2(selected.contains(QString::fromStdString(line)), line.c_str());
    }

    QTest::mouseClick(message.button(QMessageBox::Ok), Qt::LeftButton);
    QVERIFY(!message.isVisible());
    inspected = true;
  };
  window.form.Properties1->trigger();
  QVERIFY(inspected);
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  QCOMPARE(window.desktop.shown[0].buttons, (QStringList{"OK", "复制 Copy"}));
}

// Reaches the entries in different ways: directly, after opening and closing another menu, with
// one still open, and through Alt alone. The state the menu bar is left in by the earlier keys is
// what each row tests.
void WindowTest::menuKeysTriggerTheirEntry_data() {
  QTest::addColumn<QStringList>("keys");
  QTest::addColumn<QString>("entry");
  QTest::newRow("Alt+P") << QStringList{"Alt+P"} << "Properties1";
  QTest::newRow("F2") << QStringList{"F2"} << "Properties1";
  QTest::newRow("Alt+H, Esc, Alt+P") << QStringList{"Alt+H", "Esc", "Alt+P"} << "Properties1";
  QTest::newRow("Alt+H, Esc, P") << QStringList{"Alt+H", "Esc", "P"} << "Properties1";
  QTest::newRow("Alt+H, Esc, Esc, Alt+P") << QStringList{"Alt+H", "Esc", "Esc", "Alt+P"} << "Properties1";
  QTest::newRow("Alt+H, Alt+P") << QStringList{"Alt+H", "Alt+P"} << "Properties1";
  QTest::newRow("Alt alone, P") << QStringList{"Alt", "P"} << "Properties1";
  QTest::newRow("Alt alone, Alt+P") << QStringList{"Alt", "Alt+P"} << "Properties1";
  QTest::newRow("Alt+H, A") << QStringList{"Alt+H", "A"} << "About1";
  QTest::newRow("Alt+H, H") << QStringList{"Alt+H", "H"} << "HelpDocument1";
  QTest::newRow("F1") << QStringList{"F1"} << "HelpDocument1";
}

// Each key as the display would send it, to the window that has the focus (an open menu is a window of
// its own); the entry is triggered once and no other, and no menu stays open or highlighted. Typing the
// letter of an entry without a menu while the bar holds the keyboard once only highlighted it.
void WindowTest::menuKeysTriggerTheirEntry() {
  QFETCH(QStringList, keys);
  QFETCH(QString, entry);
  Window window;
  TForm1& form = window.form;
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.Tab(0).Fields()[0]->setFocus();
  const std::array<QAction*, 3> entries{form.HelpDocument1, form.About1, form.Properties1};
  // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved into a
  // vector.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (QAction* action : entries) spies.push_back(std::make_unique<QSignalSpy>(action, &QAction::triggered));
  for (const QString& key : keys) {
    // Asked anew for each key, since the key before may have opened or closed a menu. If no window
    // has the focus, the form's own window gets the key.
    QWindow* target =
        QGuiApplication::focusWindow() != nullptr ? QGuiApplication::focusWindow() : form.windowHandle();
    // A key sequence cannot express a modifier pressed alone, so Alt is pressed and released by
    // hand. The release carries no modifier, as Alt is up by then.
    if (key == QStringLiteral("Alt")) {
      QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
      QTest::keyRelease(target, Qt::Key_Alt, Qt::NoModifier);
    } else {
      const QKeyCombination combination = QKeySequence::fromString(key)[0];
      QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
    // Opening a menu and moving the focus need the event loop. Without the pause the next key
    // could go to the wrong window.
    QTest::qWait(20);
  }
  QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const bool expected = entries[i]->objectName() == entry;
    QVERIFY2(spies[i]->count() == (expected ? 1 : 0), qPrintable(entries[i]->objectName()));
  }
  QTRY_VERIFY(form.MainMenu1->activeAction() == nullptr);
  // The keyboard is back where it was.
  QTRY_COMPARE(Name(QApplication::focusWidget()), QStringLiteral("Edit1"));
}

void WindowTest::tooManyFibersAreRefusedBeforeWriting_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<qint64>("count");
  // One more than the window's limit of 3000000.
  QTest::newRow("pipe 3000001 fibers") << 0 << QStringList{"Edit3=3000001"} << qint64{3000001};
  // Each of the two fields counts for two walls: 4 * 2147483647 = 8589934588. That does not fit 32
  // bits, so the count must be worked out and shown in 64.
  QTest::newRow("box 2^31-1 per wall: 8589934588 fibers")
      << 1 << QStringList{"Edit11=2147483647", "Edit17=2147483647"} << qint64{8589934588};
}

void WindowTest::tooManyFibersAreRefusedBeforeWriting() {
  QFETCH(int, tab);
  QFETCH(QStringList, fields);
  QFETCH(qint64, count);
  Window window;
  window.form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window.form));
  window.form.PageControl1->setCurrentIndex(tab);
  // After a Print that drew, so that neither its drawing nor the refused one's outline may stay.
  window.form.Tab(tab).PrintButton()->click();
  QVERIFY(!window.form.Tab(tab).Diagram()->IsBlank());
  SetFields(window.form, fields);
  window.form.Tab(tab).PrintButton()->click();
  // This refusal empties the tab: the earlier listing and drawing go, and nothing of the new
  // section is drawn. A refused name is handled the other way and leaves the earlier Print
  // standing.
  QVERIFY(window.form.Tab(tab).Diagram()->IsBlank());
  QCOMPARE(CountBlue(window.form.Tab(tab).Diagram()->grab().toImage()), 0);
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  const ShownMessage& refusal = window.desktop.shown[0];
  QCOMPARE(refusal.title, QStringLiteral("Tessaline Tessaline"));
  QCOMPARE(refusal.icon, QMessageBox::Critical);
  QCOMPARE(refusal.text,
           QStringLiteral("纤维过多（%1 根）：窗口最多输出 3000000 根纤维，更多请用 tessaline-cli "
                          "Too many fibers (%1): the window takes at most 3000000; tessaline-cli "
                          "writes any number.")
               .arg(count));
  QVERIFY(window.form.Tab(tab).OutputBox()->toPlainText().isEmpty());
}

void WindowTest::theLimitItselfIsAccepted() {
  // A limit of 50 lets the boundary be tested without writing three million fibers.
  Window window(WindowOptions{50, PrintPacing{}});
  const SectionTab& pipe = window.form.Tab(0);
  SetField(window.form, "Edit3", "50");
  pipe.PrintButton()->click();
  QVERIFY(window.desktop.shown.empty());
  // Two header lines, two lines for each of the 50 fibers, and the empty block after the last line
  // feed: 103 blocks.
  QCOMPARE(pipe.OutputBox()->document()->blockCount(), 2 + 2 * 50 + 1);
  SetField(window.form, "Edit3", "51");
  pipe.PrintButton()->click();
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  QVERIFY(window.desktop.shown[0].text.contains(QStringLiteral("at most 50;")));
  QVERIFY(pipe.OutputBox()->toPlainText().isEmpty());
}

void WindowTest::longFieldTextsAreShortenedInTheDisplay_data() {
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("pasted");
  // A recognisable first and last letter around ten million others, so a cut in the middle can be
  // told from a lost beginning or end.
  const QString tenMegabytes = u'B' + QString(10'000'000, u'a') + u'E';
  QTest::newRow("10 MB pasted into a real field") << "Edit1" << tenMegabytes;
  QTest::newRow("10 MB pasted into a count field") << "Edit3" << tenMegabytes;
  QTest::newRow("a field full of 钢 and 𝐀, ending 9")
      << "Edit1" << QString(3000, u'钢') + QStringLiteral("𝐀9");
  // Each 𝐀 takes two UTF-16 units, so the text is a chain of 401 pairs and one x. Wherever the
  // message is shortened, the cut falls in or next to a pair.
  QTest::newRow("astral characters across both cuts")
      << "Edit1" << QStringLiteral("𝐀").repeated(400) + QStringLiteral("𝐀x");
}

// The display keeps the message's start and its end, where it says what is wrong, and marks the cut.
void WindowTest::longFieldTextsAreShortenedInTheDisplay() {
  QFETCH(QString, field);
  QFETCH(QString, pasted);
  Window window;
  auto* edit = Control<QLineEdit>(window.form, field);
  QGuiApplication::clipboard()->setText(pasted);
  edit->clear();
  // Goes through the clipboard as a user would. The field may keep less than was pasted, so the
  // value is read back and the full message is built from what it holds.
  edit->paste();
  const QString value = edit->text();
  QVERIFY(!value.isEmpty());
  window.form.Tab(0).PrintButton()->click();
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  const QString shown = window.desktop.shown[0].text;
  const QString full = u'\'' + value + u'\'' +
                       (field == "Edit3" ? QStringLiteral(" is not a valid integer value.")
                                         : QStringLiteral(" is not a valid floating point value."));
  const qsizetype cut = shown.indexOf(u'…');
  QVERIFY2(cut > 0, qPrintable(shown.left(200)));
  QCOMPARE(shown.count(u'…'), 1);
  // At most 400 units of the message plus the mark for the cut.
  QVERIFY(shown.size() <= 401);
  QVERIFY(full.startsWith(shown.left(cut)));
  QVERIFY(full.endsWith(shown.mid(cut + 1)));
  QVERIFY(shown.left(cut).size() >= 190);
  // The end must hold the last 20 units of the value, the closing quote and the reason. The
  // message opens with a quote, so the closing one is at value.size() + 1: for a value of two
  // characters, at index 3.
  QVERIFY(shown.endsWith(value.right(20) + full.mid(value.size() + 1)));
  // No character is split at either cut.
  for (const qsizetype at : {cut - 1, cut + 1}) {
    QVERIFY(!shown.at(at).isHighSurrogate() || shown.at(at + 1).isLowSurrogate());
    QVERIFY(!shown.at(at).isLowSurrogate() || shown.at(at - 1).isHighSurrogate());
  }
  // The conversion turns a lone surrogate into the replacement character, so this finds a split
  // pair anywhere in the text.
  for (const char32_t character : shown.toUcs4()) QVERIFY(character != QChar::ReplacementCharacter);
}

void WindowTest::cancelKeepsWhatWasWritten_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Cancel pressed") << "button";
  QTest::newRow("Escape in the dialog") << "escape";
  QTest::newRow("dialog closed") << "close";
}

void WindowTest::cancelKeepsWhatWasWritten() {
  QFETCH(QString, how);
  // Progress from the first slice on, so the test need not wait half a second.
  Window window(WindowOptions{MaxWindowFibers,
                              PrintPacing{std::chrono::milliseconds(0), std::chrono::milliseconds(1)}});
  const SectionTab& pipe = window.form.Tab(0);
  // Well below the window's limit, so the Print is accepted, yet long enough for the cancel to
  // arrive before the last fiber.
  SetField(window.form, "Edit3", "200000");
  bool sawProgress = false;
  // Must be queued before the click, because click() returns only when the Print is over. The
  // timer fires when the Print lets events through. If no progress dialog exists by then,
  // sawProgress stays false and the test fails.
  QTimer::singleShot(0, [&] {
    auto* progress = window.form.findChild<QProgressDialog*>();
    if (progress == nullptr) return;
    sawProgress = progress->isVisible() && progress->isModal();
    QCOMPARE(progress->windowTitle(), QStringLiteral("Tessaline Tessaline"));
    // Room for the whole title beside a title bar's icon and buttons, and no resize handle.
    QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    title.setBold(true);
    QVERIFY(progress->width() - QFontMetrics(title).horizontalAdvance(progress->windowTitle()) >= 150);
    QCOMPARE(progress->minimumSize(), progress->maximumSize());
    if (how == "escape") {
      QTest::keyClick(progress, Qt::Key_Escape);
    } else if (how == "close") {
      progress->close();
    } else {
      for (QPushButton* button : progress->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("取消 Cancel")) button->click();
      }
    }
  });
  pipe.PrintButton()->click();
  QVERIFY(sawProgress);
  QCOMPARE(window.desktop.shown.size(), std::size_t{1});
  const QStringList lines = pipe.OutputBox()->toPlainText().split(u'\n');
  // For 3 fibers there are 2 + 6 + 1 = 9 pieces, and (9 - 3) / 2 = 3. The division drops a
  // remainder, so the comparison a few lines down makes sure no fiber was left with only one of
  // its lines.
  const qsizetype fibers =
      (lines.size() - 3) / 2;  // header, two lines a fiber, the empty rest after the last LF
  QVERIFY(fibers > 0);
  QVERIFY(fibers < 200000);
  QCOMPARE(lines.size(), 3 + 2 * fibers);
  QCOMPARE(
      window.desktop.shown[0].text,
      QStringLiteral("已取消输出，输出框只含前 %1 根纤维 Print cancelled: the output box holds the first %1 "
                     "fibers only.")
          .arg(fibers));

  // Exactly the core's first lines.
  const CorePrint core = RunCore(0, FieldTexts(window.form, 0));
  const std::vector<std::string>& full = core.listing.lines();
  // The header, the first line of the first fiber, and both lines of the last fiber written. The
  // last piece of the split is the empty rest, so the final two lines stand at size - 3 and size -
  // 2.
  for (qsizetype i : {qsizetype{0}, qsizetype{1}, qsizetype{2}, lines.size() - 3, lines.size() - 2}) {
    QCOMPARE(lines[i].toStdString(), full[static_cast<std::size_t>(i)]);
  }
  // Every fiber written has its mark; the next one has none.
  const QImage drawn = pipe.Diagram()->Snapshot();
  QVERIFY(!drawn.isNull());
  PaintBoxDiagram expected(pipe.Diagram()->size(), nullptr);
  std::vector<DrawOp> ops = core.ops;
  std::size_t lineTos = 0, cut = 0;
  // Finds where the drawing must stop. Each fiber of the pipe is marked by one LineTo, and the
  // loop breaks at the first one beyond those written: with 2 fibers, at the third LineTo. A
  // MoveTo just before it may stay, since it draws nothing.
  for (; cut < ops.size(); ++cut) {
    if (ops[cut].kind == DrawOp::Kind::LineTo && ++lineTos > static_cast<std::size_t>(fibers)) break;
  }
  ops.resize(cut);
  Replay(ops, expected);
  QCOMPARE(drawn, expected.Snapshot());
  // The dialog must be gone after the Print, not just hidden, or each long Print would leave
  // another one in the form.
  QVERIFY(window.form.findChild<QProgressDialog*>() == nullptr);
}

void WindowTest::namesAreCheckedBeforeThePrint_data() {
  QTest::addColumn<int>("tab");
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QString>("refusal");  // the error display's text; empty when the Print runs
  QTest::addColumn<QString>("note");     // the status bar's note after it
  // The common end of both refusals. The rows put the field's label and the name in front of it.
  const QString refused = QStringLiteral(
      " holds a line break or another control character; a name may hold none, since it must stay on its "
      "line of the listing.");
  QTest::newRow("pipe element set with a line break: refused")
      << 0 << QStringList{"Edit6=Set\n*Evil keyword"}
      << QStringLiteral("Element Name: the name \"Set\\n*Evil keyword\"") + refused << QString();
  QTest::newRow("box material with a paragraph separator: refused")
      << 1 << QStringList{QStringLiteral("ComboBox2=S355\u2029*Evil")}
      << QStringLiteral("Fiber Material Name: the name \"S355\\u2029*Evil\"") + refused << QString();
  QTest::newRow("point element set with a comma: written, noted")
      << 6 << QStringList{"Edit62=Set,1"} << QString()
      << QStringLiteral(
             "警告 Warning: Element Name: the name \"Set,1\" holds a comma, where ABAQUS ends the name");
  QTest::newRow("box material S355 钢 and a negative count: written, both noted")
      << 1 << QStringList{QStringLiteral("ComboBox2=S355 钢"), "Edit11=-3", "Edit17=2"} << QString()
      << QStringLiteral(
             "警告 Warning: Fiber Material Name: the name \"S355 钢\" holds characters outside 7-bit ASCII, "
             "which "
             "ABAQUS may not read; the listing repeats rebar names, rebar--002 among them; ABAQUS refuses a "
             "name given twice");
  QTest::newRow("pipe of -5 fibers: the header alone, noted")
      << 0 << QStringList{"Edit3=-5"} << QString()
      << QStringLiteral("警告 Warning: the listing holds no fiber");
  QTest::newRow("pipe defaults: no note") << 0 << QStringList{} << QString() << QString();
}

void WindowTest::namesAreCheckedBeforeThePrint() {
  QFETCH(int, tab);
  QFETCH(QStringList, fields);
  QFETCH(QString, refusal);
  QFETCH(QString, note);
  Window window;
  const SectionTab& controls = window.form.Tab(tab);
  // A Print with a note first, which the next Print takes away, whatever it does.
  const QString element = ControlOf(tab, "element");
  // The comma is allowed and only noted, so this Print completes and leaves a note, a listing and
  // a drawing for the later checks to compare with.
  SetField(window.form, element, QStringLiteral("A,B"));
  controls.PrintButton()->click();
  QVERIFY(!window.form.StatusBar1->currentMessage().isEmpty());
  const QString before = controls.OutputBox()->toPlainText();
  const QImage drawn = controls.Diagram()->Snapshot();

  // Takes the comma away before the row's own settings go in. The order matters: a row that sets
  // the element name itself must have the last word.
  SetField(window.form, element, QStringLiteral("_PickedSet2"));
  SetFields(window.form, fields);
  const CorePrint core = RunCore(tab, FieldTexts(window.form, tab));
  window.desktop.shown.clear();
  controls.PrintButton()->click();
  // Checked for refused Prints too: the earlier note must be gone even when nothing new was
  // printed. An empty note stands for a cleared status bar.
  QCOMPARE(window.form.StatusBar1->currentMessage(), note);
  if (!refusal.isEmpty()) {
    QCOMPARE(window.desktop.shown.size(), std::size_t{1});
    QCOMPARE(window.desktop.shown[0].icon, QMessageBox::Critical);
    QCOMPARE(window.desktop.shown[0].text, refusal);
    // Nothing of the refused Print: the box and the diagram keep the one before.
    QCOMPARE(controls.OutputBox()->toPlainText(), before);
    QCOMPARE(controls.Diagram()->Snapshot(), drawn);
  } else {
    QVERIFY(window.desktop.shown.empty());
    QCOMPARE(controls.OutputBox()->toPlainText().toStdString(), core.listing.Text("\n"));
  }
}

// Built by hand instead of with a QtTest macro, so that ConfigureApplication can run on the
// application before the first window exists. The exit code is the one from qExec, which is 0 only
// when no test failed.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ConfigureApplication(app);
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "WindowTest.moc"
