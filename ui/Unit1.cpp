/*
 * Builds the fixed-size main window and routes its events. The constructor creates the tabs, the
 * menu and the status bar, then hands the tabs the decimal symbol and fills the first status
 * panel, an order the later steps rely on. Tabs report back by signals: a failed Print becomes a
 * message box, a note goes to the status bar. Message boxes go out through the Desktop, which is
 * held by reference and must outlive the window. The Properties handler recomputes from the active
 * tab's last Print; the composer window is made on first use and consulted before closing.
 */
#include "ui/Unit1.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <new>

#include "core/ListingCheck.h"
#include "core/PrintErrors.h"
#include "properties/PropertiesTable.h"
#include "ui/Application.h"
#include "ui/ComposerWindow.h"
#include "ui/Desktop.h"
#include "ui/HelpDocument.h"
#include "ui/PaintBoxDiagram.h"
#include "ui/Text.h"

namespace tessaline::ui {
namespace {

// The pages end at 8 + 782 = 790 of ClientArea's 795 pixels across and at 8 + 577 = 585 of its 617
// down. That leaves 32 for the status bar's 30, so a change to one size means checking the others.
constexpr QRect PageControlPlace{8, 8, 782, 577};
constexpr int StatusBarHeight = 30;
constexpr std::array<int, 2> StatusPanelWidths{200, 350};
constexpr int StatusPanelPadding = 4;
constexpr int StatusBarRightMargin = 2;

// While the bar holds the keyboard (after Alt alone, or Alt+H and Esc), Qt's bar only highlights an entry
// without a menu when its letter is typed, and Alt with the letter triggers it but leaves the keyboard
// with the bar; here both trigger it and give the keyboard back, as the entry's Enter does.
class FormMenuBar : public QMenuBar {
 public:
  using QMenuBar::QMenuBar;

 protected:
  bool event(QEvent* event) override {
    // Taken from the window's shortcuts, so that it reaches keyPressEvent.
    if (event->type() == QEvent::ShortcutOverride && EntryOfLetter(static_cast<QKeyEvent&>(*event))) {
      event->accept();
      return true;
    }
    return QMenuBar::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    QAction* entry = EntryOfLetter(*event);
    if (entry == nullptr) {
      QMenuBar::keyPressEvent(event);
      return;
    }
    // The highlight must move first: Return acts on the active entry, which may still be another
    // one.
    setActiveAction(entry);
    // Return on the highlighted entry triggers it and gives the keyboard back to the window.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QMenuBar::keyPressEvent(&enter);
  }

 private:
  // Finds the first enabled, visible entry without a menu whose mnemonic has the event's key. The
  // mnemonic of "&Properties" is Alt+P and key() drops the Alt, so P and Alt+P both find it, while
  // Shift or Ctrl rules a match out. H finds nothing, since Help has a menu, and the key goes on
  // to QMenuBar.
  QAction* EntryOfLetter(const QKeyEvent& event) const {
    if ((event.modifiers() & ~Qt::AltModifier) != Qt::NoModifier) return nullptr;
    for (QAction* action : actions()) {
      if (action->menu() != nullptr || !action->isEnabled() || !action->isVisible()) continue;
      const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
      if (!mnemonic.isEmpty() && mnemonic[0].key() == event.key()) return action;
    }
    return nullptr;
  }
};

// A message that quotes a whole field (a field holds up to 32767 characters) keeps its start and its end,
// where it says what is wrong, and shows with an ellipsis where its middle was left out.
QString Shortened(const QString& text) {
  constexpr qsizetype Head = 200;
  constexpr qsizetype Tail = 200;
  // A text of 401 characters stays whole, since 200 + 1 + 200 would save nothing; from 402 on it
  // is cut to at most 401.
  if (text.size() <= Head + Tail + 1) return text;
  // Some characters take two code units. Where a cut would fall inside such a pair, that side
  // keeps 199 units, so no half character is left beside the ellipsis.
  const qsizetype head = text.at(Head - 1).isHighSurrogate() ? Head - 1 : Head;
  const qsizetype tail = text.at(text.size() - Tail).isLowSurrogate() ? Tail - 1 : Tail;
  return text.left(head) + u'…' + text.right(tail);
}

}  // namespace

TForm1::TForm1(Desktop& desktop, WindowOptions options, QWidget* parent)
    : QMainWindow(parent), desktop_(desktop) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(ApplicationTitle);
  setWindowIcon(ProgramIcon());

  auto* client = new QWidget(this);
  client->setFont(FormFont());
  setCentralWidget(client);
  PageControl1 = new QTabWidget(client);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setGeometry(PageControlPlace);
  PageControl1->setUsesScrollButtons(false);
  for (std::size_t index = 0; index < tabs_.size(); ++index) {
    const SectionKind& kind = *FindSectionKind(TabPlaces()[index].kind);  // the window's test checks
    // Tabs are numbered from 1 while tabs_ counts from 0; Numbered() undoes the shift, so the two
    // must change together.
    auto* tab = new SectionTab(kind, TabPlaces()[index], static_cast<int>(index) + 1, options, PageControl1);
    PageControl1->addTab(tab, Text(kind.caption));
    connect(tab, &SectionTab::PrintFailed, this, &TForm1::ReportFailure);
    // The lambda reads StatusBar1 when the signal comes, not now: the bar is made only later, in
    // BuildStatusBar.
    connect(tab, &SectionTab::PrintStarted, this, [this] { StatusBar1->clearMessage(); });
    // What ABAQUS would misread: a note that does not stop anything, until the next Print.
    connect(tab, &SectionTab::PrintNoted, this, [this](const QString& notes) {
      StatusBar1->showMessage(QStringLiteral("警告 Warning: ") + notes);
    });
    connect(tab->ExitButton(), &QPushButton::clicked, this, &TForm1::Button4Click);
    tabs_[index] = tab;
  }
  PageControl1->setCurrentIndex(0);
  // Connected only after the tabs are in: adding the first one already emits currentChanged, and
  // PageControlChange would then write to panels_[0] while it is still null.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControlChange);

  BuildMenu();
  BuildStatusBar();
  QWidget* previous = PageControl1->tabBar();
  // Each call gets what the tab before it returned, starting with the tab bar, so the loop must
  // run in tab order.
  for (SectionTab* tab : tabs_) previous = tab->ChainFocus(previous);

  // ClientArea leaves out the menu bar, so the bar's height is added; BuildMenu must have run by
  // now, as this reads MainMenu1.
  setFixedSize(ClientArea.width(), MainMenu1->sizeHint().height() + ClientArea.height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  ReadDecimalSymbol();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu() {
  MainMenu1 = new FormMenuBar(this);
  setMenuBar(MainMenu1);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  Help1 = MainMenu1->addMenu(QStringLiteral("帮助 &Help"));
  Help1->setObjectName(QStringLiteral("Help1"));
  HelpDocument1 = Help1->addAction(QStringLiteral("帮助文档 &Help  Document"));
  HelpDocument1->setObjectName(QStringLiteral("HelpDocument1"));
  HelpDocument1->setShortcut(Qt::Key_F1);
  N1 = Help1->addSeparator();
  N1->setObjectName(QStringLiteral("N1"));
  About1 = Help1->addAction(QStringLiteral("关于 &About"));
  About1->setObjectName(QStringLiteral("About1"));
  connect(HelpDocument1, &QAction::triggered, this, &TForm1::HelpDocument1Click);
  connect(About1, &QAction::triggered, this, &TForm1::About1Click);
  Properties1 = MainMenu1->addAction(QStringLiteral("截面特性 &Properties"));
  Properties1->setObjectName(QStringLiteral("Properties1"));
  Properties1->setShortcut(Qt::Key_F2);
  Properties1->setShortcutContext(Qt::WindowShortcut);
  addAction(Properties1);  // F2 wherever the focus lies, like F1
  connect(Properties1, &QAction::triggered, this, &TForm1::Properties1Click);
  Composite1 = MainMenu1->addAction(QStringLiteral("组合截面 &Composite"));
  Composite1->setObjectName(QStringLiteral("Composite1"));
  Composite1->setShortcut(Qt::Key_F3);
  Composite1->setShortcutContext(Qt::WindowShortcut);
  addAction(Composite1);
  connect(Composite1, &QAction::triggered, this, &TForm1::Composite1Click);
}

void TForm1::BuildStatusBar() {
  StatusBar1 = statusBar();
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(StatusBarHeight);
  // The window keeps its size, so a grip would offer what it cannot do; the last panel takes its place.
  StatusBar1->setSizeGripEnabled(false);
  // As far from the right edge as the first panel is from the left.
  StatusBar1->setContentsMargins(0, 0, StatusBarRightMargin, 0);
  const std::array<QString, 3> texts{
      QString(),
      QStringLiteral("Tessaline 开发者 The Tessaline developers"),
      QStringLiteral("问题反馈 Issues: the project's tracker"),
  };
  for (std::size_t i = 0; i < panels_.size(); ++i) {
    panels_[i] = new QLabel(texts[i], StatusBar1);
    panels_[i]->setAlignment(Qt::AlignCenter);
    panels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panels_[i]->setLineWidth(1);
    // Centred text keeps clear of the sunken edges.
    panels_[i]->setMargin(StatusPanelPadding);
    if (i < StatusPanelWidths.size()) {
      panels_[i]->setFixedWidth(StatusPanelWidths[i]);
      StatusBar1->addWidget(panels_[i]);
    } else {
      // Stretch goes to the last panel alone, so it takes the width the fixed ones leave. None of
      // the panels is a permanent widget, so a note shown with showMessage covers them until it is
      // cleared.
      StatusBar1->addWidget(panels_[i], 1);
    }
  }
}

// A panel outside 0 to 2 throws std::out_of_range; a negative number becomes a huge index in the
// cast and ends the same way.
QString TForm1::StatusText(int panel) const {
  return panels_.at(static_cast<std::size_t>(panel))->text();
}

// Searches the fields of all tabs by objectName, since the numbers run on across the tabs with
// gaps. A field of that name that is no QLineEdit gives nullptr too.
QLineEdit* TForm1::Edit(int number) const {
  const QString name = QStringLiteral("Edit%1").arg(number);
  for (const SectionTab* tab : tabs_) {
    for (QWidget* field : tab->Fields()) {
      if (field->objectName() == name) return qobject_cast<QLineEdit*>(field);
    }
  }
  return nullptr;
}

QComboBox* TForm1::ComboBox(int number) const {
  const SectionTab* tab = Numbered(number);
  return tab != nullptr ? tab->Material() : nullptr;
}

ui::Memo* TForm1::Memo(int number) const {
  const SectionTab* tab = Numbered(number);
  return tab != nullptr ? tab->OutputBox() : nullptr;
}

PaintBoxDiagram* TForm1::PaintBox(int number) const {
  const SectionTab* tab = Numbered(number);
  return tab != nullptr ? tab->Diagram() : nullptr;
}

const SectionTab* TForm1::Numbered(int number) const {
  // Checked before the cast, which would turn 0 into a huge index. Number 1 gives tabs_[0] and 7
  // gives tabs_[6].
  if (number < 1 || number > static_cast<int>(tabs_.size())) return nullptr;
  return tabs_[static_cast<std::size_t>(number - 1)];
}

QString TForm1::AboutText() {
  const QString version = QCoreApplication::applicationVersion();
  return QStringList{
      QStringLiteral("Tessaline 纤维截面工具 %1 版").arg(version),
      QStringLiteral("组合截面 (F3)：由多个部分组成一个截面"),
      QStringLiteral("由 Tessaline 开发者编写"),
      QStringLiteral("问题与建议请提交到本项目的问题跟踪"),
      QString(),
      QStringLiteral("Tessaline fiber sections for ABAQUS, version %1").arg(version),
      QStringLiteral("Composite (F3): one section put together from several parts"),
      QStringLiteral("Written by the Tessaline developers"),
      QStringLiteral("Please report problems in the project's issue tracker"),
  }
      .join(u'\n');
}

void TForm1::FormCreate() {
  // The page shown at the start sends no currentChanged once the slot is connected, so its caption
  // is written from here.
  PageControlChange(PageControl1->currentIndex());
}

void TForm1::PageControlChange(int index) {
  panels_[0]->setText(PageControl1->tabText(index));
}

// Rethrows the stored exception to sort it by type, so failure must not be null. The handlers go
// from special to general: std::bad_alloc is a std::exception and would never be reached if placed
// after it.
void TForm1::ReportFailure(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const InputError&) {
    QMessageBox dialog(QMessageBox::Critical, QStringLiteral("Error"), Text(InputErrorText),
                       QMessageBox::NoButton, this);
    dialog.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    desktop_.Show(dialog);
  } catch (const PrintCancelled& cancelled) {
    QMessageBox message(QMessageBox::Warning, ApplicationTitle, Text(ErrorDisplayText(cancelled.what())),
                        QMessageBox::Ok, this);
    desktop_.Show(message);
  } catch (const std::bad_alloc&) {
    ShowErrorDisplay(QStringLiteral("内存不足 Out of memory."));
  } catch (const std::exception& error) {
    ShowErrorDisplay(Text(ErrorDisplayText(error.what())));
  }
}

void TForm1::ShowErrorDisplay(const QString& text) {
  QMessageBox message(QMessageBox::Critical, ApplicationTitle, Shortened(text), QMessageBox::Ok, this);
  desktop_.Show(message);
}

void TForm1::Button4Click() {
  // close() goes through closeEvent, so Exit consults the composer just as the title bar's close
  // button does.
  close();
}

void TForm1::HelpDocument1Click() {
  OpenHelpDocument(desktop_, this);
}

void TForm1::About1Click() {
  QMessageBox message(QMessageBox::NoIcon, ApplicationTitle, AboutText(), QMessageBox::Ok, this);
  desktop_.Show(message);
}

// Works from the texts and the decimal symbol stored with the last complete Print, not from the
// fields as they stand, so the table still describes that Print after the fields or the locale
// have changed.
void TForm1::Properties1Click() {
  const SectionTab& tab = *tabs_.at(static_cast<std::size_t>(PageControl1->currentIndex()));
  const QString caption = Text(tab.Kind().caption);
  const std::optional<CompletePrint>& last = tab.LastPrint();
  if (!last) {
    QMessageBox message(QMessageBox::Information, ApplicationTitle,
                        QStringLiteral("“%1”还没有完整的输出。请先按“输出 Print”。\n"
                                       "\"%1\" has no complete Print yet. Press \"输出 Print\" first.")
                            .arg(caption),
                        QMessageBox::Ok, this);
    desktop_.Show(message);
    return;
  }
  QString table;
  try {
    const SectionProperties properties = PrintProperties(tab.Kind(), last->texts, last->decimalSymbol);
    const PropertiesBlock block{std::string(tab.Kind().name), properties};
    for (const std::string& line : PropertiesTable({&block, 1})) table += Text(line) + u'\n';
  } catch (const std::exception& error) {
    ShowErrorDisplay(Text(ErrorDisplayText(error.what())));
    return;
  }
  QMessageBox message(QMessageBox::NoIcon, QStringLiteral("截面特性 Section Properties"), QString(),
                      QMessageBox::Ok, this);
  message.setDefaultButton(QMessageBox::Ok);
  message.setEscapeButton(QMessageBox::Ok);
  message.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QPushButton* copy = message.addButton(QStringLiteral("复制 Copy"), QMessageBox::ActionRole);
  copy->setObjectName(QStringLiteral("PropertiesCopy"));
  // The message box closes on any of its buttons; Copy leaves it open, its handler is the only one.
  QObject::disconnect(copy, &QAbstractButton::clicked, nullptr, nullptr);
  // Must follow the disconnect, which would otherwise remove this handler too. The lambda holds
  // its own copy of the plain table, so the clipboard gets no HTML.
  connect(copy, &QAbstractButton::clicked, &message,
          [table] { QGuiApplication::clipboard()->setText(table); });
  message.setTextFormat(Qt::RichText);
  // One arg call fills in both values, so a percent sign in the caption is not taken for a place
  // marker; %1 stands twice and gets the caption both times. Escaping keeps characters such as "<"
  // and "&" from being read as markup.
  message.setText(
      QStringLiteral("<p>%1：最近一次输出的纤维与截面精确值<br>%1: the fibers of the last Print "
                     "against the exact section</p><pre>%2</pre>"
                     "<p>I11 = ∫(x2 − c2)² dA, I22 = ∫(x1 − c1)² dA, I12 = ∫(x1 − c1)(x2 − c2) dA</p>")
          .arg(caption.toHtmlEscaped(), table.toHtmlEscaped()));
  desktop_.Show(message);
}

void TForm1::Composite1Click() {
  if (composer_ == nullptr) composer_ = new ComposerWindow(desktop_, this);
  composer_->show();
  composer_->raise();
  composer_->activateWindow();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The null test comes first, as there is no composer until its entry is chosen. Ignoring the
  // event keeps the window open.
  if (composer_ != nullptr && !composer_->MayDiscardParts()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSymbol();
  if (event->type() == QEvent::WindowStateChange) {
    if (isMinimized()) {
      for (SectionTab* tab : tabs_) tab->Diagram()->Erase();
    }
    FormCanResize();
  }
  QMainWindow::changeEvent(event);
}

void TForm1::FormCanResize() {
  constexpr Qt::WindowStates resizing = Qt::WindowMaximized | Qt::WindowFullScreen;
  // setWindowState sends another WindowStateChange, which leads back here; by then both bits are
  // gone, so the test ends the round. Other bits are kept: a window minimised while maximised
  // stays minimised.
  if (windowState() & resizing) setWindowState(windowState() & ~resizing);
}

void TForm1::ReadDecimalSymbol() {
  const std::string symbol = SystemDecimalSymbol();
  for (SectionTab* tab : tabs_) tab->SetDecimalSymbol(symbol);
}

}  // namespace tessaline::ui
