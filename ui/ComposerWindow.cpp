/*
 * Edits a list of section parts and shows the section composed from them as a picture, a listing
 * and a table of properties. Edits go into parts_, whose signals refresh the list or the form, put
 * the listing out of date and start a timer that composes again for the picture alone. Print
 * composes the listing too, and copying or saving it first passes CurrentListing, which offers a
 * new Print when the text no longer answers the parts. composing_ keeps one composition from
 * starting inside another. Opening or saving a section marks the undo stack clean, which governs
 * the title's mark and the question before parts are discarded.
 */
#include "ui/ComposerWindow.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include "composition/DrawingParts.h"
#include "sections/Profiles.h"
#include "ui/Application.h"
#include "ui/ComposerPicture.h"
#include "ui/Desktop.h"
#include "ui/HelpDocument.h"
#include "ui/Memo.h"
#include "ui/MemoListing.h"
#include "ui/Text.h"

namespace tessaline::ui {
namespace {

constexpr QSize FirstSize{1100, 720};
// The timer is single-shot and every change starts it again, so typing "1200" with less than 300
// ms between the keys composes once, 300 ms after the last key, instead of four times.
constexpr int RedrawDelayMs = 300;
// Also the number of actions the recent menu makes. Up to 9 each entry has a digit of its own as
// its key; a tenth, "&10", would share the key 1 with the first.
constexpr int MaxRecentSections = 8;
// A PNG's longest side: 8192 square is 256 MB at four bytes a pixel.
constexpr int MaxPicturePixels = 8192;

QString RecentKey() {
  return QStringLiteral("composer/recentSections");
}

// Each call makes its own object on the same store, and Qt lets them see one another's changes at
// once. The application name serves as organization and as application, so it must be set before
// the first call and stay the same, or the stored values are not found again.
QSettings ProgramSettings() {
  return QSettings(QCoreApplication::applicationName(), QCoreApplication::applicationName());
}

// A line edit would undo its own typing on Ctrl+Z; the composer's history is one, so the keys go to it.
class UndoKeysToWindow : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Before trying a shortcut Qt sends the focused widget a ShortcutOverride; a widget that accepts
  // it gets the key as ordinary typing. Swallowing the event here, before the line edit sees it,
  // leaves the key to the window's undo and redo actions. Other events pass on untouched.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Ctrl+Shift+Z is named besides the standard keys because which keys count as Redo depends
      // on the platform, while the redo action answers to it everywhere.
      if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
          key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
        // Returning true only keeps the event from the edit; it must also be left ignored, since
        // an accepted one would tell Qt that the widget wants the key and the shortcut would not
        // fire.
        event->ignore();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

// A long composition's progress, as a tab's Print shows it: after progressAfter a modal dialog whose
// Cancel, Escape or close ends the composition with the fibers so far.
class ComposerProgress : public ComposerPacing {
 public:
  ComposerProgress(PrintPacing pacing, QWidget* owner)
      : pacing_(pacing), progress_(pacing, QStringLiteral("正在组合截面 Composing the section…"), owner) {
    sinceLook_.start();
  }

  // Called from within the composition, possibly very often, so the dialog is looked at only once
  // pacing_.slice has passed since the last look; the other calls cost one reading of the clock. A
  // cancel leaves as an exception, which Compose does not catch: it relies on ComposeParts to end
  // with a section marked cancelled.
  void Fibers(std::int64_t done, std::int64_t expected) override {
    if (!sinceLook_.hasExpired(pacing_.slice.count())) return;
    sinceLook_.restart();
    if (progress_.Look(done, expected)) throw PrintCancelled(done);
  }

 private:
  PrintPacing pacing_;
  QElapsedTimer sinceLook_;
  PrintProgress progress_;
};

// The parent owns the button, so the members that keep the pointer never delete it.
QPushButton* Button(const QString& caption, const QString& name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

// The status line after a composition: its failure, else what ABAQUS would misread as a tab's status bar
// tells it, else the count of its fibers.
QString StatusOf(const ComposedSection& section) {
  if (section.failure) return Text(*section.failure);
  if (section.warnings.empty()) return QStringLiteral("%1 根纤维 fibers").arg(section.fibers.size());
  QStringList warnings;
  for (const std::string& warning : section.warnings) warnings << Text(warning);
  return QStringLiteral("警告 Warning: ") + warnings.join(u"; ");
}

// Index 0 is shown as 1. As the number is part of the text, inserting, removing or moving one part
// changes the captions of others, which is why RefreshList writes the whole list anew.
QString PartCaption(const Part& part, int index) {
  return QStringLiteral("%1  %2").arg(index + 1).arg(Text(part.kind->caption));
}

}  // namespace

// The panels and the status label are built before the signals are connected and before
// RefreshList runs, as both the handlers and RefreshList use these widgets unchecked. undoKeys_
// comes first because every field RebuildForm makes installs it.
ComposerWindow::ComposerWindow(Desktop& desktop, QWidget* parent, ComposerOptions options)
    : QMainWindow(parent, Qt::Window), desktop_(desktop), options_(options) {
  setObjectName(QStringLiteral("Composer"));
  setWindowIcon(ProgramIcon());
  undoKeys_ = new UndoKeysToWindow(this);

  auto* split = new QSplitter(Qt::Horizontal, this);
  split->addWidget(BuildPartsPanel());
  split->addWidget(BuildOutputPanel());
  split->setStretchFactor(1, 1);
  setCentralWidget(split);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("ComposerStatus"));
  statusBar()->addWidget(status_, 1);
  BuildMenu();

  redraw_ = new QTimer(this);
  redraw_->setSingleShot(true);
  redraw_->setInterval(RedrawDelayMs);
  connect(redraw_, &QTimer::timeout, this, &ComposerWindow::Redraw);

  connect(&parts_, &ComposerParts::PartInserted, this, [this](int at) { RefreshList(at); });
  // The signal comes when the part is already gone, so row `at` now holds the one that followed
  // it. With the last of three removed, min(2, 1) chooses row 1; with the only part removed,
  // min(0, -1) gives -1, no row.
  connect(&parts_, &ComposerParts::PartRemoved, this,
          [this](int at) { RefreshList(std::min(at, static_cast<int>(parts_.Parts().size()) - 1)); });
  connect(&parts_, &ComposerParts::PartMoved, this, [this](int, int to) { RefreshList(to); });
  connect(&parts_, &ComposerParts::TextChanged, this, &ComposerWindow::ShowText);
  connect(&parts_, &ComposerParts::PartsReplaced, this,
          [this] { RefreshList(parts_.Parts().empty() ? -1 : 0); });
  // The same five signals as above, now for the listing's state. A further signal of parts_ that
  // tells of a change needs a connection in both groups, or the listing would still pass as
  // current.
  connect(&parts_, &ComposerParts::PartsReplaced, this, &ComposerWindow::PartsChanged);
  connect(&parts_, &ComposerParts::PartInserted, this, &ComposerWindow::PartsChanged);
  connect(&parts_, &ComposerParts::PartRemoved, this, &ComposerWindow::PartsChanged);
  connect(&parts_, &ComposerParts::PartMoved, this, &ComposerWindow::PartsChanged);
  connect(&parts_, &ComposerParts::TextChanged, this, &ComposerWindow::PartsChanged);
  // The mark follows the undo stack, not the mere fact of an edit: undoing back to the state last
  // opened or saved takes it away again.
  connect(&parts_.UndoStack(), &QUndoStack::cleanChanged, this,
          [this](bool clean) { setWindowModified(!clean); });

  // Takes effect when there is no stored geometry: restoreGeometry then gets an empty array and
  // returns false. A window without a parent is left where the system places it.
  resize(FirstSize);
  if (!restoreGeometry(ProgramSettings().value(GeometryKey()).toByteArray()) && parent != nullptr) {
    // The first time, over the middle of the main window, within its screen.
    QRect place(QPoint(), FirstSize);
    place.moveCenter(parent->window()->frameGeometry().center());
    if (const QScreen* screen = parent->screen()) {
      const QRect room = screen->availableGeometry();
      // QRect's right() is left + width - 1, hence the + 1. On a screen from 0 to 1919 a wanted
      // left edge of 1050 becomes min(1050, 1920 - 1100) = 820. The max is outermost so that on a
      // screen narrower than the window the left edge, where the menu begins, stays in sight.
      place.moveLeft(std::max(room.left(), std::min(place.left(), room.right() + 1 - place.width())));
      place.moveTop(std::max(room.top(), std::min(place.top(), room.bottom() + 1 - place.height())));
    }
    move(place.topLeft());
  }
  // Besides setting the buttons for no chosen part, this starts the timer, so picture and status
  // line are filled without any edit.
  RefreshList(-1);
  UpdateTitle();
  ShowListingState();
}

// A window closed earlier has stored its geometry in closeEvent already.
ComposerWindow::~ComposerWindow() {
  // Closing the main window ends the program without closing this one.
  if (isVisible()) SaveGeometry();
}

QString ComposerWindow::GeometryKey() {
  return QStringLiteral("composer/geometry");
}

void ComposerWindow::BuildMenu() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("文件 &File"));
  QAction* open = file->addAction(QStringLiteral("打开截面… &Open…"), this, &ComposerWindow::OpenSectionAs);
  open->setShortcut(QKeySequence::Open);
  recent_ = file->addMenu(QStringLiteral("最近的截面 &Recent sections"));
  file->addAction(QStringLiteral("导入 DXF… &Import DXF…"), this, &ComposerWindow::ImportDrawingAs);
  recent_->setObjectName(QStringLiteral("RecentMenu"));
  FillRecentMenu();
  QAction* saveSection =
      file->addAction(QStringLiteral("保存截面… Save &section…"), this, &ComposerWindow::SaveSectionAs);
  // Ctrl+S belongs to the listing below, so the section file takes the key with Shift.
  saveSection->setShortcut(QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S));
  file->addSeparator();
  QAction* save =
      file->addAction(QStringLiteral("保存清单… Save &listing…"), this, &ComposerWindow::SaveListingAs);
  save->setShortcut(QKeySequence::Save);
  file->addAction(QStringLiteral("保存图片… Save &picture…"), this, &ComposerWindow::SavePictureAs);
  file->addSeparator();
  QAction* close = file->addAction(QStringLiteral("关闭 &Close"), this, &QWidget::close);
  close->setShortcut(QKeySequence::Close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("编辑 &Edit"));
  // Actions made by the stack enable themselves as there is something to undo or redo, and add the
  // step's own text to this prefix, such as the "Open" with a file name that OpenSection gives.
  undo_ = parts_.UndoStack().createUndoAction(this, QStringLiteral("撤销 Undo"));
  undo_->setObjectName(QStringLiteral("Undo"));
  undo_->setShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_Z));
  redo_ = parts_.UndoStack().createRedoAction(this, QStringLiteral("重做 Redo"));
  redo_->setObjectName(QStringLiteral("Redo"));
  // A key added here must also be let through by UndoKeysToWindow, or a focused field may keep it
  // for itself.
  redo_->setShortcuts({QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z),
                       QKeySequence(Qt::ControlModifier | Qt::Key_Y)});
  edit->addAction(undo_);
  edit->addAction(redo_);

  QMenu* help = menuBar()->addMenu(QStringLiteral("帮助 &Help"));
  QAction* document = help->addAction(QStringLiteral("帮助文档 &Help Document"), this,
                                      [this] { OpenHelpDocument(desktop_, this); });
  document->setObjectName(QStringLiteral("HelpDocument"));
  document->setShortcut(Qt::Key_F1);
}

QWidget* ComposerWindow::BuildPartsPanel() {
  auto* panel = new QWidget(this);
  auto* column = new QVBoxLayout(panel);

  auto* adding = new QHBoxLayout;
  kinds_ = new QComboBox(panel);
  kinds_->setObjectName(QStringLiteral("KindBox"));
  // Items stand in the order of SectionKinds(), since the Add button uses the box's index directly
  // as an index into it. Sorting or filtering the box would add the wrong kind.
  for (const SectionKind& kind : SectionKinds()) kinds_->addItem(Text(kind.caption), Text(kind.name));
  add_ = Button(QStringLiteral("添加 Add"), QStringLiteral("AddButton"), panel);
  addProfile_ = Button(QStringLiteral("型钢… Add profile…"), QStringLiteral("AddProfileButton"), panel);
  adding->addWidget(kinds_, 1);
  adding->addWidget(add_);
  adding->addWidget(addProfile_);
  column->addLayout(adding);

  list_ = new QListWidget(panel);
  list_->setObjectName(QStringLiteral("PartList"));
  column->addWidget(list_, 1);

  auto* editing = new QHBoxLayout;
  remove_ = Button(QStringLiteral("删除 Remove"), QStringLiteral("RemoveButton"), panel);
  duplicate_ = Button(QStringLiteral("重复 Duplicate"), QStringLiteral("DuplicateButton"), panel);
  up_ = Button(QStringLiteral("上移 Up"), QStringLiteral("UpButton"), panel);
  down_ = Button(QStringLiteral("下移 Down"), QStringLiteral("DownButton"), panel);
  for (QPushButton* button : {remove_, duplicate_, up_, down_}) editing->addWidget(button);
  column->addLayout(editing);

  auto* fields = new QGroupBox(QStringLiteral("部分参数 Part Fields"), panel);
  auto* fieldsColumn = new QVBoxLayout(fields);
  auto* scroll = new QScrollArea(fields);
  scroll->setWidgetResizable(true);
  // Tab goes through the fields themselves, not through the area around them.
  scroll->setFocusPolicy(Qt::NoFocus);
  form_ = new QWidget(scroll);
  form_->setObjectName(QStringLiteral("PartForm"));
  formLayout_ = new QFormLayout(form_);
  // The form has its layout before the area takes it, as QScrollArea requires; the rows
  // RebuildForm adds later resize it because the area's widget is resizable.
  scroll->setWidget(form_);
  fieldsColumn->addWidget(scroll);
  column->addWidget(fields, 2);

  connect(add_, &QPushButton::clicked, this, [this] {
    // A combo box chooses its first item as soon as it has one, so the index is not -1 while there
    // is at least one kind.
    const SectionKind& kind = SectionKinds()[static_cast<std::size_t>(kinds_->currentIndex())];
    // After the chosen part, or at the end when none is chosen.
    const int current = CurrentPart();
    parts_.Add(kind, current >= 0 ? current + 1 : static_cast<int>(parts_.Parts().size()));
  });
  connect(addProfile_, &QPushButton::clicked, this, &ComposerWindow::ChooseProfile);
  // These four pass the current row on without a check. UpdateButtons keeps the preconditions by
  // disabling Remove and Duplicate without a chosen part, Up on the first and Down on the last.
  connect(remove_, &QPushButton::clicked, this, [this] { parts_.Remove(CurrentPart()); });
  connect(duplicate_, &QPushButton::clicked, this, [this] { parts_.Duplicate(CurrentPart()); });
  connect(up_, &QPushButton::clicked, this, [this] { parts_.Move(CurrentPart(), CurrentPart() - 1); });
  connect(down_, &QPushButton::clicked, this, [this] { parts_.Move(CurrentPart(), CurrentPart() + 1); });
  // Runs when the user or SetCurrentPart changes the row. RefreshList blocks the list's signals
  // and does these two steps itself.
  connect(list_, &QListWidget::currentRowChanged, this, [this] {
    RebuildForm();
    UpdateButtons();
  });
  return panel;
}

QWidget* ComposerWindow::BuildOutputPanel() {
  auto* split = new QSplitter(Qt::Vertical, this);
  picture_ = new ComposerPicture(split);
  picture_->setObjectName(QStringLiteral("ComposerPicture"));
  split->addWidget(picture_);

  auto* lower = new QWidget(split);
  auto* column = new QVBoxLayout(lower);
  stale_ = new QLabel(lower);
  stale_->setObjectName(QStringLiteral("ListingState"));
  stale_->setWordWrap(true);
  stale_->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; color: #5a4500; padding: 3px; }"));
  column->addWidget(stale_);
  auto* pages = new QTabWidget(lower);
  listingView_ = new Memo(pages);
  listingView_->setObjectName(QStringLiteral("ListingView"));
  listingView_->setReadOnly(true);
  // The undo history would keep a second copy of every line.
  listingView_->setUndoRedoEnabled(false);
  listingView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  listingView_->setFont(MemoFont());
  pages->addTab(listingView_, QStringLiteral("纤维清单 Listing"));
  propertiesView_ = new QPlainTextEdit(pages);
  propertiesView_->setObjectName(QStringLiteral("PropertiesView"));
  propertiesView_->setReadOnly(true);
  propertiesView_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The table's columns line up only in a face of one width.
  propertiesView_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  pages->addTab(propertiesView_, QStringLiteral("截面特性 Properties"));
  column->addWidget(pages, 1);
  auto* buttons = new QHBoxLayout;
  print_ = Button(QStringLiteral("输出 Print"), QStringLiteral("PrintButton"), lower);
  copy_ = Button(QStringLiteral("复制 Copy"), QStringLiteral("CopyButton"), lower);
  save_ = Button(QStringLiteral("保存清单… Save listing…"), QStringLiteral("SaveButton"), lower);
  savePicture_ =
      Button(QStringLiteral("保存图片… Save picture…"), QStringLiteral("SavePictureButton"), lower);
  auto* fit = Button(QStringLiteral("适合窗口 Fit to view"), QStringLiteral("FitButton"), lower);
  for (QPushButton* button : {print_, copy_, save_, savePicture_, fit}) buttons->addWidget(button);
  connect(fit, &QPushButton::clicked, picture_, &ComposerPicture::FitToView);
  buttons->addStretch(1);
  column->addLayout(buttons);
  split->addWidget(lower);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  // At the first size the listing shows a dozen lines below a picture of some 330 pixels.
  split->setSizes({FirstSize.height() / 2, FirstSize.height() / 2});

  // Copy and Save stay enabled even without a listing: CurrentListing then says why there is none,
  // or offers to print first. Only the picture can be saved without that check.
  connect(print_, &QPushButton::clicked, this, &ComposerWindow::Print);
  connect(copy_, &QPushButton::clicked, this, &ComposerWindow::Copy);
  connect(save_, &QPushButton::clicked, this, &ComposerWindow::SaveListingAs);
  connect(savePicture_, &QPushButton::clicked, this, &ComposerWindow::SavePictureAs);
  return split;
}

// The list's row is the one record of which part is chosen; -1 means none, and callers must test
// for it before they index the parts.
int ComposerWindow::CurrentPart() const {
  return list_->currentRow();
}

// When the row differs, the form is rebuilt before this returns, so edits_ then holds the fields
// of part `index`. SelectPoint and ShowText depend on that. An unchanged row rebuilds nothing.
void ComposerWindow::SetCurrentPart(int index) {
  list_->setCurrentRow(index);
}

void ComposerWindow::RefreshList(int current) {
  {
    // Clearing, adding and choosing would each report a new row and rebuild the form against a
    // half-filled list. The signals stay blocked to the end of this block.
    const QSignalBlocker quiet(list_);
    list_->clear();
    const std::vector<Part>& parts = parts_.Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) list_->addItem(PartCaption(parts[i], static_cast<int>(i)));
    list_->setCurrentRow(current);
  }
  // Called even if the row number is the same as before, for another part may now stand in that
  // row and the form would otherwise go on showing the old one.
  RebuildForm();
  UpdateButtons();
  redraw_->start();
}

void ComposerWindow::RebuildForm() {
  while (formLayout_->rowCount() > 0) formLayout_->removeRow(0);
  // removeRow deleted the line edits, so these pointers are dangling and must go before anything
  // can use them.
  edits_.clear();
  // Remembers whose fields the edits show, for the handler of typing and for ShowText to compare
  // with; -1 while the form is empty.
  formPart_ = CurrentPart();
  if (formPart_ < 0) return;
  const Part& part = parts_.Parts()[static_cast<std::size_t>(formPart_)];
  for (std::size_t f = 0; f < part.kind->fields.size(); ++f) {
    const SectionField& field = part.kind->fields[f];
    auto* edit = new QLineEdit(Text(ShownText(part, f)), form_);
    edit->setObjectName(QStringLiteral("Field_%1").arg(Text(field.symbol)));
    edit->installEventFilter(undoKeys_);
    // A placeholder shows only while the field is empty: the first part gives the default there,
    // later ones say that the start runs on. It depends on the part's position, and a move
    // rebuilds the form, so it stays right.
    if (field.symbol == "start") {
      edit->setPlaceholderText(formPart_ == 0 ? Text(field.defaultText) : QStringLiteral("接续 runs on"));
    }
    const int index = static_cast<int>(f);
    // textEdited, unlike textChanged, is sent for the user's typing only. Text that ShowText or an
    // undo puts into the edit therefore does not come back to parts_ as another change.
    connect(edit, &QLineEdit::textEdited, this,
            [this, index](const QString& text) { parts_.SetText(formPart_, index, text.toStdString()); });
    formLayout_->addRow(Text(field.chinese) + QStringLiteral("  ") + Text(field.english).trimmed(), edit);
    // Made after the window, a field would come last in the Tab order: it follows the part buttons.
    QWidget::setTabOrder(edits_.empty() ? static_cast<QWidget*>(down_) : edits_.back(), edit);
    // edits_[f] is the edit of field f; ShowText and SelectPoint index it by the field's number,
    // so no field may be skipped in this loop.
    edits_.push_back(edit);
  }
}

void ComposerWindow::ShowText(int part, int field) {
  redraw_->start();
  // An undo or redo can change a part other than the one shown. Choosing that part rebuilds the
  // form from the changed text, so nothing is left to set.
  if (part != formPart_) {
    SetCurrentPart(part);
    return;
  }
  QLineEdit* edit = edits_[static_cast<std::size_t>(field)];
  const QString text =
      Text(ShownText(parts_.Parts()[static_cast<std::size_t>(part)], static_cast<std::size_t>(field)));
  // While typing the edit already shows it, and its cursor stays where it is.
  if (edit->text() != text) edit->setText(text);
}

void ComposerWindow::UpdateButtons() {
  const int current = CurrentPart();
  const int count = static_cast<int>(parts_.Parts().size());
  remove_->setEnabled(current >= 0);
  duplicate_->setEnabled(current >= 0);
  up_->setEnabled(current > 0);
  // With three parts and the last chosen, 2 + 1 < 3 is false and Down is off; with no part chosen
  // the first test already fails.
  down_->setEnabled(current >= 0 && current + 1 < count);
}

// nullopt means out of memory and nothing else. A bad field or a cancel comes back inside the
// section, in its failure, which callers must look at themselves.
std::optional<ComposedSection> ComposerWindow::Compose(ComposerOutput output) {
  // The parts may not change while the window answers, but a copy is certain.
  const std::vector<Part> parts = parts_.Parts();
  // While this is set, a timer that fires puts Redraw off and a click on Print does nothing, so
  // events handled during a long composition cannot start a second one.
  composing_ = true;
  std::optional<ComposedSection> section;
  try {
    // Lives only in the try block, so the progress is over, on success and on failure alike,
    // before composing_ falls and callers show any message.
    ComposerProgress progress(options_.pacing, this);
    section = ComposeParts(parts, SystemDecimalSymbol(), options_.maxFibers, output, &progress);
  } catch (const std::bad_alloc&) {
    section.reset();
  }
  composing_ = false;
  return section;
}

void ComposerWindow::Redraw() {
  if (composing_) {
    // Put off, not dropped: the change that started the timer still has to be drawn, so it is
    // tried again after another delay until the running composition is over.
    redraw_->start();
    return;
  }
  std::optional<ComposedSection> section = Compose(ComposerOutput::FibersOnly);
  if (!section) {
    picture_->SetFibers({}, {}, {});
    status_->setText(QStringLiteral("内存不足 Out of memory."));
    return;
  }
  // Comes before the moves below, because the status counts section->fibers and they would be
  // gone. A failed section is still drawn with the fibers it has; its failure stands only in the
  // status line, where Print would show a message.
  status_->setText(StatusOf(*section));
  picture_->SetFibers(std::move(section->fibers), std::move(section->materials),
                      std::move(section->references), std::move(section->outlines));
}

void ComposerWindow::Print() {
  if (composing_) return;
  // Print draws the picture from its own composition, so a waiting redraw would only compose the
  // same parts again.
  redraw_->stop();
  std::optional<std::string> failure;
  std::optional<FailedPointText> failedPoint;
  bool cancelled = false;
  QString table;
  // The old listing goes first, in text and in view, so that nothing of it is left to be taken for
  // the new one if the composition fails.
  listing_.clear();
  listingView_->clear();
  std::optional<ComposedSection> section = Compose(ComposerOutput::ListingAndFibers);
  try {
    // Turns Compose's empty result back into the exception, so that memory running out here, while
    // the table or the view is filled, meets the same handler as memory running out in the
    // composition.
    if (!section) throw std::bad_alloc();
    for (const std::string& row : PropertiesTable(section->properties)) table += Text(row) + u'\n';
    // Status and fiber count are read from the section before its failure and fibers are moved out
    // of it.
    status_->setText(StatusOf(*section));
    listing_ = std::move(section->listing);
    failure = std::move(section->failure);
    cancelled = section->cancelled;
    failedPoint = section->failedPoint;
    const std::int64_t fibers = static_cast<std::int64_t>(section->fibers.size());
    picture_->SetFibers(std::move(section->fibers), std::move(section->materials),
                        std::move(section->references), std::move(section->outlines));
    // listing_ keeps the exact text for Copy and Save, while the view gets it in blocks of lines
    // sized by the number of fibers.
    listingView_->AppendLines(listing_, LinesPerBlockFor(fibers));
  } catch (const std::bad_alloc&) {
    listing_.clear();
    listingView_->clear();
    picture_->SetFibers({}, {}, {});
    failure = "内存不足 Out of memory.";
  }
  propertiesView_->setPlainText(table);
  // After a failure or a cancel the partial text may stay in view but does not count as current.
  // With printed_ set and changedSincePrint_ cleared, ShowListingState then calls it incomplete,
  // not out of date. Without parts it is not current either, so that Copy and Save say there is
  // nothing to list.
  listingCurrent_ = !failure && !parts_.Parts().empty();
  printed_ = true;
  changedSincePrint_ = false;
  ShowListingState();
  // A Cancel is told as a tab tells it, a warning.
  if (failure) ShowMessage(Text(*failure), cancelled ? QMessageBox::Warning : QMessageBox::Critical);
  // Last, once the message is closed, so that the focus set on the faulty field is not taken by
  // the message box.
  if (failedPoint) SelectPoint(*failedPoint);
}

void ComposerWindow::SelectPoint(const FailedPointText& point) {
  // The point was found in a copy of the parts, so part and field are checked against what the
  // window holds now before they are used as indices.
  if (point.part >= parts_.Parts().size()) return;
  SetCurrentPart(static_cast<int>(point.part));
  if (point.field >= edits_.size()) return;
  // The edit counts UTF-16 units, the text bytes.
  const std::string& text = parts_.Parts()[point.part].texts[point.field];
  QLineEdit* edit = edits_[point.field];
  // The text before the point is decoded and its length taken. In "é,3" the 3 begins at byte 3, as
  // é takes two bytes, but the decoded "é," has two units, so the selection begins at 2. The
  // length is converted in the same way.
  const qsizetype begin = QString::fromUtf8(text.data(), static_cast<qsizetype>(point.begin)).size();
  const qsizetype length =
      QString::fromUtf8(text.data() + point.begin, static_cast<qsizetype>(point.length)).size();
  edit->setFocus();
  edit->setSelection(static_cast<int>(begin), static_cast<int>(length));
}

// listing_ is read only after CurrentListing has returned, since that may print and so replace the
// text.
void ComposerWindow::Copy() {
  if (!CurrentListing(QStringLiteral("复制"), QStringLiteral("copy it"))) return;
  QGuiApplication::clipboard()->setText(Text(listing_));
}

// Any change counts, even one that is undone right away: the parts are not compared with those
// printed, so only a new Print makes the listing current again.
void ComposerWindow::PartsChanged() {
  changedSincePrint_ = true;
  listingCurrent_ = false;
  ShowListingState();
}

void ComposerWindow::ShowListingState() {
  // Nothing is said before the first Print or without parts, as there is then no listing that
  // could mislead.
  if (listingCurrent_ || !printed_ || parts_.Parts().empty()) {
    stale_->hide();
    return;
  }
  stale_->setText(
      changedSincePrint_
          ? QStringLiteral("清单已过期：各部分在上次输出后已更改，请重新输出。 The listing is out of "
                           "date: the parts have changed since the last Print. Print again.")
          : QStringLiteral("清单不完整：上次输出没有完成。 The listing is incomplete: the last Print "
                           "did not finish."));
  stale_->show();
}

// True means that listing_ answers the parts as they are now, and every way of handing the listing
// out goes through here. The two texts complete the question, for example "Print first, then copy
// it?". Without parts there is nothing to print, so that case only tells and never asks.
bool ComposerWindow::CurrentListing(const QString& chinese, const QString& english) {
  if (listingCurrent_) return true;
  if (parts_.Parts().empty()) {
    ShowMessage(QStringLiteral("没有部分，也就没有清单。请先添加部分。\nThere are no parts, so there is no "
                               "listing. Add a part first."),
                QMessageBox::Information);
    return false;
  }
  QString why;
  if (!printed_) {
    why = QStringLiteral(
        "还没有清单：各部分尚未输出。\nThere is no listing yet: the parts have not been printed.");
  } else if (changedSincePrint_) {
    why = QStringLiteral(
        "清单已过期：各部分在上次输出后已更改。\nThe listing is out of date: the parts have "
        "changed since the last Print.");
  } else {
    why = QStringLiteral(
        "清单不完整：上次输出没有完成。\nThe listing is incomplete: the last Print did not "
        "finish.");
  }
  QMessageBox question(
      QMessageBox::Question, ApplicationTitle,
      why + QStringLiteral("\n\n先输出再%1吗？\nPrint first, then %2?").arg(chinese, english),
      QMessageBox::Cancel, this);
  QPushButton* print = question.addButton(QStringLiteral("输出 Print"), QMessageBox::AcceptRole);
  print->setObjectName(QStringLiteral("PrintFirstButton"));
  question.setDefaultButton(print);
  question.setEscapeButton(QMessageBox::Cancel);
  desktop_.Show(question);
  if (question.clickedButton() != print) return false;
  Print();
  // Not simply true, because the Print just asked for may have failed or been cancelled.
  return listingCurrent_;
}

void ComposerWindow::SaveListingAs() {
  // Asked before the file dialog, so that nobody chooses a name for a listing that cannot be had.
  // SaveListing asks again for those who call it directly; here that passes at once.
  if (!CurrentListing(QStringLiteral("保存"), QStringLiteral("save it"))) return;
  QFileDialog dialog(this, QStringLiteral("保存清单 Save listing"), QString(),
                     QStringLiteral("ABAQUS 输入 ABAQUS input (*.inp);;所有文件 All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("inp"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  SaveListing(dialog.selectedFiles().constFirst());
}

bool ComposerWindow::SaveListing(const QString& path) {
  if (!CurrentListing(QStringLiteral("保存"), QStringLiteral("save it"))) return false;
  // Wraps the bytes of listing_ without copying them, so listing_ must not change until the file
  // is written; SaveFile writes before it shows any message.
  return SaveFile(path, QByteArray::fromRawData(listing_.data(), static_cast<qsizetype>(listing_.size())));
}

void ComposerWindow::SavePictureAs() {
  QFileDialog dialog(this, QStringLiteral("保存图片 Save picture"), QString(),
                     QStringLiteral("SVG (*.svg);;PNG (*.png)"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("svg"));
  // The default suffix follows the chosen filter, so a name typed without one, such as "plan",
  // becomes plan.png under PNG and plan.svg under SVG.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    dialog.setDefaultSuffix(filter.startsWith(QStringLiteral("PNG")) ? QStringLiteral("png")
                                                                     : QStringLiteral("svg"));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().constFirst();
  // The path's ending decides the format, not the filter: whatever does not end in .svg is written
  // as PNG. Only that is asked for a size, as an SVG can be scaled afterwards.
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    SavePicture(path);
    return;
  }
  const std::optional<QSize> size = AskPictureSize(this, picture_->size());
  if (size) SavePicture(path, *size);
}

std::optional<QSize> AskPictureSize(QWidget* parent, QSize initial) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("PictureSizeDialog"));
  dialog.setWindowTitle(QStringLiteral("图片大小 Picture size"));
  auto* form = new QFormLayout(&dialog);
  const auto pixels = [&dialog](int value, const QString& name) {
    auto* box = new QSpinBox(&dialog);
    box->setObjectName(name);
    // The range comes before the value: a new spin box ends at 99 and would cut a width of 480
    // down to that. A widget larger than the limit starts at 8192.
    box->setRange(16, MaxPicturePixels);
    box->setSuffix(QStringLiteral(" px"));
    box->setValue(value);
    return box;
  };
  QSpinBox* width = pixels(initial.width(), QStringLiteral("PictureWidth"));
  QSpinBox* height = pixels(initial.height(), QStringLiteral("PictureHeight"));
  form->addRow(QStringLiteral("宽 Width"), width);
  form->addRow(QStringLiteral("高 Height"), height);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QSize(width->value(), height->value());
}

// The picture is drawn into memory first and the file written only at the end, so a drawing that
// fails leaves an existing file alone. An empty size stands for the widget's own.
bool ComposerWindow::SavePicture(const QString& path, QSize size) {
  if (size.isEmpty()) size = picture_->size();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // With the view box equal to the size, one unit of the drawing is one pixel, as Paint expects.
    svg.setViewBox(QRect(QPoint(), size));
    svg.setTitle(QStringLiteral("组合截面 Composite Section — ") + ApplicationTitle);
    // Declared after the generator, the painter is destroyed first, which ends the drawing while
    // the generator still exists; both are gone before `bytes` is written out.
    QPainter painter(&svg);
    // A painter on another device starts with that device's font, so the widget's is set to give
    // the labels the size they have on screen.
    painter.setFont(picture_->font());
    picture_->Paint(painter, size);
  } else {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
      ShowMessage(
          QStringLiteral("内存不足，无法绘制 %1×%2 的图片 Out of memory for a picture of %1×%2 pixels.")
              .arg(size.width())
              .arg(size.height()));
      return false;
    }
    {
      // In a block of its own so that the painter has finished with the image before it is
      // encoded.
      QPainter painter(&image);
      painter.setFont(picture_->font());
      picture_->Paint(painter, size);
    }
    image.save(&buffer, "PNG");
  }
  return SaveFile(path, bytes);
}

namespace {

QString SectionFileFilter() {
  return QStringLiteral("截面文件 Section files (*.csv);;所有文件 All files (*)");
}

}  // namespace

void ComposerWindow::OpenSectionAs() {
  // Asked before a file is chosen. OpenSection does not ask, so whoever calls it has to do so
  // first, as the recent menu does.
  if (!MayDiscardParts()) return;
  QFileDialog dialog(this, QStringLiteral("打开截面 Open section"), QString(), SectionFileFilter());
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  OpenSection(dialog.selectedFiles().constFirst());
}

// The parts at hand stay untouched until the file is read and its first section found without
// error; every return of false leaves them, the path and the undo history as they were.
bool ComposerWindow::OpenSection(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(QStringLiteral("无法打开“%1” Could not open \"%1\": %2").arg(path, file.errorString()));
    return false;
  }
  const QByteArray bytes = file.readAll();
  std::vector<SectionSet> sets;
  try {
    sets = ReadSectionFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const SectionFileError& error) {
    ShowMessage(
        QStringLiteral("“%1” 第 %2 行 row %2: %3").arg(path).arg(error.Row()).arg(Text(error.what())));
    return false;
  }
  if (sets.empty()) {
    ShowMessage(QStringLiteral("“%1”中没有截面 \"%1\" holds no section.").arg(path));
    return false;
  }
  // Only the first section is opened, so only its error refuses the file; errors in later ones do
  // not matter here.
  const SectionSet& first = sets.front();
  if (first.error) {
    ShowMessage(QStringLiteral("“%1” 第 %2 行 row %2: %3")
                    .arg(path)
                    .arg(first.error->Row())
                    .arg(Text(first.error->what())));
    return false;
  }
  std::vector<Part> parts = first.parts;
  const QString name = QFileInfo(path).fileName();
  parts_.Replace(std::move(parts), QStringLiteral("打开 Open %1").arg(name));
  // After Replace, so that the section as opened is the clean state and not the parts before it.
  parts_.UndoStack().setClean();
  SetSectionPath(path);
  // Replacing the parts started the timer. It is stopped and the section drawn at once, for a
  // redraw 300 ms later would write its own status over the note set below.
  redraw_->stop();
  Redraw();
  if (sets.size() > 1) {
    status_->setText(QStringLiteral("“%1”有 %2 个截面，已打开第一个“%3” \"%1\" holds %2 sections; opened the "
                                    "first, \"%3\".")
                         .arg(name)
                         .arg(sets.size())
                         .arg(Text(first.name)));
  }
  return true;
}

void ComposerWindow::ChooseProfile() {
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("ProfileDialog"));
  dialog.setWindowTitle(QStringLiteral("型钢 Add profile"));
  auto* column = new QVBoxLayout(&dialog);
  auto* filter = new QLineEdit(&dialog);
  filter->setObjectName(QStringLiteral("ProfileFilter"));
  filter->setPlaceholderText(QStringLiteral("HE 300 B, IPE, SHS-HF 200…"));
  auto* list = new QListWidget(&dialog);
  list->setObjectName(QStringLiteral("ProfileList"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  column->addWidget(filter);
  column->addWidget(list, 1);
  column->addWidget(buttons);
  // Refills the list at each change of the filter and chooses the first match, so Enter takes it;
  // with no match OK is off, as there would be nothing to add.
  const auto fill = [list, buttons](const QString& text) {
    list->clear();
    for (const ProfileRow* row : ProfilesHolding(text.toStdString())) list->addItem(Text(row->designation));
    if (list->count() > 0) list->setCurrentRow(0);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(list->count() > 0);
  };
  // Called once by hand, since the edit sends no change for the empty text it starts with.
  fill(QString());
  connect(filter, &QLineEdit::textChanged, &dialog, fill);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  if (dialog.exec() != QDialog::Accepted || list->currentItem() == nullptr) return;
  AddProfile(list->currentItem()->text());
}

bool ComposerWindow::AddProfile(const QString& name) {
  const ProfileRow* row = FindProfile(name.toStdString());
  if (row == nullptr) return false;
  // The same place as the Add button's: after the chosen part, else at the end. A name that is not
  // found changes nothing.
  const int current = CurrentPart();
  parts_.AddProfile(*row, current >= 0 ? current + 1 : static_cast<int>(parts_.Parts().size()));
  return true;
}

void ComposerWindow::ImportDrawingAs() {
  QFileDialog dialog(this, QStringLiteral("导入 DXF Import DXF"), QString(),
                     QStringLiteral("DXF 图纸 DXF drawings (*.dxf);;所有文件 All files (*)"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  bool given = false;
  const QString layers = QInputDialog::getText(
      this, QStringLiteral("钢筋图层 Layers of bars"),
      QStringLiteral("圆为钢筋的图层（以逗号分隔） Layers whose circles are bars (comma-separated):"),
      QLineEdit::Normal, QStringLiteral("Bars"), &given);
  // Only Cancel stops the import. An empty answer is valid and names no layer of bars.
  if (!given) return;
  QStringList barLayers;
  for (const QString& layer : layers.split(QLatin1Char(','), Qt::SkipEmptyParts))
    barLayers << layer.trimmed();
  ImportDrawing(dialog.selectedFiles().constFirst(), barLayers);
}

// Adds to the parts instead of replacing them, so unsaved work is not asked about. The undo stack
// is not marked clean and the section's path stays, for the result is in no section file yet.
bool ComposerWindow::ImportDrawing(const QString& path, const QStringList& barLayers) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(QStringLiteral("无法打开“%1” Could not open \"%1\": %2").arg(path, file.errorString()));
    return false;
  }
  const QByteArray bytes = file.readAll();
  DrawingOptions options;
  for (const QString& layer : barLayers) options.barLayers.push_back(layer.toStdString());
  DrawingParts drawing;
  try {
    drawing = PartsOfDrawing(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                             options, SystemDecimalSymbol());
  } catch (const DxfError& error) {
    ShowMessage(QStringLiteral("“%1”: %2").arg(path, Text(error.what())));
    return false;
  }
  std::vector<Part> parts = parts_.Parts();
  // The index the first imported part will have: with 3 parts before, it is 3.
  const int first = static_cast<int>(parts.size());
  for (Part& part : drawing.parts) parts.push_back(std::move(part));
  parts_.Replace(std::move(parts), QStringLiteral("导入 Import %1").arg(QFileInfo(path).fileName()));
  // Replace made the list choose its first row, so the first imported part is chosen only
  // afterwards.
  SetCurrentPart(first);
  QStringList notes;
  for (const std::string& note : drawing.notes) notes << Text(note);
  status_->setText(notes.join(QStringLiteral("; ")));
  return true;
}

// False for a cancelled dialog as for a failed save; MayDiscardParts takes both as a reason to
// keep the parts.
bool ComposerWindow::SaveSectionAs() {
  QFileDialog dialog(this, QStringLiteral("保存截面 Save section"), QString(), SectionFileFilter());
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  if (!sectionPath_.isEmpty()) dialog.selectFile(sectionPath_);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  return SaveSection(dialog.selectedFiles().constFirst());
}

bool ComposerWindow::SaveSection(const QString& path) {
  if (parts_.Parts().empty()) {
    ShowMessage(QStringLiteral("没有可保存的部分 There are no parts to save."));
    return false;
  }
  // A set needs a name; a file named ".csv" has no base name to give it.
  QString name = QFileInfo(path).completeBaseName();
  if (name.isEmpty()) name = QStringLiteral("section");
  const SectionSet set = SectionSetOf(parts_.Parts(), name.toStdString());
  const std::string text = WriteSectionFile(std::span(&set, 1));
  if (!SaveFile(path, QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()))))
    return false;
  // Reached only when the file is written, so after a failed save the parts still count as
  // changed.
  parts_.UndoStack().setClean();
  SetSectionPath(path);
  return true;
}

QStringList ComposerWindow::RecentSections() {
  return ProgramSettings().value(RecentKey()).toStringList();
}

// Paths are compared in absolute form, so one file is not listed twice. Opening the third entry
// again moves it to the front; a ninth file pushes the oldest out. The list is stored before the
// menu is filled, because the menu reads it from the settings.
void ComposerWindow::SetSectionPath(const QString& path) {
  sectionPath_ = QFileInfo(path).absoluteFilePath();
  QStringList recent = RecentSections();
  recent.removeAll(sectionPath_);
  recent.prepend(sectionPath_);
  while (recent.size() > MaxRecentSections) recent.removeLast();
  ProgramSettings().setValue(RecentKey(), recent);
  FillRecentMenu();
  UpdateTitle();
}

void ComposerWindow::FillRecentMenu() {
  // The same actions, renamed: one of them may be what called for this.
  while (recent_->actions().size() < MaxRecentSections) {
    QAction* open = recent_->addAction(QString());
    // The action looks up its path when it is chosen, as later calls give the same action another
    // file. It takes a copy first, because OpenSection refills the menu and with it this action's
    // data.
    connect(open, &QAction::triggered, this, [this, open] {
      const QString path = open->data().toString();
      if (!MayDiscardParts()) return;
      // A file that is there but could not be opened keeps its entry; only one that no longer
      // exists is taken out.
      if (OpenSection(path) || QFileInfo::exists(path)) return;
      // Gone: it leaves the list.
      QStringList kept = RecentSections();
      kept.removeAll(path);
      ProgramSettings().setValue(RecentKey(), kept);
      FillRecentMenu();
    });
  }
  const QStringList recent = RecentSections();
  const QList<QAction*> actions = recent_->actions();
  for (qsizetype i = 0; i < actions.size(); ++i) {
    QAction* open = actions[i];
    open->setVisible(i < recent.size());
    if (i >= recent.size()) continue;
    // "&1 column.csv": each takes its digit as its key.
    open->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(recent[i]).fileName()));
    open->setData(recent[i]);
    // The entry's text is the bare file name, so the full path is what tells two files of the same
    // name apart.
    open->setToolTip(recent[i]);
    open->setStatusTip(recent[i]);
  }
  recent_->setEnabled(!recent.isEmpty());
}

void ComposerWindow::UpdateTitle() {
  QString name =
      sectionPath_.isEmpty() ? QStringLiteral("未命名 Untitled") : QFileInfo(sectionPath_).fileName();
  // "[*]" is the title's place for the modified mark; a file name's own is doubled to be shown as it is.
  name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(name + QStringLiteral("[*] — 组合截面 Composite Section — ") + ApplicationTitle);
}

// True lets the caller go on and drop the parts. Only Discard, or a save that succeeded, gives
// that after the question; Escape counts as Cancel.
bool ComposerWindow::MayDiscardParts() {
  // Nothing to lose: as opened or saved, or no parts at all.
  if (parts_.UndoStack().isClean() || parts_.Parts().empty()) return true;
  const QString name =
      sectionPath_.isEmpty() ? QStringLiteral("未命名 Untitled") : QFileInfo(sectionPath_).fileName();
  QMessageBox question(
      QMessageBox::Warning, ApplicationTitle,
      QStringLiteral("“%1”的各部分已更改，要保存吗？\nThe parts of \"%1\" have changed. Save "
                     "them?")
          .arg(name),
      QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
  question.setDefaultButton(QMessageBox::Save);
  question.setEscapeButton(QMessageBox::Cancel);
  desktop_.Show(question);
  switch (question.standardButton(question.clickedButton())) {
    case QMessageBox::Save:
      // A section without a file has to be given one. If that is cancelled, or the writing fails,
      // the answer is false and the parts stay.
      return sectionPath_.isEmpty() ? SaveSectionAs() : SaveSection(sectionPath_);
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

bool ComposerWindow::SaveFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and puts it in place of the old one only at commit. If
  // opening fails or fewer bytes are written than asked, commit is never reached and an existing
  // file keeps its content.
  const bool saved = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
  if (!saved) {
    ShowMessage(QStringLiteral("无法保存“%1” Could not save \"%1\": %2").arg(path, file.errorString()));
  }
  return saved;
}

void ComposerWindow::ShowMessage(const QString& text, QMessageBox::Icon icon) {
  QMessageBox message(icon, ApplicationTitle, text, QMessageBox::Ok, this);
  desktop_.Show(message);
}

void ComposerWindow::closeEvent(QCloseEvent* event) {
  if (!MayDiscardParts()) {
    event->ignore();
    return;
  }
  // Saved parts are clean by now, so a stack still not clean means that they were discarded or
  // that there were none. Saved parts stay in the window for its next showing.
  if (!parts_.UndoStack().isClean()) {
    // Discarded: the composer opens again on a new section.
    parts_.Replace({}, QString());
    // After Replace, which may leave a step of its own: clearing drops the whole history, so the
    // discarded parts cannot be undone back, and leaves the stack clean.
    parts_.UndoStack().clear();
    sectionPath_.clear();
    listing_.clear();
    listingView_->clear();
    propertiesView_->clear();
    // Replace has already reported a change of the parts; with printed_ false as well, the next
    // question about a listing says that none has been printed yet.
    printed_ = false;
    ShowListingState();
    UpdateTitle();
  }
  SaveGeometry();
  QMainWindow::closeEvent(event);
}

void ComposerWindow::SaveGeometry() const {
  QSettings settings = ProgramSettings();
  settings.setValue(GeometryKey(), saveGeometry());
}

}  // namespace tessaline::ui
