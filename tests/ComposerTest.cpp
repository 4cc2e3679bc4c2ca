// The composer under the offscreen platform: its listing and properties against tessaline-cli's for the
// same parts, failures named after their part, undo and redo of every edit, the picture's colours, scale,
// reference points and view, the menu entry, Copy, Save listing…, Save picture…, Open… and Save… of a
// section file, and the window's remembered geometry.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <functional>
#include <numbers>

#include "core/PrintErrors.h"
#include "sections/Profiles.h"
#include "sections/Sections.h"
#include "ui/Application.h"
#include "ui/ComposerPicture.h"
#include "ui/ComposerWindow.h"
#include "ui/Desktop.h"
#include "ui/HelpDocument.h"
#include "ui/Unit1.h"

using namespace tessaline;
using namespace tessaline::ui;

namespace {

struct ShownMessage {
  QString title;
  QString text;
  QMessageBox::Icon icon;
};

class RecordingDesktop : public Desktop {
 public:
  void Show(QMessageBox& message) override {
    shown.push_back({message.windowTitle(), message.text(), message.icon()});
    if (answer) answer(message);
  }
  void Open(const QString&, std::function<void()> failed) override { failed(); }
  std::vector<ShownMessage> shown;
  // What the user clicks in each message; none, as closing it would, when empty.
  std::function<void(QMessageBox&)> answer;
};

std::function<void(QMessageBox&)> Answer(QMessageBox::StandardButton button) {
  // A message without that button (a failure's, say) is only read.
  return [button](QMessageBox& message) {
    if (QAbstractButton* clicked = message.button(button)) clicked->click();
  };
}

std::function<void(QMessageBox&)> AnswerPrintFirst() {
  return [](QMessageBox& message) {
    // The Print's own failure, if any, is only read.
    if (auto* print = message.findChild<QPushButton*>(QStringLiteral("PrintFirstButton"))) print->click();
  };
}

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh composer per test and per row.
struct Composer {
  explicit Composer(ComposerOptions options = {}) : window(desktop, nullptr, options) {}
  RecordingDesktop desktop;
  ComposerWindow window;
};

template <class T>
T* Control(const QWidget& window, const QString& name) {
  T* control = window.findChild<T*>(name);
  if (control == nullptr) qFatal("no control %s", qPrintable(name));
  return control;
}

void Click(const QWidget& window, const QString& button) {
  Control<QPushButton>(window, button)->click();
}

void AddPart(const ComposerWindow& window, std::string_view kind) {
  auto* kinds = Control<QComboBox>(window, "KindBox");
  kinds->setCurrentIndex(
      kinds->findData(QString::fromUtf8(kind.data(), static_cast<qsizetype>(kind.size()))));
  Click(window, "AddButton");
}

// Types `text` over the field's whole text, key by key, as a user would.
void Type(const ComposerWindow& window, const QString& symbol, const QString& text) {
  auto* edit = Control<QLineEdit>(window, "Field_" + symbol);
  edit->selectAll();
  if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Backspace);
  // A key of its own for each character, Chinese ones included, which QTest::keyClicks takes only in ASCII.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &release);
  }
}

// "pipe --n=4 + circle --start=500" as tessaline-cli takes it, typed into the composer part by part.
void Compose(const ComposerWindow& window, const QStringList& args) {
  for (const QString& arg : args) {
    if (arg == "+") continue;
    if (!arg.startsWith("--")) {
      AddPart(window, arg.toStdString());
      continue;
    }
    const qsizetype equals = arg.indexOf(u'=');
    Type(window, arg.mid(2, equals - 2), arg.mid(equals + 1));
  }
}

struct CliRun {
  QByteArray out;
  QByteArray err;
  int status = -1;
};

CliRun RunCli(const QStringList& args) {
  QProcess cli;
  cli.start(QStringLiteral(TESSALINE_CLI), args);
  if (!cli.waitForFinished(30000)) qFatal("tessaline-cli did not finish");
  return {cli.readAllStandardOutput(), cli.readAllStandardError(), cli.exitCode()};
}

// The warnings of tessaline-cli's standard error, each named as the window names a field: by its label.
QStringList CliWarnings(const QByteArray& err) {
  QStringList warnings;
  for (const QString& line : QString::fromUtf8(err).split(u'\n', Qt::SkipEmptyParts)) {
    const QString prefix = QStringLiteral("tessaline-cli: warning: ");
    if (!line.startsWith(prefix)) continue;
    QString warning = line.mid(prefix.size());
    warning.replace(QStringLiteral("--element: "), QStringLiteral("Element Name: "));
    warning.replace(QStringLiteral("--material: "), QStringLiteral("Fiber Material Name: "));
    warnings << warning;
  }
  return warnings;
}

// What a part holds, to compare the list before and after an undo.
using Snapshot = std::vector<std::pair<std::string, std::vector<std::string>>>;

Snapshot Parts(ComposerWindow& window) {
  Snapshot snapshot;
  for (const Part& part : window.Parts().Parts()) snapshot.emplace_back(part.kind->name, part.texts);
  return snapshot;
}

QStringList ListCaptions(const ComposerWindow& window) {
  QStringList captions;
  const auto* list = Control<QListWidget>(window, "PartList");
  for (int row = 0; row < list->count(); ++row) captions << list->item(row)->text();
  return captions;
}

QColor PixelAt(const QImage& image, QPointF at) {
  return image.pixelColor(qRound(at.x()), qRound(at.y()));
}

}  // namespace

class ComposerTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase();
  void init();
  void listingEqualsTheCli_data();
  void listingEqualsTheCli();
  void newPartsTakeTheirKindsDefaults();
  void addProfileAddsTheCataloguesPartAfterTheCurrentOne();
  void importedDrawingIsOneUndoStep();
  void aRefusedPointIsSelectedInItsField();
  void importedDrawingFailuresChangeNothing();
  void undoAndRedoEveryEdit();
  void typingOneFieldIsOneUndoStep();
  void undoKeysReachTheWindowFromAField();
  void pictureColoursEachMaterialToScale();
  void pictureMarksEachPartsReferencePoint();
  void pictureDrawsEachPartsOutlineToScale();
  void pictureFollowsEditsWithoutPrint();
  void pictureZoomsPansAndFits();
  void menuEntryOpensOneComposer();
  void copyAndSaveTheListing();
  void savePictureAsSvgAndPng();
  void sectionFileSavedAndOpenedAgain();
  void sectionFileOfSeveralSetsOpensTheFirst();
  void sectionFileFailuresChangeNothing_data();
  void sectionFileFailuresChangeNothing();
  void tooManyFibersFailTheirPart();
  void aRefusedNameInASectionFileWritesNothing();
  void cancelKeepsTheFibersSoFar_data();
  void cancelKeepsTheFibersSoFar();
  void geometryIsRemembered();
  void saveAndCopyTakeOnlyAWholeListing_data();
  void saveAndCopyTakeOnlyAWholeListing();
  void anEditMarksTheListingOutOfDate();
  void titleNamesTheFileAndMarksChanges();
  void closeAndOpenAskBeforeLosingParts();
  void mainWindowsCloseAsksForTheComposersParts();
  void tabGoesFromThePartButtonsToTheFields();
  void menuLettersAreUnique();
  void aMaterialKeepsItsColour();
  void opensOverTheMainWindowWithRoomForTheListing();
  void pictureSavedAsPngAtAChosenSize();
  void referenceLabelReadsOverTheFibers();
  void helpKeyWithoutAViewerSaysWhatIsMissing();
  void solidRegionIsDrawnAsCellsWithBarsOnTop();
  void solidRegionsShowTheirMesh();
};

void ComposerTest::initTestCase() {
  // Settings go to a test location, never the user's.
  QStandardPaths::setTestModeEnabled(true);
  const QString settings =
      QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName()).fileName();
  QVERIFY2(settings.startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)),
           qPrintable(settings));
  QVERIFY2(settings.contains(QStringLiteral(".qttest")), qPrintable(settings));
}

void ComposerTest::init() {
  QSettings settings(QCoreApplication::applicationName(), QCoreApplication::applicationName());
  settings.remove(ComposerWindow::GeometryKey());
  settings.remove(QStringLiteral("composer/recentSections"));
}

void ComposerTest::listingEqualsTheCli_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<QString>("unreadField");  // the label of a field that does not read
  QTest::newRow("pipe + disc + circle, numbers running on")
      << QStringList{"pipe", "+", "disc", "--nr=2", "--nt=8", "+", "circle", "--D=150", "--material=iSteel02"}
      << QString();
  QTest::newRow("filled tube with bars: pipe 400 + disc 380 in C30 + circle of 12")
      << QStringList{"pipe",   "--D=400", "--n=36", "+",      "disc",    "--D=380",
                     "--nr=4", "--nt=24", "+",      "circle", "--D=320", "--n=12"}
      << QString();
  QTest::newRow("own start 500 in part 2, part 3 runs on from 520")
      << QStringList{"pipe", "+", "circle", "--start=500", "+", "point", "--coord1=10"} << QString();
  QTest::newRow("first part's own start 7")
      << QStringList{"point", "--start=7", "+", "point", "--coord2=5"} << QString();
  QTest::newRow("a part of no fibers leaves the next its own start 77")
      << QStringList{"pipe", "--n=2", "+", "row", "--n=0", "--start=77", "+", "point"} << QString();
  QTest::newRow("every kind once") << QStringList{"pipe",  "+", "box",    "+",      "isection", "+",
                                                  "plate", "+", "circle", "+",      "row",      "+",
                                                  "point", "+", "disc",   "--nr=2", "+",        "rect"}
                                   << QString();
  QTest::newRow("part 2 (circle) divides by zero after the pipe")
      << QStringList{"pipe", "--n=2", "+", "circle", "--n=0", "+", "point"} << QString();
  QTest::newRow("part 1 (pipe) input error before anything")
      << QStringList{"pipe", "--t=150", "+", "box"} << QString();
  QTest::newRow("part 3 (point) cannot read its area")
      << QStringList{"point", "+", "point", "+", "point", "--A=1,5"}
      << QStringLiteral("钢筋面积 A Reinforce Area");
  QTest::newRow("one part fails unnamed") << QStringList{"pipe", "--n=0"} << QString();
  QTest::newRow("part 2 (disc) cannot read nr, in the middle")
      << QStringList{"pipe", "--n=4", "+", "disc", "--nr=8x", "+", "point"}
      << QStringLiteral("环数 nr Ring Number");
  QTest::newRow("names with a comma and a blank are warned of, part by part")
      << QStringList{"pipe", "--n=3", "--element=Set,1", "+", "point", "--material=Steel 2"} << QString();
  QTest::newRow("two parts from start 1 repeat rebar names")
      << QStringList{"circle", "--n=3", "+", "circle", "--n=2", "--start=1"} << QString();
  QTest::newRow("parts of no fibers: a listing without a fiber")
      << QStringList{"row", "--n=0", "+", "circle", "--n=-2"} << QString();
  QTest::newRow("one part cannot read its area")
      << QStringList{"point", "--A=x"} << QStringLiteral("钢筋面积 A Reinforce Area");
  QTest::newRow("one part, its properties untitled by a part") << QStringList{"box", "--n1=3"} << QString();
}

void ComposerTest::listingEqualsTheCli() {
  QFETCH(QStringList, args);
  QFETCH(QString, unreadField);
  const CliRun cli = RunCli(args);
  Composer composer;
  Compose(composer.window, args);
  composer.window.Print();

  QCOMPARE(QByteArray::fromStdString(composer.window.Listing()), cli.out);
  QCOMPARE(Control<QPlainTextEdit>(composer.window, "ListingView")->toPlainText(),
           QString::fromUtf8(cli.out));
  const QString properties = Control<QPlainTextEdit>(composer.window, "PropertiesView")->toPlainText();
  if (cli.status == 0) {
    QVERIFY(composer.desktop.shown.empty());
    QVERIFY(!cli.out.isEmpty());
    // The table tessaline-cli writes after the fibers, each line behind "** ".
    QByteArray table;
    QVERIFY(properties.endsWith(u'\n'));
    for (const QString& row : properties.chopped(1).split(u'\n')) table += "** " + row.toUtf8() + "\n";
    const CliRun withProperties = RunCli(args + QStringList{"--properties"});
    QCOMPARE(withProperties.status, 0);
    QCOMPARE(cli.out + table, withProperties.out);
    QVERIFY(
        properties.contains(args.contains("+") ? QStringLiteral("\nwhole, ") : QStringLiteral(" fibers\n")));
    // What the command line warns of, the status line tells, the names by their labels as a tab has them.
    const QString status = Control<QLabel>(composer.window, "ComposerStatus")->text();
    const QStringList warnings = CliWarnings(cli.err);
    if (warnings.isEmpty()) {
      QVERIFY2(status.endsWith(QStringLiteral(" fibers")), qPrintable(status));
    } else {
      QCOMPARE(status, QStringLiteral("警告 Warning: ") + warnings.join(u"; "));
    }
  } else {
    QCOMPARE(cli.status, 1);
    QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
    const ShownMessage& shown = composer.desktop.shown[0];
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.title, ApplicationTitle);
    // The failure's line; a hint the command line adds on its own line is about its options. A field that
    // does not read is named as the part's form labels it, where the command line's option names it.
    QString expected = QString::fromUtf8(cli.err.left(cli.err.indexOf('\n'))).mid(15);
    if (!unreadField.isEmpty()) {
      const qsizetype colon = expected.startsWith(QStringLiteral("part ")) ? expected.indexOf(u':') : -1;
      expected = colon < 0 ? unreadField + ": " + expected
                           : expected.left(colon) + ", " + unreadField + expected.mid(colon);
    }
    QCOMPARE(shown.text, expected);
  }
}

void ComposerTest::newPartsTakeTheirKindsDefaults() {
  Composer composer;
  for (const SectionKind& kind : SectionKinds()) {
    AddPart(composer.window, kind.name);
    const std::vector<QLineEdit*>& edits = composer.window.FieldEdits();
    QCOMPARE(edits.size(), kind.fields.size());
    for (std::size_t f = 0; f < kind.fields.size(); ++f) {
      const SectionField& field = kind.fields[f];
      const QString expected = field.symbol == "start" ? QString() : QString::fromUtf8(field.defaultText);
      QCOMPARE(edits[f]->text(), expected);
      const auto* form = static_cast<QFormLayout*>(Control<QWidget>(composer.window, "PartForm")->layout());
      const auto* label = qobject_cast<QLabel*>(form->labelForField(edits[f]));
      QVERIFY(label != nullptr);
      QVERIFY2(label->text().contains(QString::fromUtf8(field.chinese)), field.chinese.data());
      QVERIFY2(label->text().contains(QString::fromUtf8(field.english).trimmed()), field.english.data());
    }
  }
  QCOMPARE(ListCaptions(composer.window).size(), static_cast<qsizetype>(SectionKinds().size()));
  QCOMPARE(ListCaptions(composer.window).constLast(), QStringLiteral("17  钢筋组 Reinforce Bars"));
}

// "Add profile…" lists the catalogue, a filter narrows it as names are matched, OK adds the chosen
// profile after the current part as its kind with its texts, one undo step; Cancel adds nothing.
void ComposerTest::addProfileAddsTheCataloguesPartAfterTheCurrentOne() {
  Composer composer;
  ComposerWindow& window = composer.window;
  AddPart(window, "pipe");
  AddPart(window, "point");
  window.SetCurrentPart(0);
  qsizetype listed = 0, narrowed = 0;
  QTimer::singleShot(0, [&] {
    auto* dialog = window.findChild<QDialog*>(QStringLiteral("ProfileDialog"));
    QVERIFY(dialog != nullptr);
    auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ProfileList"));
    listed = list->count();
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("ProfileFilter")),
                     QStringLiteral("heb 30"));
    narrowed = list->count();
    QCOMPARE(list->currentItem()->text(), QStringLiteral("HE 300 B"));
    dialog->accept();
  });
  Click(window, "AddProfileButton");
  QCOMPARE(listed, static_cast<qsizetype>(Profiles().size()));
  QCOMPARE(narrowed, qsizetype{1});
  const std::vector<Part>& parts = window.Parts().Parts();
  QCOMPARE(parts.size(), std::size_t{3});
  QCOMPARE(parts[1].kind, FindSectionKind("ibeam"));
  QVERIFY(parts[1].texts == ProfileTexts(*FindProfile("HE 300 B")));
  QCOMPARE(window.UndoAction()->text(), QStringLiteral("撤销 Undo 添加 Add HE 300 B"));

  QTimer::singleShot(0, [&] { window.findChild<QDialog*>(QStringLiteral("ProfileDialog"))->reject(); });
  Click(window, "AddProfileButton");
  QCOMPARE(window.Parts().Parts().size(), std::size_t{3});
  QVERIFY(!window.AddProfile(QStringLiteral("HE 310 B")));
  QCOMPARE(window.Parts().Parts().size(), std::size_t{3});
}

void ComposerTest::undoAndRedoEveryEdit() {
  Composer composer;
  ComposerWindow& window = composer.window;
  std::vector<Snapshot> states{Parts(window)};
  std::vector<QStringList> captions{ListCaptions(window)};
  const auto step = [&](const char* what, const std::function<void()>& edit) {
    edit();
    QVERIFY2(Parts(window) != states.back(), what);
    states.push_back(Parts(window));
    captions.push_back(ListCaptions(window));
  };
  step("add pipe", [&] { AddPart(window, "pipe"); });
  step("add disc", [&] { AddPart(window, "disc"); });
  step("add circle", [&] { AddPart(window, "circle"); });
  step("edit the circle's D", [&] { Type(window, "D", "150"); });
  step("move the circle up", [&] { Click(window, "UpButton"); });
  step("duplicate the circle", [&] { Click(window, "DuplicateButton"); });
  step("remove the pipe", [&] {
    window.SetCurrentPart(0);
    Click(window, "RemoveButton");
  });
  step("move the disc up", [&] {
    window.SetCurrentPart(2);
    Click(window, "UpButton");
  });
  const std::vector<std::string>& circle = states[4][2].second;
  QCOMPARE(circle[0], "150");
  QCOMPARE(states.back(), (Snapshot{{"circle", circle}, {"disc", states[4][1].second}, {"circle", circle}}));
  step("move the first circle past the other", [&] { window.Parts().Move(0, 2); });
  QCOMPARE(window.CurrentPart(), 2);
  step("edit the disc's start", [&] {
    window.SetCurrentPart(0);
    Type(window, "start", "40");
  });
  QCOMPARE(Parts(window)[0].first, "disc");
  QCOMPARE(Parts(window)[0].second[*FieldIndex(*FindSectionKind("disc"), "start")], "40");

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    window.UndoAction()->trigger();
    QCOMPARE(Parts(window), states[i - 1]);
    QCOMPARE(ListCaptions(window), captions[i - 1]);
  }
  QVERIFY(!window.UndoAction()->isEnabled());
  for (std::size_t i = 1; i < states.size(); ++i) {
    window.RedoAction()->trigger();
    QCOMPARE(Parts(window), states[i]);
    QCOMPARE(ListCaptions(window), captions[i]);
  }
  QVERIFY(!window.RedoAction()->isEnabled());
}

void ComposerTest::typingOneFieldIsOneUndoStep() {
  Composer composer;
  ComposerWindow& window = composer.window;
  AddPart(window, "pipe");
  AddPart(window, "circle");
  // Typing back to the text it had leaves no step.
  const int steps = window.Parts().UndoStack().count();
  Type(window, "A", "3");
  QTest::keyClick(Control<QLineEdit>(window, "Field_A"), Qt::Key_Backspace);
  QTest::keyClicks(Control<QLineEdit>(window, "Field_A"), "314.2");
  QCOMPARE(window.Parts().Parts()[1].texts[1], "314.2");
  QCOMPARE(window.Parts().UndoStack().count(), steps);

  Type(window, "D", "1500");
  Type(window, "n", "12");
  auto* d = Control<QLineEdit>(window, "Field_D");
  QCOMPARE(d->text(), QStringLiteral("1500"));

  window.UndoAction()->trigger();  // n
  QCOMPARE(Control<QLineEdit>(window, "Field_n")->text(), QStringLiteral("20"));
  QCOMPARE(d->text(), QStringLiteral("1500"));
  window.UndoAction()->trigger();  // D, the four keys at once
  QCOMPARE(d->text(), QStringLiteral("200"));
  QCOMPARE(window.Parts().Parts()[1].texts[0], "200");

  // Undoing an edit of a part not shown brings it to the form.
  window.RedoAction()->trigger();
  window.SetCurrentPart(0);
  window.UndoAction()->trigger();
  QCOMPARE(window.CurrentPart(), 1);
  QCOMPARE(Control<QLineEdit>(window, "Field_D")->text(), QStringLiteral("200"));
}

void ComposerTest::undoKeysReachTheWindowFromAField() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  AddPart(window, "pipe");
  auto* d = Control<QLineEdit>(window, "Field_D");
  d->setFocus();
  Type(window, "D", "250");
  QTest::keyClick(d, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(window.Parts().Parts()[0].texts[0], "200");
  QCOMPARE(Control<QLineEdit>(window, "Field_D")->text(), QStringLiteral("200"));
  QTest::keyClick(Control<QLineEdit>(window, "Field_D"), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCOMPARE(window.Parts().Parts()[0].texts[0], "250");
  QTest::keyClick(Control<QLineEdit>(window, "Field_D"), Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(Control<QLineEdit>(window, "Field_D"), Qt::Key_Z, Qt::ControlModifier);
  QVERIFY(window.Parts().Parts().empty());
}

void ComposerTest::pictureColoursEachMaterialToScale() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(1000, 800);
  window.show();
  // A bar of 10000 (radius 56.4) right of the origin, one of 20 left and lower in another material, and
  // one of 20 on top of the first in that other material.
  Compose(window, {"point", "--A=10000", "--coord1=300", "--coord2=100", "+", "point", "--coord1=-300",
                   "--coord2=-100", "--material=C30", "+", "point", "--coord1=300", "--coord2=100",
                   "--material=C30"});
  window.Print();
  ComposerPicture* picture = window.Picture();
  QCOMPARE(picture->Fibers().size(), std::size_t{3});
  const QImage image = picture->grab().toImage();
  const double radius = std::sqrt(10000 / std::numbers::pi) * picture->Scale();
  QVERIFY(radius > 10);
  const QPointF big = picture->ToPixel(300, 100);
  const QPointF small = picture->ToPixel(-300, -100);
  QCOMPARE(PixelAt(image, big + QPointF(0, -0.8 * radius)), MaterialColor(0));
  QCOMPARE(PixelAt(image, big + QPointF(0.8 * radius, 0)), MaterialColor(0));
  QCOMPARE(PixelAt(image, big + QPointF(0, -1.3 * radius)), QColor(Qt::white));
  QCOMPARE(PixelAt(image, big), MaterialColor(1));  // the later bar lies on top
  QCOMPARE(PixelAt(image, small), MaterialColor(1));
  QCOMPARE(PixelAt(image, small + QPointF(0, -8)), QColor(Qt::white));
  // Fitted: the extremes inside the picture, with equal scales on both axes.
  QVERIFY(small.x() > 0);
  QVERIFY(big.x() + radius < picture->width());
  QVERIFY(big.y() - radius > 0);
  QCOMPARE(big - picture->ToPixel(0, 0), QPointF(300, -100) * picture->Scale());
  QCOMPARE(small - picture->ToPixel(0, 0), QPointF(-300, 100) * picture->Scale());

  QCOMPARE(picture->FiberAt(big), std::optional<std::size_t>(2));
  QCOMPARE(picture->FiberAt(big + QPointF(0, 0.8 * radius)), std::optional<std::size_t>(0));
  QCOMPARE(picture->FiberAt(small + QPointF(1, 0)), std::optional<std::size_t>(1));
  QCOMPARE(picture->FiberAt(picture->ToPixel(0, 0)), std::nullopt);
  QCOMPARE(picture->FiberText(0), QStringLiteral("rebar-001  iSteel01\nA = 10000\n(300.000000, 100.000000)"));
  QCOMPARE(picture->FiberText(1), QStringLiteral("rebar-002  C30\nA = 20\n(-300.000000, -100.000000)"));
}

void ComposerTest::pictureMarksEachPartsReferencePoint() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(1000, 800);
  window.show();
  // A cross open in the middle, so that the rectangle's middle fiber and the bar still show through it.
  Compose(window, {"rect", "--n1=5", "--n2=9", "--coord1=100", "--coord2=50", "+", "point", "--coord1=-400",
                   "--coord2=-300", "--material=iSteel01"});
  window.Print();
  ComposerPicture* picture = window.Picture();
  const QImage image = picture->grab().toImage();
  for (const auto& [at, material] : {std::pair{QPointF(100, 50), 0}, std::pair{QPointF(-400, -300), 1}}) {
    const QPoint centre = picture->ToPixel(at.x(), at.y()).toPoint();
    for (const QPoint arm : {QPoint(4, 0), QPoint(-4, 0), QPoint(0, 4), QPoint(0, -4)}) {
      QCOMPARE(image.pixelColor(centre + arm), QColor(Qt::black));
    }
    QCOMPARE(image.pixelColor(centre), MaterialColor(material));
  }
  // Around the middle fiber its cell's light fill, not a blob of the material's colour.
  const QColor cell = image.pixelColor(picture->ToPixel(100, 50).toPoint() + QPoint(4, 4));
  QVERIFY2(cell != MaterialColor(0) && cell.lightness() > MaterialColor(0).lightness() &&
               std::abs(cell.hslHue() - MaterialColor(0).hslHue()) <= 2,
           qPrintable(cell.name()));
}

void ComposerTest::pictureDrawsEachPartsOutlineToScale() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(1000, 800);
  window.show();
  // A tube of 400 with a wall of 40 in four fibers, a bar inside it (no outline), a box off to the right.
  Compose(window, {"pipe", "--D=400", "--t=40", "--n=4", "+", "point", "--coord1=50", "+", "box", "--a=200",
                   "--b=100", "--t=20", "--n1=2", "--n2=1", "--coord1=500", "--material=C30"});
  window.Print();
  ComposerPicture* picture = window.Picture();
  QCOMPARE(picture->Outlines().size(), std::size_t{2});
  QCOMPARE(picture->Outlines()[0].shape.rings.size(), std::size_t{2});
  QCOMPARE(picture->Outlines()[1].material, std::uint32_t{1});
  const QImage image = picture->grab().toImage();
  const auto tinted = [](QColor pixel, QColor material) {
    // Lighter than the material, not white, and of its hue.
    return pixel != QColor(Qt::white) && pixel.lightness() > material.lightness() &&
           std::abs(pixel.hslHue() - material.hslHue()) <= 2;
  };
  // Points at 80 degrees, off the axes: the pipe's wall between its fibers (at 45, 135... degrees) is
  // filled, its bore and the outside are not.
  const auto polar = [picture](double r) {
    return picture->ToPixel(r * std::cos(80 * std::numbers::pi / 180),
                            r * std::sin(80 * std::numbers::pi / 180));
  };
  const QColor wall = PixelAt(image, polar(180));
  QVERIFY2(tinted(wall, MaterialColor(0)), qPrintable(wall.name()));
  QCOMPARE(PixelAt(image, polar(100)), QColor(Qt::white));
  QCOMPARE(PixelAt(image, polar(235)), QColor(Qt::white));
  // The outline reaches the wall's outer face, beyond the fibers on its centre line: the fit takes it in.
  QVERIFY(picture->ToPixel(0, 200).y() >= 0);
  QVERIFY(PixelAt(image, polar(198)) != QColor(Qt::white));
  // The box's top wall in its material, its hollow white.
  const QColor top = PixelAt(image, picture->ToPixel(500, 40));
  QVERIFY2(tinted(top, MaterialColor(1)), qPrintable(top.name()));
  QCOMPARE(PixelAt(image, picture->ToPixel(510, 10)), QColor(Qt::white));
  QCOMPARE(PixelAt(image, picture->ToPixel(530, -15)), QColor(Qt::white));
  QCOMPARE(PixelAt(image, picture->ToPixel(510, 60)), QColor(Qt::white));
}

void ComposerTest::pictureFollowsEditsWithoutPrint() {
  Composer composer;
  ComposerWindow& window = composer.window;
  ComposerPicture* picture = window.Picture();
  auto* status = Control<QLabel>(window, "ComposerStatus");
  AddPart(window, "pipe");
  QTRY_COMPARE(picture->Fibers().size(), std::size_t{20});
  Type(window, "n", "8");
  QTRY_COMPARE(picture->Fibers().size(), std::size_t{8});
  QCOMPARE(status->text(), QStringLiteral("8 根纤维 fibers"));
  AddPart(window, "point");
  QTRY_COMPARE(picture->Fibers().size(), std::size_t{9});
  QCOMPARE(picture->Fibers().back().fiber.number, 9);
  QVERIFY(window.Listing().empty());  // the listing waits for Print

  // A part being typed shows what it stops at below the picture, and blocks nobody with a message.
  window.SetCurrentPart(0);
  Type(window, "n", "0");
  QTRY_COMPARE(status->text(), QStringLiteral("part 1 (pipe): Floating point division by zero."));
  QVERIFY(picture->Fibers().empty());
  QVERIFY(composer.desktop.shown.empty());
  Type(window, "n", "2");
  QTRY_COMPARE(picture->Fibers().size(), std::size_t{3});
}

void ComposerTest::pictureZoomsPansAndFits() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(1000, 800);
  window.show();
  Compose(window, {"point", "--A=10000", "--coord1=300", "--coord2=100", "+", "circle", "--D=200"});
  window.Print();
  ComposerPicture* picture = window.Picture();
  const QPointF big = picture->ToPixel(300, 100);
  const QPointF origin = picture->ToPixel(0, 0);
  const double scale = picture->Scale();

  // The wheel zooms about the pointer: the bar under it stays, the origin moves away from it.
  QWheelEvent notch(big, picture->mapToGlobal(big), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(picture, &notch);
  QCOMPARE(picture->Scale(), scale * 1.25);
  QCOMPARE(picture->ToPixel(300, 100), big);
  QCOMPARE(picture->ToPixel(0, 0), big + (origin - big) * 1.25);
  QCOMPARE(PixelAt(picture->grab().toImage(), big), MaterialColor(0));

  // Dragging pans by the pointer's way.
  const QPointF from = picture->ToPixel(0, 0);
  const auto mouse = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, picture->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(picture, &event);
  };
  mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
  mouse(QEvent::MouseMove, {130, 90}, Qt::LeftButton);
  mouse(QEvent::MouseMove, {150, 80}, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, {150, 80}, Qt::NoButton);
  mouse(QEvent::MouseMove, {200, 200}, Qt::NoButton);
  QCOMPARE(picture->ToPixel(0, 0), from + QPointF(50, -20));
  QCOMPARE(picture->Scale(), scale * 1.25);

  // The view stays while the parts change; a double click fits the whole again.
  Type(window, "n", "12");
  QTRY_COMPARE(picture->Fibers().size(), std::size_t{13});
  QCOMPARE(picture->ToPixel(0, 0), from + QPointF(50, -20));
  mouse(QEvent::MouseButtonDblClick, {10, 10}, Qt::LeftButton);
  QCOMPARE(picture->ToPixel(300, 100), big);
  QCOMPARE(picture->Scale(), scale);
  picture->ZoomAt(big, 1e9);
  QCOMPARE(picture->Scale(), scale * 1e4);
  Click(window, "FitButton");
  QCOMPARE(picture->Scale(), scale);
}

void ComposerTest::menuEntryOpensOneComposer() {
  RecordingDesktop desktop;
  TForm1 form(desktop);
  QCOMPARE(form.MainMenu1->actions().at(2), form.Composite1);
  QCOMPARE(form.Composite1->text(), QStringLiteral("组合截面 &Composite"));
  QCOMPARE(form.Composite1->shortcut(), QKeySequence(Qt::Key_F3));
  QVERIFY(form.Composer() == nullptr);
  form.Composite1->trigger();
  ComposerWindow* composer = form.Composer();
  QVERIFY(composer != nullptr);
  QVERIFY(composer->isVisible());
  QVERIFY(composer->isWindow());
  QVERIFY(composer->windowTitle().contains(QStringLiteral("组合截面 Composite")));
  QVERIFY(composer->minimumSize() != composer->maximumSize());
  composer->close();
  form.Composite1->trigger();
  QCOMPARE(form.Composer(), composer);
  QVERIFY(composer->isVisible());
}

void ComposerTest::copyAndSaveTheListing() {
  Composer composer;
  ComposerWindow& window = composer.window;
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  Click(window, "CopyButton");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  // No parts, no listing: said so (saveAndCopyTakeOnlyAWholeListing).
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  composer.desktop.shown.clear();

  Compose(window, {"pipe", "--material=钢 Q355", "+", "circle"});
  Click(window, "PrintButton");
  Click(window, "CopyButton");
  QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(window.Listing()));

  QTemporaryDir folder;
  const QString path = folder.filePath("column.inp");
  QVERIFY(window.SaveListing(path));
  QFile saved(path);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QCOMPARE(saved.readAll(), QByteArray::fromStdString(window.Listing()));
  QVERIFY(composer.desktop.shown.empty());

  const QString nowhere = folder.filePath("no such folder/column.inp");
  QVERIFY(!window.SaveListing(nowhere));
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  QVERIFY(composer.desktop.shown[0].text.startsWith(
      QStringLiteral("无法保存“%1” Could not save \"%1\": ").arg(nowhere)));
  QVERIFY(!QFile::exists(nowhere));
}

void ComposerTest::savePictureAsSvgAndPng() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(900, 700);
  window.show();
  Compose(window, {"point", "--A=5000", "--coord1=200", "+", "circle", "--D=100", "--n=6", "--material=C30"});
  window.Print();
  ComposerPicture* picture = window.Picture();
  QTemporaryDir folder;

  QVERIFY(window.SavePicture(folder.filePath("section.png")));
  const QImage png(folder.filePath("section.png"));
  QCOMPARE(png.size(), picture->size());
  QCOMPARE(PixelAt(png, picture->ToPixel(200, 0)), MaterialColor(0));
  const Fiber& bar = picture->Fibers()[3].fiber;
  QCOMPARE(PixelAt(png, picture->ToPixel(bar.coord1, bar.coord2)), MaterialColor(1));
  QCOMPARE(png, picture->grab().toImage().convertToFormat(png.format()));

  QVERIFY(window.SavePicture(folder.filePath("section.svg")));
  QFile svg(folder.filePath("section.svg"));
  QVERIFY(svg.open(QIODevice::ReadOnly));
  const QByteArray text = svg.readAll();
  QVERIFY(text.contains("<svg"));
  // True circles, one a fiber, in each material's colour, the bar of 5000 where the screen has it.
  QCOMPARE(text.count("<circle"), qsizetype{7});
  const QPointF big = picture->ToPixel(200, 0);
  const QString circle = QStringLiteral("<circle cx=\"%1\" cy=\"%2\" r=\"%3\"/>")
                             .arg(big.x())
                             .arg(big.y())
                             .arg(std::sqrt(5000 / std::numbers::pi) * picture->Scale());
  QVERIFY2(text.contains(circle.toUtf8()), qPrintable(circle));
  QVERIFY(text.contains(MaterialColor(0).name().toUtf8()));
  QVERIFY(text.contains(MaterialColor(1).name().toUtf8()));
  QVERIFY(composer.desktop.shown.empty());

  QVERIFY(!window.SavePicture(folder.filePath("no such folder/section.svg")));
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
}

namespace {

QString WriteText(const QTemporaryDir& folder, const QString& name, const QByteArray& text) {
  const QString path = folder.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

}  // namespace

void ComposerTest::sectionFileSavedAndOpenedAgain() {
  QTemporaryDir folder;
  Composer first;
  // A start of its own and one running on, a text with the file's separator, an empty text.
  Compose(first.window, {"pipe", "--D=406.4", "--n=6", "+", "circle", "--start=500", "--material=C30,\"A\"",
                         "+", "row", "--element=", "+", "point", "--coord1=10"});
  first.window.Print();
  const QString path = folder.filePath("column.csv");
  QVERIFY(first.window.SaveSection(path));
  QVERIFY(first.desktop.shown.empty());

  QFile saved(path);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const QList<QByteArray> rows = saved.readAll().split('\n');
  QCOMPARE(rows.size(), qsizetype{6});
  QVERIFY2(rows[0].startsWith("set,kind,D,t,n,layers,coord1,coord2,element,material,start,"), rows[0].data());
  QVERIFY2(rows[1].startsWith("column,pipe,406.4,10,6,1,0,0,_PickedSet2,iSteel01,,"), rows[1].data());
  QVERIFY2(rows[2].startsWith("column,circle,") && rows[2].contains(",\"C30,\"\"A\"\"\",500,"),
           rows[2].data());
  QVERIFY2(rows[3].startsWith("column,row,") && rows[3].contains(",\"\","), rows[3].data());
  QCOMPARE(rows[5], QByteArray());

  Composer second;
  AddPart(second.window, "box");
  QVERIFY(second.window.OpenSection(path));
  QVERIFY(second.desktop.shown.empty());
  QCOMPARE(Parts(second.window), Parts(first.window));
  QCOMPARE(ListCaptions(second.window), ListCaptions(first.window));
  QCOMPARE(second.window.CurrentPart(), 0);
  second.window.Print();
  QCOMPARE(second.window.Listing(), first.window.Listing());
  QVERIFY(second.desktop.shown.empty());

  // Opening is one step back to the parts before it.
  second.window.UndoAction()->trigger();
  QCOMPARE(ListCaptions(second.window), QStringList{"1  箱型截面 Box-Section"});
  second.window.RedoAction()->trigger();
  QCOMPARE(Parts(second.window), Parts(first.window));

  // What the composer does not show, the material tag, goes back into the file it came from.
  const QString tagged = WriteText(folder, "tagged.csv", "set,kind,n,mattag\nT,pipe,4,7\nT,point,,\n");
  QVERIFY(second.window.OpenSection(tagged));
  QCOMPARE(second.window.Parts().Parts()[0].matTag, 7);
  QVERIFY(second.window.SaveSection(folder.filePath("again.csv")));
  QFile again(folder.filePath("again.csv"));
  QVERIFY(again.open(QIODevice::ReadOnly));
  QCOMPARE(again.readAll(),
           QByteArray("set,kind,D,t,n,layers,coord1,coord2,element,material,start,A,mattag\r\n"
                      "again,pipe,200,10,4,1,0,0,_PickedSet2,iSteel01,,,7\r\n"
                      "again,point,,,,,0,0,_PickedSet2,iSteel01,,20,\r\n"));
}

void ComposerTest::sectionFileOfSeveralSetsOpensTheFirst() {
  QTemporaryDir folder;
  const QString path = WriteText(folder, "columns.csv",
                                 "set,kind,D,n,start\r\nC1,pipe,300,8,\r\n,circle,250,4,\r\nC2,box,,,\r\n");
  Composer composer;
  QVERIFY(composer.window.OpenSection(path));
  QVERIFY(composer.desktop.shown.empty());
  QCOMPARE(ListCaptions(composer.window),
           (QStringList{"1  管状截面 Pipe-Section", "2  钢筋圈 Reinforce Circle"}));
  QCOMPARE(
      Control<QLabel>(composer.window, "ComposerStatus")->text(),
      QStringLiteral("“columns.csv”有 2 个截面，已打开第一个“C1” \"columns.csv\" holds 2 sections; opened "
                     "the first, \"C1\"."));
  composer.window.Print();
  const CliRun cli = RunCli({"pipe", "--D=300", "--n=8", "+", "circle", "--D=250", "--n=4"});
  QCOMPARE(QByteArray::fromStdString(composer.window.Listing()), cli.out);
}

// A name that would put a keyword line of its own into the listing is refused as the command line and
// the tabs refuse it: the part and the field named, no fiber listed, nothing to copy or save.
void ComposerTest::aRefusedNameInASectionFileWritesNothing() {
  QTemporaryDir folder;
  const QString path = WriteText(folder, "evil.csv", "set,kind,element\nC1,pipe,\nC1,point,\"Set\n*Evil\"\n");
  Composer composer;
  QVERIFY(composer.window.OpenSection(path));
  composer.window.Print();
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  const QString message = composer.desktop.shown[0].text;
  QVERIFY2(message.startsWith(QStringLiteral("part 2 (point): Element Name: the name \"Set\\n*Evil\" holds a "
                                             "line break or another control character")),
           qPrintable(message));
  QCOMPARE(composer.window.Listing(), std::string());
  QVERIFY(Control<QPlainTextEdit>(composer.window, "ListingView")->toPlainText().isEmpty());
  QCOMPARE(Control<QLabel>(composer.window, "ComposerStatus")->text(), message);
  // The command line refuses the same file's set with the same words, naming the option.
  const CliRun cli = RunCli({"pipe", "+", "point", "--element=Set\n*Evil"});
  QCOMPARE(cli.status, 1);
  QVERIFY(cli.out.isEmpty());
  QVERIFY2(cli.err.startsWith("tessaline-cli: part 2 (point): --element: the name \"Set\\n*Evil\""),
           cli.err.data());
}

// A drawing's regions and bars come in after the parts already there, all taken back by one Undo; its
// listing is that of the same drawing through tessaline-cli --dxf.
void ComposerTest::importedDrawingIsOneUndoStep() {
  Composer composer;
  AddPart(composer.window, "pipe");
  const Snapshot before = Parts(composer.window);
  const QString drawing = QStringLiteral(TESSALINE_DRAWINGS "/composite.dxf");
  QVERIFY(composer.window.ImportDrawing(drawing, {QStringLiteral("Bars")}));
  const std::vector<Part>& parts = composer.window.Parts().Parts();
  QCOMPARE(parts.size(), std::size_t{15});
  QCOMPARE(parts[1].kind->name, std::string_view("polygon"));
  QCOMPARE(parts[1].texts[*FieldIndex(*parts[1].kind, "material")], std::string("Steel"));
  QCOMPARE(parts[2].texts[*FieldIndex(*parts[2].kind, "holes")], std::string("250 220 1; 170 220 1"));
  QCOMPARE(parts[14].kind->name, std::string_view("point"));
  QCOMPARE(composer.window.CurrentPart(), 1);
  QVERIFY(composer.desktop.shown.empty());
  composer.window.Parts().UndoStack().undo();
  QCOMPARE(Parts(composer.window), before);
  composer.window.Parts().UndoStack().redo();
  QCOMPARE(composer.window.Parts().Parts().size(), std::size_t{15});
}

// A polygon refused at a point: its message, and the point's text selected in the field that holds it.
void ComposerTest::aRefusedPointIsSelectedInItsField() {
  Composer composer;
  AddPart(composer.window, "point");
  AddPart(composer.window, "polygon");
  Type(composer.window, "holes", QStringLiteral("-20 -20; 20 -20; 20 20 | 0 200; 3x 210; 0 220"));
  composer.window.SetCurrentPart(0);
  composer.window.Print();
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  QVERIFY2(composer.desktop.shown[0].text.endsWith(
               QStringLiteral("孔 holes Holes: 请输入正确数据 Please input the right data: holes, ring 2, "
                              "point 2, number 1: '3x' is not "
                              "a valid floating point value")),
           qPrintable(composer.desktop.shown[0].text));
  QCOMPARE(composer.window.CurrentPart(), 1);
  QCOMPARE(Control<QLineEdit>(composer.window, "Field_holes")->selectedText(), QStringLiteral("3x 210"));
}

void ComposerTest::importedDrawingFailuresChangeNothing() {
  Composer composer;
  AddPart(composer.window, "point");
  const Snapshot before = Parts(composer.window);
  const QString drawing = QStringLiteral(TESSALINE_DRAWINGS "/open-chain.dxf");
  QVERIFY(!composer.window.ImportDrawing(drawing, {}));
  QCOMPARE(Parts(composer.window), before);
  QCOMPARE(composer.window.Parts().UndoStack().count(), 1);
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  QCOMPARE(composer.desktop.shown[0].text,
           QStringLiteral("“%1”: line 2025: LINE on layer 'S' begins a chain that is open at (100, 50)")
               .arg(drawing));
}

void ComposerTest::sectionFileFailuresChangeNothing_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("message");
  QTest::newRow("header without set,kind")
      << QByteArray("kind,set\npipe,A\n") << "row 1: the header must begin with 'set,kind'";
  QTest::newRow("unclosed quote at row 3") << QByteArray("set,kind,D\nA,pipe,300\nA,pipe,\"300\n")
                                           << "row 3: the quoted cell in column 3 is not closed";
  QTest::newRow("first set's row 3 has a field its kind lacks, a later set is fine")
      << QByteArray("set,kind,t\nA,pipe,10\nA,circle,5\nB,pipe,\n")
      << "row 3: circle has no field 't' (column 3)";
  QTest::newRow("header alone") << QByteArray("set,kind,D\r\n") << "holds no section.";
}

void ComposerTest::sectionFileFailuresChangeNothing() {
  QFETCH(QByteArray, text);
  QFETCH(QString, message);
  QTemporaryDir folder;
  const QString path = WriteText(folder, "bad.csv", text);
  Composer composer;
  AddPart(composer.window, "point");
  const Snapshot before = Parts(composer.window);
  QVERIFY(!composer.window.OpenSection(path));
  QCOMPARE(Parts(composer.window), before);
  QCOMPARE(composer.window.Parts().UndoStack().count(), 1);
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  const ShownMessage& shown = composer.desktop.shown[0];
  QCOMPARE(shown.icon, QMessageBox::Critical);
  QVERIFY2(shown.text.startsWith(QStringLiteral("“%1”").arg(path)), qPrintable(shown.text));
  QVERIFY2(shown.text.endsWith(message), qPrintable(shown.text));
}

void ComposerTest::tooManyFibersFailTheirPart() {
  {
    Composer composer(ComposerOptions{50, PrintPacing{}});
    Compose(composer.window, {"pipe", "+", "circle", "--n=31", "+", "point"});
    composer.window.Print();
    QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
    QCOMPARE(composer.desktop.shown[0].text.toStdString(),
             "part 2 (circle): " + ErrorDisplayText(TooManyFibers(51, 50).what()));
    // Refused before it writes any: the listing and the picture hold the pipe's twenty.
    QCOMPARE(QByteArray::fromStdString(composer.window.Listing()), RunCli({"pipe"}).out);
    QCOMPARE(composer.window.Picture()->Fibers().size(), std::size_t{20});
  }
  // The composer's own limit, refused at once however many are asked for.
  Composer composer;
  Compose(composer.window, {"pipe", "--n=2000000000"});
  composer.window.Print();
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  QCOMPARE(composer.desktop.shown[0].text.toStdString(),
           ErrorDisplayText(TooManyFibers(2'000'000'000, MaxComposerFibers).what()));
  QCOMPARE(composer.desktop.shown[0].icon, QMessageBox::Critical);
  QVERIFY(composer.window.Listing().empty());
  QVERIFY(composer.window.Picture()->Fibers().empty());
}

void ComposerTest::cancelKeepsTheFibersSoFar_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("Cancel pressed") << "button";
  QTest::newRow("Escape in the dialog") << "escape";
  QTest::newRow("dialog closed") << "close";
}

void ComposerTest::cancelKeepsTheFibersSoFar() {
  QFETCH(QString, how);
  // Progress from the first look on, so the test need not wait half a second.
  Composer composer(ComposerOptions{MaxComposerFibers,
                                    PrintPacing{std::chrono::milliseconds(0), std::chrono::milliseconds(1)}});
  ComposerWindow& window = composer.window;
  Compose(window, {"pipe", "--n=100", "+", "circle", "--n=400000"});
  bool sawProgress = false;
  QTimer::singleShot(0, [&] {
    auto* progress = window.findChild<QProgressDialog*>();
    if (progress == nullptr) return;
    sawProgress = progress->isVisible() && progress->isModal();
    QCOMPARE(progress->windowTitle(), ApplicationTitle);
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
  Click(window, "PrintButton");
  QVERIFY(sawProgress);
  const std::size_t fibers = window.Picture()->Fibers().size();
  QVERIFY(fibers > 100);
  QVERIFY(fibers < 400100);
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  QCOMPARE(composer.desktop.shown[0].icon, QMessageBox::Warning);
  QCOMPARE(
      composer.desktop.shown[0].text,
      QStringLiteral("已取消输出，输出框只含前 %1 根纤维 Print cancelled: the output box holds the first %1 "
                     "fibers only.")
          .arg(fibers));
  // The listing is the command line's up to the last fiber kept, the box shows it.
  const QByteArray full = RunCli({"pipe", "--n=100", "+", "circle", "--n=400000"}).out;
  const QByteArray kept = QByteArray::fromStdString(window.Listing());
  QCOMPARE(kept.count('\n'), qsizetype(2 + 2 * fibers));
  QVERIFY(full.startsWith(kept));
  QCOMPARE(Control<QPlainTextEdit>(window, "ListingView")->toPlainText(), QString::fromUtf8(kept));
  QTRY_VERIFY(window.findChild<QProgressDialog*>() == nullptr);
  // Shown, but never saved as if it were the whole.
  QVERIFY(!window.ListingIsCurrent());
  QVERIFY(Control<QLabel>(window, "ListingState")->isVisibleTo(&window));
  QTemporaryDir folder;
  QVERIFY(!window.SaveListing(folder.filePath("column.inp")));
  QVERIFY(!QFile::exists(folder.filePath("column.inp")));
  QVERIFY(composer.desktop.shown.back().text.startsWith(QStringLiteral("清单不完整")));
}

void ComposerTest::geometryIsRemembered() {
  QRect placed;
  {
    Composer composer;
    composer.window.show();
    composer.window.setGeometry(120, 90, 900, 610);
    placed = composer.window.geometry();
    composer.window.close();
  }
  Composer composer;
  QCOMPARE(composer.window.geometry(), placed);
}

void ComposerTest::saveAndCopyTakeOnlyAWholeListing_data() {
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<bool>("printed");
  QTest::addColumn<QString>("why");
  QTest::addColumn<bool>("printMendsIt");
  QTest::newRow("no parts") << QStringList{} << false << "没有部分，也就没有清单" << false;
  QTest::newRow("before any Print") << QStringList{"pipe", "+", "circle"} << false << "还没有清单" << true;
  QTest::newRow("after a Print failed in part 2 (disc nr=8x)")
      << QStringList{"pipe", "+", "disc", "--nr=8x"} << true << "清单不完整" << false;
}

void ComposerTest::saveAndCopyTakeOnlyAWholeListing() {
  QFETCH(QStringList, args);
  QFETCH(bool, printed);
  QFETCH(QString, why);
  QFETCH(bool, printMendsIt);
  Composer composer;
  ComposerWindow& window = composer.window;
  Compose(window, args);
  if (printed) Click(window, "PrintButton");
  composer.desktop.shown.clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
  QTemporaryDir folder;
  const QString path = folder.filePath("column.inp");

  // Asked, and left alone: nothing copied, nothing written.
  Click(window, "CopyButton");
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  QVERIFY(!window.SaveListing(path));
  QVERIFY(!QFile::exists(path));
  QCOMPARE(composer.desktop.shown.size(), std::size_t{2});
  for (const ShownMessage& shown : composer.desktop.shown)
    QVERIFY2(shown.text.startsWith(why), qPrintable(shown.text));
  const bool offered = composer.desktop.shown[0].icon == QMessageBox::Question;
  QCOMPARE(offered, !args.isEmpty());

  // Print first, as offered: saved only when that Print gives the whole listing.
  composer.desktop.shown.clear();
  composer.desktop.answer = AnswerPrintFirst();
  if (!offered) composer.desktop.answer = nullptr;
  QCOMPARE(window.SaveListing(path), printMendsIt);
  QCOMPARE(QFile::exists(path), printMendsIt);
  if (printMendsIt) {
    const CliRun cli = RunCli(args);
    QCOMPARE(FileBytes(path), cli.out);
    QCOMPARE(composer.desktop.shown.size(), std::size_t{1});  // the question only
    Click(window, "CopyButton");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8(cli.out));
  } else {
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
  }
}

void ComposerTest::anEditMarksTheListingOutOfDate() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.show();
  auto* state = Control<QLabel>(window, "ListingState");
  Compose(window, {"pipe", "--n=4"});
  Click(window, "PrintButton");
  QVERIFY(window.ListingIsCurrent());
  QVERIFY(!state->isVisible());
  const QString printed = Control<QPlainTextEdit>(window, "ListingView")->toPlainText();

  Type(window, "D", "250");
  QVERIFY(!window.ListingIsCurrent());
  QVERIFY(state->isVisible());
  QVERIFY2(state->text().contains(QStringLiteral("The listing is out of date")), qPrintable(state->text()));
  // The old listing stays in view, marked, but is not saved for the new parts.
  QCOMPARE(Control<QPlainTextEdit>(window, "ListingView")->toPlainText(), printed);
  QTemporaryDir folder;
  const QString path = folder.filePath("column.inp");
  QVERIFY(!window.SaveListing(path));
  QVERIFY(composer.desktop.shown.back().text.startsWith(QStringLiteral("清单已过期")));
  QVERIFY(!QFile::exists(path));

  composer.desktop.answer = AnswerPrintFirst();
  QVERIFY(window.SaveListing(path));
  const QByteArray now = RunCli({"pipe", "--n=4", "--D=250"}).out;
  QCOMPARE(FileBytes(path), now);
  QCOMPARE(Control<QPlainTextEdit>(window, "ListingView")->toPlainText(), QString::fromUtf8(now));
  QVERIFY(!state->isVisible());
  // Any edit does it: adding, moving, removing a part, and their undo.
  for (const std::function<void()>& edit : std::vector<std::function<void()>>{
           [&] { AddPart(window, "point"); }, [&] { Click(window, "UpButton"); },
           [&] { Click(window, "RemoveButton"); }, [&] { window.UndoAction()->trigger(); }}) {
    Click(window, "PrintButton");
    QVERIFY(window.ListingIsCurrent());
    edit();
    QVERIFY(!window.ListingIsCurrent());
    QVERIFY(state->isVisible());
  }
}

void ComposerTest::titleNamesTheFileAndMarksChanges() {
  Composer composer;
  ComposerWindow& window = composer.window;
  const QString rest = QStringLiteral("[*] — 组合截面 Composite Section — ") + ApplicationTitle;
  QCOMPARE(window.windowTitle(), QStringLiteral("未命名 Untitled") + rest);
  QVERIFY(!window.isWindowModified());
  AddPart(window, "pipe");
  QVERIFY(window.isWindowModified());

  QTemporaryDir folder;
  const QString path = folder.filePath("column.csv");
  QVERIFY(window.SaveSection(path));
  QCOMPARE(window.windowTitle(), QStringLiteral("column.csv") + rest);
  QVERIFY(!window.isWindowModified());
  QCOMPARE(window.SectionPath(), path);
  Type(window, "D", "300");
  QVERIFY(window.isWindowModified());
  window.UndoAction()->trigger();
  QVERIFY(!window.isWindowModified());  // back as saved

  // Opened: named after the file, unmodified; the file heads the recent list, once.
  const QString other = folder.filePath("beam [*].csv");
  QVERIFY(window.SaveSection(other));
  QVERIFY(window.OpenSection(path));
  QCOMPARE(window.windowTitle(), QStringLiteral("column.csv") + rest);
  QVERIFY(!window.isWindowModified());
  QCOMPARE(ComposerWindow::RecentSections(), (QStringList{path, other}));
  QVERIFY(window.OpenSection(other));
  QCOMPARE(window.windowTitle(), QStringLiteral("beam [*][*].csv") + rest);  // shown as "beam [*].csv"
  QCOMPARE(ComposerWindow::RecentSections(), (QStringList{other, path}));
  auto* recent = Control<QMenu>(window, "RecentMenu");
  QVERIFY(recent->actions()[0]->isVisible());
  QVERIFY(recent->actions()[1]->isVisible());
  QVERIFY(!recent->actions()[2]->isVisible());
  QCOMPARE(recent->actions()[0]->text(), QStringLiteral("&1 beam [*].csv"));
  QCOMPARE(recent->actions()[1]->text(), QStringLiteral("&2 column.csv"));
}

void ComposerTest::closeAndOpenAskBeforeLosingParts() {
  Composer composer;
  ComposerWindow& window = composer.window;
  RecordingDesktop& desktop = composer.desktop;
  QTemporaryDir folder;
  const QString path = folder.filePath("column.csv");
  window.show();
  AddPart(window, "pipe");
  QVERIFY(window.SaveSection(path));
  const QByteArray saved = FileBytes(path);
  // As saved: closes without a word.
  window.close();
  QVERIFY(!window.isVisible());
  QVERIFY(desktop.shown.empty());

  window.show();
  Type(window, "D", "300");
  desktop.answer = Answer(QMessageBox::Cancel);
  QVERIFY(!window.close());
  QVERIFY(window.isVisible());
  QCOMPARE(desktop.shown.size(), std::size_t{1});
  QCOMPARE(desktop.shown[0].icon, QMessageBox::Warning);
  QCOMPARE(
      desktop.shown[0].text,
      QStringLiteral(
          "“column.csv”的各部分已更改，要保存吗？\nThe parts of \"column.csv\" have changed. Save them?"));

  // Opening another over unsaved parts asks too; Cancel keeps them.
  QVERIFY(window.SaveSection(folder.filePath("other.csv")));
  Type(window, "D", "350");
  auto* recent = Control<QMenu>(window, "RecentMenu");
  recent->actions()[1]->trigger();  // column.csv
  QCOMPARE(window.Parts().Parts()[0].texts[0], "350");
  QCOMPARE(desktop.shown.size(), std::size_t{2});
  desktop.answer = Answer(QMessageBox::Discard);
  recent->actions()[1]->trigger();
  QCOMPARE(window.Parts().Parts()[0].texts[0], "200");
  QCOMPARE(window.SectionPath(), path);

  // Save saves where it came from, then closes.
  Type(window, "D", "300");
  desktop.answer = Answer(QMessageBox::Save);
  QVERIFY(window.close());
  QVERIFY(FileBytes(path) != saved);
  QVERIFY(FileBytes(path).contains("column,pipe,300,"));

  // Discard closes and the composer opens again on a new section; the file stays as it was.
  window.show();
  Type(window, "D", "400");
  desktop.answer = Answer(QMessageBox::Discard);
  QVERIFY(window.close());
  QVERIFY(window.Parts().Parts().empty());
  QVERIFY(window.SectionPath().isEmpty());
  QVERIFY(FileBytes(path).contains("column,pipe,300,"));

  // A recent file that has gone leaves the list after saying so.
  QVERIFY(QFile::remove(folder.filePath("other.csv")));
  desktop.shown.clear();
  recent->actions()[1]->trigger();
  QCOMPARE(desktop.shown.size(), std::size_t{1});
  QCOMPARE(ComposerWindow::RecentSections(), QStringList{path});
}

void ComposerTest::mainWindowsCloseAsksForTheComposersParts() {
  RecordingDesktop desktop;
  TForm1 form(desktop);
  form.show();
  form.Composite1->trigger();
  AddPart(*form.Composer(), "pipe");
  desktop.answer = Answer(QMessageBox::Cancel);
  QVERIFY(!form.close());
  QVERIFY(form.isVisible());
  QCOMPARE(desktop.shown.size(), std::size_t{1});
  desktop.answer = Answer(QMessageBox::Discard);
  QVERIFY(form.close());
}

// The focus from the kind box on, Tab by Tab, named by object name (or class where none) until it comes
// round again.
QStringList TabStops(QWidget& window) {
  QApplication::processEvents();  // a new form's fields are shown from the event loop
  auto* first = Control<QWidget>(window, "KindBox");
  first->setFocus(Qt::TabFocusReason);
  QStringList stops;
  for (int i = 0; i < 40; ++i) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) break;
    stops << (focus->objectName().isEmpty() ? QString::fromLatin1(focus->metaObject()->className())
                                            : focus->objectName());
    QTest::keyClick(focus, Qt::Key_Tab);
    if (QApplication::focusWidget() == first) break;
  }
  return stops;
}

void ComposerTest::tabGoesFromThePartButtonsToTheFields() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  AddPart(window, "point");
  AddPart(window, "point");  // every part button enabled on the first of two
  window.SetCurrentPart(0);
  QStringList fields;
  for (const SectionField& field : FindSectionKind("point")->fields)
    fields << "Field_" + QString::fromUtf8(field.symbol.data(), qsizetype(field.symbol.size()));
  const QStringList expected =
      QStringList{"KindBox", "AddButton", "AddProfileButton", "PartList", "DuplicateButton", "DownButton"} +
      fields + QStringList{"qt_tabwidget_tabbar", "ListingView",       "PrintButton", "CopyButton",
                           "SaveButton",          "SavePictureButton", "FitButton"};
  // Remove and Up: Remove is on, Up is off for the first part.
  QStringList withRemove = expected;
  withRemove.insert(4, "RemoveButton");
  QCOMPARE(TabStops(window), withRemove);
  // The fields follow again when the form is made anew for another part.
  window.SetCurrentPart(1);
  withRemove.insert(6, "UpButton");
  withRemove.removeOne("DownButton");
  QCOMPARE(TabStops(window), withRemove);
}

// The letters after "&" in each menu, and in the menu bar, each once.
void ComposerTest::menuLettersAreUnique() {
  Composer composer;
  const auto letters = [](const QList<QAction*>& actions) {
    QStringList taken;
    for (const QAction* action : actions) {
      const qsizetype amp = action->text().indexOf(u'&');
      if (amp >= 0 && amp + 1 < action->text().size()) taken << action->text().mid(amp + 1, 1).toUpper();
    }
    return taken;
  };
  QMenuBar* bar = composer.window.menuBar();
  QStringList top = letters(bar->actions());
  QCOMPARE(top.size(), bar->actions().size());
  QCOMPARE(top.removeDuplicates(), 0);
  for (const QAction* menu : bar->actions()) {
    QStringList taken = letters(menu->menu()->actions());
    QVERIFY2(taken.removeDuplicates() == 0,
             qPrintable(menu->text() + ": " + letters(menu->menu()->actions()).join(' ')));
  }
}

void ComposerTest::aMaterialKeepsItsColour() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(1000, 800);
  window.show();
  ComposerPicture* picture = window.Picture();
  // Three bars far apart in three materials, and a row of none in a fourth.
  Compose(window,
          {"point", "--A=2000", "--coord1=-300", "+", "point", "--A=2000", "--material=C30", "+", "row",
           "--n=0", "--material=Empty", "+", "point", "--A=2000", "--coord1=300", "--material=Q355"});
  Click(window, "PrintButton");
  QCOMPARE(picture->LegendNames(), (QStringList{"iSteel01", "C30", "Q355"}));
  const auto colourAt = [picture](double coord1) {
    return PixelAt(picture->grab().toImage(), picture->ToPixel(coord1, 0));
  };
  const QColor c30 = colourAt(0);
  const QColor q355 = colourAt(300);
  QCOMPARE(c30, MaterialColor(1));
  QCOMPARE(q355, MaterialColor(2));  // the empty row's material, drawn nowhere, took none
  // The first part goes: the others keep their colours, and the legend follows.
  window.SetCurrentPart(0);
  Click(window, "RemoveButton");
  QTRY_COMPARE(picture->Fibers().size(), std::size_t{2});
  QCOMPARE(colourAt(0), c30);
  QCOMPARE(colourAt(300), q355);
  QCOMPARE(picture->LegendNames(), (QStringList{"C30", "Q355"}));
  // Back again, it has its own colour again.
  window.UndoAction()->trigger();
  QTRY_COMPARE(picture->Fibers().size(), std::size_t{3});
  QCOMPARE(colourAt(-300), MaterialColor(0));
  QCOMPARE(colourAt(0), c30);
}

void ComposerTest::opensOverTheMainWindowWithRoomForTheListing() {
  RecordingDesktop desktop;
  TForm1 form(desktop);
  form.show();
  form.move(260, 180);
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QTest::keyClick(&form, Qt::Key_F3);
  ComposerWindow* composer = form.Composer();
  QVERIFY(composer != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(composer));
  // Centred on the main window, moved only as far as it must to stay on the screen (the test's screen is
  // smaller than the composer).
  const QRect room = composer->screen()->availableGeometry();
  QRect centred(QPoint(), composer->frameGeometry().size());
  centred.moveCenter(form.frameGeometry().center());
  const auto within = [](int at, int low, int high) { return std::max(low, std::min(at, high)); };
  const QPoint want(within(centred.left(), room.left(), room.right() + 1 - centred.width()),
                    within(centred.top(), room.top(), room.bottom() + 1 - centred.height()));
  const QPoint offset = composer->frameGeometry().topLeft() - want;
  QVERIFY2(offset.manhattanLength() <= 4,
           qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
  QVERIFY(composer->frameGeometry().top() > 0);
  // Enough of the listing to read at the first size: ten lines at least.
  Compose(*composer, {"pipe"});
  Click(*composer, "PrintButton");
  auto* listing = Control<QPlainTextEdit>(*composer, "ListingView");
  const int lines = listing->viewport()->height() / listing->fontMetrics().lineSpacing();
  QVERIFY2(lines >= 10, qPrintable(QString::number(lines)));
  composer->close();
}

void ComposerTest::pictureSavedAsPngAtAChosenSize() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(900, 700);
  window.show();
  Compose(window, {"point", "--A=5000", "--coord1=200", "+", "circle", "--D=100", "--n=6", "--material=C30"});
  Click(window, "PrintButton");
  ComposerPicture* picture = window.Picture();
  QTemporaryDir folder;
  const QString path = folder.filePath("section.png");
  QVERIFY(window.SavePicture(path, picture->size() * 2));
  const QImage png(path);
  QCOMPARE(png.size(), picture->size() * 2);
  // The same drawing, twice as many pixels: the bar where the screen has it, twice as far out.
  const QPointF bar = picture->ToPixel(200, 0) * 2;
  QCOMPARE(PixelAt(png, bar), MaterialColor(0));
  const double radius = std::sqrt(5000 / std::numbers::pi) * picture->Scale() * 2;
  // Off the axes and the reference cross: 0.85 and 1.13 radii out.
  QVERIFY(radius > 20);
  QCOMPARE(PixelAt(png, bar + QPointF(0.6 * radius, 0.6 * radius)), MaterialColor(0));
  QCOMPARE(PixelAt(png, bar + QPointF(0.8 * radius, 0.8 * radius)), QColor(Qt::white));

  // The size asked for, the picture's own at first.
  std::optional<QSize> asked;
  QTimer::singleShot(0, [&] {
    auto* dialog = window.findChild<QDialog*>("PictureSizeDialog");
    QVERIFY(dialog != nullptr);
    auto* width = Control<QSpinBox>(*dialog, "PictureWidth");
    QCOMPARE(width->value(), picture->width());
    QCOMPARE(Control<QSpinBox>(*dialog, "PictureHeight")->value(), picture->height());
    width->selectAll();
    QTest::keyClicks(width, "1200");
    QTest::keyClick(width, Qt::Key_Return);
  });
  asked = AskPictureSize(&window, picture->size());
  QCOMPARE(asked, std::optional<QSize>(QSize(1200, picture->height())));
}

void ComposerTest::referenceLabelReadsOverTheFibers() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(900, 700);
  window.show();
  // A solid disc all around its own reference point, and a bar at the same point: label "1, 2".
  Compose(window, {"disc", "--D=400", "--nr=12", "--nt=48", "+", "point", "--A=1"});
  Click(window, "PrintButton");
  ComposerPicture* picture = window.Picture();
  const QImage image = picture->grab().toImage();
  const QPoint at = picture->ToPixel(0, 0).toPoint();
  const QFontMetrics metrics(picture->font());
  // Where the label's letters stand, right of and above the cross: only white and the grey of text.
  int inked = 0;
  for (int x = at.x() + 5; x < at.x() + 4 + metrics.horizontalAdvance("1, 2"); ++x) {
    for (int y = at.y() - 3 - metrics.ascent() + 1; y < at.y() - 4; ++y) {
      const QColor c = image.pixelColor(x, y);
      QVERIFY2(std::abs(c.red() - c.green()) < 10 && std::abs(c.green() - c.blue()) < 10,
               qPrintable(QStringLiteral("(%1, %2) %3").arg(x).arg(y).arg(c.name())));
      inked += c.lightness() < 128;
    }
  }
  QVERIFY(inked > 3);
}

void ComposerTest::helpKeyWithoutAViewerSaysWhatIsMissing() {
  const QString before = QDir::currentPath();
  QTemporaryDir current;
  QVERIFY(QDir::setCurrent(current.path()));
  Composer composer;
  ComposerWindow& window = composer.window;
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QFile document(QDir(current.path()).filePath(HelpDocumentName));
  QVERIFY(document.open(QIODevice::WriteOnly));
  document.close();
  const QString path = QFileInfo(document).absoluteFilePath();
  // The test's desktop has no viewer: F1 in the composer says so, once, with how to get one.
  AddPart(window, "pipe");
  QTest::keyClick(Control<QLineEdit>(window, "Field_D"), Qt::Key_F1);
  QCOMPARE(composer.desktop.shown.size(), std::size_t{1});
  const QString& text = composer.desktop.shown[0].text;
  QCOMPARE(composer.desktop.shown[0].icon, QMessageBox::Warning);
  QVERIFY2(text.contains(QStringLiteral("Install xdg-utils and a PDF viewer")), qPrintable(text));
  QVERIFY(text.contains(QStringLiteral("apt-get install xdg-utils")));
  QCOMPARE(text.count(path), 1);
  QVERIFY(QDir::setCurrent(before));
}

void ComposerTest::solidRegionIsDrawnAsCellsWithBarsOnTop() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(1000, 800);
  window.show();
  // A solid disc of 4 rings of 16 cells, and 8 bars of 500 on a circle through its third ring.
  Compose(window, {"disc", "--D=400", "--nr=4", "--nt=16", "+", "circle", "--D=260", "--n=8", "--A=500",
                   "--material=B500"});
  Click(window, "PrintButton");
  ComposerPicture* picture = window.Picture();
  const QImage image = picture->grab().toImage();
  const std::vector<ComposedFiber>& fibers = picture->Fibers();
  QCOMPARE(fibers.size(), std::size_t{64 + 8});
  QVERIFY(fibers.front().solid);
  QVERIFY(!fibers.back().solid);
  const auto light = [](QColor pixel, QColor material) {
    return pixel != QColor(Qt::white) && pixel.lightness() > material.lightness() + 60 &&
           std::abs(pixel.hslHue() - material.hslHue()) <= 2;
  };
  // The two outer rings (the outermost first): each fiber a dot of its colour, and between a fiber and
  // its neighbour inwards their cells' light fill, where the cells' equal-area discs, wider than the
  // cells are deep, would run together into one mass.
  for (std::size_t i = 0; i < 16; ++i) {
    const Fiber& a = fibers[i].fiber;
    const Fiber& b = fibers[i + 16].fiber;
    QCOMPARE(PixelAt(image, picture->ToPixel(a.coord1, a.coord2)), MaterialColor(0));
    const QColor between =
        PixelAt(image, picture->ToPixel((a.coord1 + b.coord1) / 2, (a.coord2 + b.coord2) / 2));
    QVERIFY2(light(between, MaterialColor(0)),
             qPrintable(QStringLiteral("%1: %2").arg(i).arg(between.name())));
  }
  // The bars on top, each a disc of its area.
  const double radius = std::sqrt(500 / std::numbers::pi) * picture->Scale();
  QVERIFY(radius > 6);
  for (std::size_t i = 64; i < fibers.size(); ++i) {
    const QPointF at = picture->ToPixel(fibers[i].fiber.coord1, fibers[i].fiber.coord2);
    for (const QPointF off : {QPointF(0, 0), QPointF(0.7 * radius, 0), QPointF(0, -0.7 * radius)}) {
      QCOMPARE(PixelAt(image, at + off), MaterialColor(1));
    }
  }
  // Hovering a bar names the bar, the disc's cell beside it names the cell's fiber.
  QCOMPARE(picture->FiberAt(picture->ToPixel(fibers[64].fiber.coord1, fibers[64].fiber.coord2)),
           std::optional<std::size_t>(64));
  QCOMPARE(picture->FiberAt(picture->ToPixel(fibers[0].fiber.coord1, fibers[0].fiber.coord2)),
           std::optional<std::size_t>(0));
}

void ComposerTest::solidRegionsShowTheirMesh() {
  Composer composer;
  ComposerWindow& window = composer.window;
  window.resize(1000, 800);
  window.show();
  // A disc of 4 rings of 8 sectors about the origin; a rectangle of 3 x 2 cells off to the right; a
  // second rectangle, further right, of 2 columns and 300 rows, whose rows lie too close to be drawn.
  Compose(window,
          {"disc", "--D=400", "--nr=4", "--nt=8", "+", "rect", "--a=300", "--b=500", "--n1=3", "--n2=2",
           "--coord1=500", "+", "rect", "--a=300", "--b=500", "--n1=2", "--n2=300", "--coord1=900"});
  Click(window, "PrintButton");
  ComposerPicture* picture = window.Picture();
  QCOMPARE(picture->Fibers().size(), std::size_t{32 + 6 + 600});
  const QImage image = picture->grab().toImage();
  const double scale = picture->Scale();
  QVERIFY2(25 * scale > 10, "a ring is wide enough to sample inside");
  QVERIFY2(500.0 / 300 * scale < 4, "the dense rectangle's rows lie closer than the lines are drawn");

  // The light fill of the one material: white under the colour at the fill's alpha.
  const QColor material = MaterialColor(0);
  const auto fill = [](double white, double channel) { return white + (channel - white) * 40 / 255; };
  const auto isFill = [&](QColor pixel) {
    return std::abs(pixel.red() - fill(255, material.red())) <= 2 &&
           std::abs(pixel.green() - fill(255, material.green())) <= 2 &&
           std::abs(pixel.blue() - fill(255, material.blue())) <= 2;
  };
  // A line: within a pixel of the point, one clearly darker than the fill, of the material's hue.
  const auto isLine = [&](QPointF at) {
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dy = -1; dy <= 1; ++dy) {
        const QColor pixel = image.pixelColor(qRound(at.x()) + dx, qRound(at.y()) + dy);
        if (pixel.lightness() < QColor::fromRgbF(fill(1, material.redF()), fill(1, material.greenF()),
                                                 fill(1, material.blueF()))
                                        .lightness() -
                                    15 &&
            std::abs(pixel.hslHue() - material.hslHue()) <= 4)
          return true;
      }
    }
    return false;
  };
  const auto polar = [picture](double r, double degrees) {
    const double phi = degrees * std::numbers::pi / 180;
    return picture->ToPixel(r * std::cos(phi), r * std::sin(phi));
  };
  // The disc: along a ray a quarter of a sector from its first radial line, the bounds of the rings are
  // lines and the rings between them fill; round the second ring the sectors' bounds are lines.
  for (const double r : {150.0, 100.0, 50.0})
    QVERIFY2(isLine(polar(r, 11.25)), qPrintable(QString::number(r)));
  for (const double r : {175.0, 125.0, 75.0}) {
    const QColor pixel = PixelAt(image, polar(r, 11.25));
    QVERIFY2(isFill(pixel), qPrintable(QStringLiteral("%1: %2").arg(r).arg(pixel.name())));
  }
  for (int k = 0; k < 8; ++k) {
    QVERIFY2(isLine(polar(162.5, 45 * k)), qPrintable(QString::number(k)));
    QVERIFY(isFill(PixelAt(image, polar(162.5, 45 * k + 11.25))));
  }
  // The 3 x 2 rectangle: its inner grid lines at x = 450 and 550 and y = 0, fill between.
  for (const QPointF at : {QPointF(450, 200), QPointF(550, -200), QPointF(400, 0), QPointF(600, 0)})
    QVERIFY2(isLine(picture->ToPixel(at.x(), at.y())),
             qPrintable(QStringLiteral("%1 %2").arg(at.x()).arg(at.y())));
  for (const QPointF at : {QPointF(425, 60), QPointF(525, -60), QPointF(575, 190)})
    QVERIFY(isFill(PixelAt(image, picture->ToPixel(at.x(), at.y()))));
  // The dense rectangle: its middle column line, and beside its dots no row line, only the fill.
  QVERIFY(isLine(picture->ToPixel(900, 100)));
  for (double y = -200; y <= 200; y += 7) {
    const QColor pixel = PixelAt(image, picture->ToPixel(862.5 - 75, y));
    QVERIFY2(isFill(pixel), qPrintable(QStringLiteral("%1: %2").arg(y).arg(pixel.name())));
  }
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ConfigureApplication(app);
  ComposerTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "ComposerTest.moc"
