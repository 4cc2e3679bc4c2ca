// The output box with many lines to a text block against the same box with one line a block, as Qt's own
// editing makes it: the same text, lines, scroll bar, selection, copy, keys and triple click. Then the
// window's long Print in blocks, and the check diagram's repeated marks.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QtTest>
#include <memory>

#include "core/RebarListing.h"
#include "diagram/RecordingDiagram.h"
#include "sections/Sections.h"
#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/Memo.h"
#include "ui/PaintBoxDiagram.h"
#include "ui/SectionTab.h"
#include "ui/Unit1.h"

using namespace tessaline;
using namespace tessaline::ui;

namespace {

// A listing's keyword lines, rebar-0 on; every seventh `wrapping` long enough to wrap in the box.
std::string Lines(int count, bool wrapping = false) {
  // Every line ends in a line feed, the last one too, so a box filled with this text has one more,
  // empty line at its end.
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += "*rebar,element=beam,material=iSteel01,name=rebar-" + std::to_string(i);
    if (wrapping && i % 7 == 3) text += std::string(60, 'x');
    text += '\n';
  }
  return text;
}

// Two boxes side by side in one window, the same size: one line a block, and 64 lines a block.
struct TwoBoxes {
  // Both boxes need the same size, as wrapping and the page step of the scroll bar depend on it.
  // The window is their parent and deletes them.
  explicit TwoBoxes(const std::string& text, bool fillBeforeShown = false) {
    window.resize(1000, 300);
    for (int i = 0; i < 2; ++i) boxes[i] = new Memo(&window);
    boxes[0]->setGeometry(8, 16, 457, 200);
    boxes[1]->setGeometry(480, 16, 457, 200);
    if (fillBeforeShown) Fill(text);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window is not shown");
    if (!fillBeforeShown) Fill(text);
    QApplication::processEvents();
  }
  void Fill(const std::string& text) {
    perLine().AppendLines(text, 1);
    grouped().AppendLines(text, 64);
  }
  Memo& perLine() { return *boxes[0]; }
  Memo& grouped() { return *boxes[1]; }

  QWidget window;
  std::array<Memo*, 2> boxes{};
};

// selectedText() puts U+2029 between blocks and U+2028 between the lines within one. The boxes
// differ in just that, so both become a line feed before selections are compared.
QString Shown(QString text) {
  return text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

}  // namespace

class MemoTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void appendLinesGivesTheSameText_data();
  void appendLinesGivesTheSameText();
  void blocksOfTheWorkedExample();
  void scrollBarCountsLines_data();
  void scrollBarCountsLines();
  void selectionCopiesTheSame();
  void keysMoveAndEditTheSame();
  void tripleClickTakesOneLine();
  void longPrintGoesInBlocks_data();
  void longPrintGoesInBlocks();
  void repeatedMarksDrawTheSame();
};

void MemoTest::appendLinesGivesTheSameText_data() {
  QTest::addColumn<QStringList>("pieces");  // appended one after the other
  QTest::addColumn<int>("linesPerBlock");
  QTest::addColumn<QString>("text");  // toPlainText() of both boxes
  QTest::addColumn<int>("blocks");    // of the box with many lines a block, the empty last one included
  const QString lines64 = QString::fromStdString(Lines(64, true));
  const QString lines65 = QString::fromStdString(Lines(65, true));
  QTest::newRow("one line") << QStringList{"a\n"} << 64 << "a\n" << 2;
  QTest::newRow("64 lines in blocks of 64") << QStringList{lines64} << 64 << lines64 << 2;
  QTest::newRow("65 lines in blocks of 64") << QStringList{lines65} << 64 << lines65 << 3;
  // An append does not top up the short block left by the one before: "a b", "c", "d e", "f" and
  // the empty block make 5, where six lines in one go would make 3 + 1 = 4.
  QTest::newRow("two appends of 3 lines in blocks of 2")
      << QStringList{"a\nb\nc\n", "d\ne\nf\n"} << 2 << "a\nb\nc\nd\ne\nf\n"
      << 5;
  QTest::newRow("empty lines") << QStringList{"\n\n\n"} << 2 << "\n\n\n" << 3;
  QTest::newRow("CR inside a line ends a block of its own")
      << QStringList{"a\rb\nc\nd\n"} << 3 << "a\nb\nc\nd\n"
      << 3;
  QTest::newRow("CR LF is one line break") << QStringList{"a\r\nb\nc\nd\n"} << 3 << "a\nb\nc\nd\n" << 3;
  QTest::newRow("U+2028 and Chinese inside a line")
      << QStringList{QString("钢\u2028筋\nS355 钢\nx\n")} << 2 << "钢\n筋\nS355 钢\nx\n"
      << 3;
}

void MemoTest::appendLinesGivesTheSameText() {
  QFETCH(QStringList, pieces);
  QFETCH(int, linesPerBlock);
  QFETCH(QString, text);
  QFETCH(int, blocks);
  QWidget window;
  Memo perLine(&window);
  Memo grouped(&window);
  for (const QString& piece : pieces) {
    perLine.AppendLines(piece.toStdString(), 1);
    grouped.AppendLines(piece.toStdString(), linesPerBlock);
  }
  QCOMPARE(perLine.toPlainText(), text);
  QCOMPARE(grouped.toPlainText(), text);
  QCOMPARE(grouped.document()->blockCount(), blocks);
  QCOMPARE(grouped.document()->lineCount(), perLine.document()->lineCount());
}

void MemoTest::blocksOfTheWorkedExample() {
  QWidget window;
  Memo memo(&window);
  memo.AppendLines("a\nb\nc\n", 2);
  // Collects the raw text of the blocks, where the separator within a block still shows;
  // toPlainText() turns it into a line feed. Three blocks hold four lines: a, b, c and the empty
  // one.
  QStringList blocks;
  for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
    blocks << block.text();
  QCOMPARE(blocks, (QStringList{QString("a\u2028b"), "c", ""}));
  QCOMPARE(memo.toPlainText(), QStringLiteral("a\nb\nc\n"));
  QCOMPARE(memo.document()->lineCount(), 4);
}

void MemoTest::scrollBarCountsLines_data() {
  QTest::addColumn<bool>("fillBeforeShown");
  QTest::newRow("filled while shown") << false;
  QTest::newRow("filled before shown, laid out anew at its first width") << true;
}

void MemoTest::scrollBarCountsLines() {
  QFETCH(bool, fillBeforeShown);
  TwoBoxes two(Lines(1000), fillBeforeShown);
  const auto bar = [](Memo& memo) {
    // A change of text or size can leave layout work in the event queue; running it first makes
    // the three values current.
    QApplication::processEvents();
    const QScrollBar* scrollBar = memo.verticalScrollBar();
    return std::tuple{scrollBar->maximum(), scrollBar->pageStep(), scrollBar->value()};
  };
  // Equal bars would also pass if neither box had anything to scroll. The maximum falls short of
  // the 1001 lines only by about a page, so it must be above 900.
  QVERIFY(std::get<0>(bar(two.perLine())) > 900);
  QCOMPARE(bar(two.grouped()), bar(two.perLine()));
  for (Memo* memo : two.boxes) memo->verticalScrollBar()->setValue(500);
  QCOMPARE(bar(two.grouped()), bar(two.perLine()));
  for (Memo* memo : two.boxes) memo->moveCursor(QTextCursor::End);
  QCOMPARE(bar(two.grouped()), bar(two.perLine()));
  // A new width, at which no line wraps yet, lays the text out anew.
  two.perLine().setGeometry(8, 16, 430, 200);
  two.grouped().setGeometry(480, 16, 430, 200);
  QCOMPARE(bar(two.grouped()), bar(two.perLine()));
  QCOMPARE(two.grouped().document()->lineCount(), two.perLine().document()->lineCount());
}

void MemoTest::selectionCopiesTheSame() {
  TwoBoxes two(Lines(300));
  const QString text = two.perLine().toPlainText();
  const int from = static_cast<int>(text.indexOf(u'\n')) - 3;                      // near the end of line 0
  const int to = static_cast<int>(text.indexOf(QStringLiteral("rebar-130"))) + 4;  // inside line 130
  for (const auto& [start, end] : {std::pair{from, to}, std::pair{to, from}, std::pair{from, from + 3}}) {
    QStringList copied;
    for (Memo* memo : two.boxes) {
      QTextCursor cursor(memo->document());
      cursor.setPosition(start);
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      memo->setTextCursor(cursor);
      memo->copy();
      copied << QGuiApplication::clipboard()->text();
      // Qt's own copy offers rich text formats as well; the box must offer plain text alone.
      QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
    }
    QCOMPARE(copied[1], copied[0]);
    // Cursor positions serve as indexes into the plain text, since a separator of either kind
    // counts as one character.
    QCOMPARE(copied[0], text.mid(std::min(start, end), std::abs(end - start)));
  }
  for (Memo* memo : two.boxes) {
    memo->selectAll();
    memo->copy();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
  }
}

void MemoTest::keysMoveAndEditTheSame() {
  TwoBoxes two(Lines(200, true));
  struct Step {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* typed;
  };
  const std::vector<Step> steps{
      {"down", Qt::Key_Down, {}, nullptr},
      {"down", Qt::Key_Down, {}, nullptr},
      {"end", Qt::Key_End, {}, nullptr},
      {"right over the line break", Qt::Key_Right, {}, nullptr},
      {"left back", Qt::Key_Left, {}, nullptr},
      {"type at the end of a line", Qt::Key_unknown, {}, "** 钢"},
      {"delete the line break", Qt::Key_Delete, {}, nullptr},
      {"enter", Qt::Key_Return, {}, nullptr},
      {"page down", Qt::Key_PageDown, {}, nullptr},
      {"home", Qt::Key_Home, {}, nullptr},
      {"backspace joins two lines", Qt::Key_Backspace, {}, nullptr},
      {"shift up", Qt::Key_Up, Qt::ShiftModifier, nullptr},
      {"shift end", Qt::Key_End, Qt::ShiftModifier, nullptr},
      {"type over the selection", Qt::Key_unknown, {}, "X"},
      {"ctrl end", Qt::Key_End, Qt::ControlModifier, nullptr},
      {"up", Qt::Key_Up, {}, nullptr},
      {"ctrl left", Qt::Key_Left, Qt::ControlModifier, nullptr},
      {"shift page up", Qt::Key_PageUp, Qt::ShiftModifier, nullptr},
      {"cut", Qt::Key_X, Qt::ControlModifier, nullptr},
      {"paste", Qt::Key_V, Qt::ControlModifier, nullptr},
      {"undo", Qt::Key_Z, Qt::ControlModifier, nullptr},
  };
  for (Memo* memo : two.boxes) memo->moveCursor(QTextCursor::Start);
  for (const Step& step : steps) {
    for (Memo* memo : two.boxes) {
      memo->setFocus();
      if (step.typed != nullptr) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(step.typed));
        QApplication::sendEvent(memo, &typed);
      } else {
        QTest::keyClick(memo, step.key, step.modifiers);
      }
    }
    QApplication::processEvents();
    // Comparing after every step names the first key that differs. The anchor reveals a different
    // selection that the position alone would hide.
    QVERIFY2(two.grouped().textCursor().position() == two.perLine().textCursor().position(), step.name);
    QVERIFY2(two.grouped().textCursor().anchor() == two.perLine().textCursor().anchor(), step.name);
    QVERIFY2(two.grouped().toPlainText() == two.perLine().toPlainText(), step.name);
  }
  // Two boxes that ignored every key would still be equal, so the text must also have changed.
  QVERIFY(two.perLine().toPlainText() != QString::fromStdString(Lines(200, true)));
}

void MemoTest::tripleClickTakesOneLine() {
  TwoBoxes two(Lines(200));
  for (Memo* memo : two.boxes) memo->verticalScrollBar()->setValue(100);
  QApplication::processEvents();
  const QPoint onFifth(40, 4 + 24 * 4 + 12);
  const QPoint onSeventh = onFifth + QPoint(0, 48);
  QStringList selected;
  QStringList dragged;
  for (Memo* memo : two.boxes) {
    QTest::mouseDClick(memo->viewport(), Qt::LeftButton, {}, onFifth);
    // A press right after the double click makes it a triple click. The button stays down, so the
    // moves below drag the selection on.
    QTest::mousePress(memo->viewport(), Qt::LeftButton, {}, onFifth);
    selected << Shown(memo->textCursor().selectedText());
    QTest::mouseMove(memo->viewport(), onSeventh);
    QMouseEvent move(QEvent::MouseMove, onSeventh, memo->viewport()->mapToGlobal(onSeventh), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(memo->viewport(), &move);
    QTest::mouseRelease(memo->viewport(), Qt::LeftButton, {}, onSeventh);
    dragged << Shown(memo->textCursor().selectedText());
  }
  QCOMPARE(selected[1], selected[0]);
  QVERIFY(selected[0].startsWith(QStringLiteral("*rebar")));
  // One line with its break. Qt's own triple click takes the whole block, which in the grouped box
  // would be 64 lines.
  QCOMPARE(selected[0].count(u'\n'), 1);
  QVERIFY(selected[0].endsWith(u'\n'));
  QCOMPARE(dragged[1], dragged[0]);
  QCOMPARE(dragged[0].count(u'\n'), 3);
}

void MemoTest::longPrintGoesInBlocks_data() {
  QTest::addColumn<int>("fibers");
  QTest::addColumn<bool>("oneLineABlock");
  QTest::newRow("2048 fibers, one line a block") << 2048 << true;
  QTest::newRow("2049 fibers, many lines a block") << 2049 << false;
  QTest::newRow("100000 fibers, many lines a block") << 100000 << false;
}

void MemoTest::longPrintGoesInBlocks() {
  QFETCH(int, fibers);
  QFETCH(bool, oneLineABlock);
  // Counts message boxes instead of showing them, since a modal one would wait for a user. It is
  // declared before the form that takes it, and so outlives it.
  class Quiet : public Desktop {
   public:
    void Show(QMessageBox&) override { ++shown; }
    int shown = 0;
  } desktop;
  TForm1 form(desktop);
  const SectionTab& pipe = form.Tab(0);
  const SectionKind& kind = pipe.Kind();
  form.findChild<QLineEdit*>(QStringLiteral("Edit3"))->setText(QString::number(fibers));
  // The expected text comes from a direct RunPrint with the same count in field n as was typed
  // into Edit3. The other fields agree only as long as the form starts with the texts of
  // DefaultTexts.
  std::vector<std::string> texts = DefaultTexts(kind);
  texts[*FieldIndex(kind, "n")] = std::to_string(fibers);
  LineListing listing;
  RecordingDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  RunPrint(kind, texts, listing, diagram);
  pipe.PrintButton()->click();
  QCOMPARE(desktop.shown, 0);
  // The box is read straight after the click, so Print must have delivered all its text when
  // click() returns.
  QCOMPARE(pipe.OutputBox()->toPlainText().toStdString(), listing.Text("\n"));
  const int lines = 2 + 2 * fibers;
  QCOMPARE(pipe.OutputBox()->document()->lineCount(), lines + 1);
  if (oneLineABlock) {
    QCOMPARE(pipe.OutputBox()->document()->blockCount(), lines + 1);
  } else {
    // For 2049 fibers there are 4100 lines and the bound is 4100 / 32 = 128 blocks, so a block
    // must hold more than 32 lines on average. The exact grouping is left open.
    QVERIFY(pipe.OutputBox()->document()->blockCount() < lines / 32);
  }
}

// Marks on the very pixels of the one before, lines or ellipses, are drawn once; what lands on the surface
// must not differ from drawing every one, also where another shape or another pen came in between.
void MemoTest::repeatedMarksDrawTheSame() {
  // The surface may skip a repeated mark, while the expected image gets every shape drawn by the
  // helpers below. Both have the same size, so they can be compared whole.
  PaintBoxDiagram surface({220, 250}, nullptr);
  QImage expected(220, 250, QImage::Format_ARGB32_Premultiplied);
  expected.fill(Qt::transparent);
  QPainter painter;
  QPen pen;
  const auto setPen = [&](Color color, int width) {
    surface.SetPenColor(color);
    surface.SetPenWidth(width);
    pen = QPen(QColor(color.red, color.green, color.blue), width, Qt::SolidLine,
               width > 2 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
  };
  // begin() resets the painter's state, so pen and brush have to be set again for each shape.
  const auto reference = [&] {
    painter.begin(&expected);
    painter.setBrush(QColor(clBtnFace.red, clBtnFace.green, clBtnFace.blue));
    painter.setPen(pen);
  };
  const auto line = [&](int x1, int y1, int x2, int y2) {
    surface.MoveTo(x1, y1);
    surface.LineTo(x2, y2);
    reference();
    painter.drawLine(x1, y1, x2, y2);
    painter.end();
  };
  const auto same = [&] { return surface.Snapshot() == expected; };
  setPen(clBlue, 2);
  for (int i = 0; i < 3; ++i) line(10, 100, 200, 100);
  QVERIFY(same());
  // The rectangle covers the line from x = 50 to 80. If the next line were skipped as a repeat,
  // that stretch would stay hidden.
  surface.Rectangle(50, 90, 80, 110);
  reference();
  painter.drawRect(QRectF(QPointF(50, 90), QPointF(80, 110)));
  painter.end();
  line(10, 100, 200, 100);  // on top of the rectangle again
  QVERIFY(same());
  setPen(Color{255, 0, 0}, 2);
  // The end points are the same but the pen is not: comparing coordinates alone would leave the
  // line blue.
  line(10, 100, 200, 100);  // the same line in another colour
  QVERIFY(same());
  setPen(Color{255, 0, 0}, 5);
  line(10, 100, 200, 100);  // and another width
  QVERIFY(same());
  const auto ellipse = [&](int x1, int y1, int x2, int y2) {
    surface.Ellipse(x1, y1, x2, y2);
    reference();
    painter.drawEllipse(QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    painter.end();
  };
  // The second ellipse repeats the first. The line then crosses it at the height of its centre, y
  // = 100, so the ellipse after that is no repeat, although its corners are the same.
  ellipse(90, 80, 130, 120);
  ellipse(90, 80, 130, 120);
  line(10, 100, 200, 100);
  QVERIFY(same());
  ellipse(90, 80, 130, 120);  // on top of the line again
  QVERIFY(same());
  for (int i = 0; i < 3; ++i) ellipse(100, 98, 104, 102);  // a bar, stamped
  // The line runs through the small ellipse's centre at (102, 100) and covers part of it, so the
  // ellipse has to be stamped once more.
  line(10, 100, 200, 100);
  ellipse(100, 98, 104, 102);
  QVERIFY(same());
  setPen(clBlue, 2);
  line(200, 100, 10, 100);  // the other way round
  line(200, 100, 10, 100);
  QVERIFY(same());
  // The line helper is not used from here on, because the expected image is not erased along with
  // the surface. A mark still remembered after Erase would be skipped, and the surface would stay
  // blank.
  surface.Erase();
  surface.MoveTo(200, 100);  // after Erase the same line is drawn anew
  surface.LineTo(10, 100);
  QVERIFY(!surface.IsBlank());
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // This needs the QApplication and comes before the first widget, so that the boxes are tested
  // under the application's own settings.
  ConfigureApplication(app);
  MemoTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "MemoTest.moc"
