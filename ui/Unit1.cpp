#include "ui/Unit1.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <cassert>
#include <new>

#include "core/ListingCheck.h"
#include "core/PrintErrors.h"
#include "properties/SectionProperties.h"
#include "sections/NameFields.h"
#include "ui/Application.h"
#include "ui/Desktop.h"
#include "ui/FormLayout.h"
#include "ui/HelpDocument.h"
#include "ui/Memo.h"
#include "ui/PaintBoxDiagram.h"
#include "ui/Picture.h"

namespace tessaline::ui {
namespace {

constexpr QRect PageControlPlace{8, 8, 782, 577};
constexpr int StatusBarHeight = 30;
constexpr std::array<int, 2> StatusPanelWidths{200, 350};

const QStringList MaterialNames{"iSteel01", "iSteel02", "iSteel03", "iSteel04", "iSteel05"};
constexpr std::string_view ClearedMaterial = "iSteel01";

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel* Caption(QWidget* parent, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->move(at);
  label->adjustSize();
  return label;
}

QGroupBox* Group(QWidget* parent, const QString& title, QRect place) {
  auto* group = new QGroupBox(title, parent);
  group->setGeometry(place);
  return group;
}

QString FieldText(const QWidget* field) {
  if (const auto* combo = qobject_cast<const QComboBox*>(field)) return combo->currentText();
  return static_cast<const QLineEdit*>(field)->text();
}

}  // namespace

TForm1::TForm1(Desktop& desktop, WindowOptions options, QWidget* parent)
    : QMainWindow(parent), desktop_(desktop), options_(options) {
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
  for (int index = 0; index < static_cast<int>(tabs_.size()); ++index) BuildTab(index);
  PageControl1->setCurrentIndex(0);
  connect(PageControl1, &QTabWidget::currentChanged, this, &TForm1::PageControlChange);

  BuildMenu();
  BuildStatusBar();
  QWidget* previous = PageControl1->tabBar();
  for (int index = 0; index < static_cast<int>(tabs_.size()); ++index) {
    previous = ChainFocus(tabs_[static_cast<std::size_t>(index)], previous);
  }

  setFixedSize(ClientArea.width(), MainMenu1->sizeHint().height() + ClientArea.height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  }
  ReadDecimalSymbol();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::BuildTab(int index) {
  const TabPlace& place = TabPlaces()[static_cast<std::size_t>(index)];
  const SectionKind& kind = SectionKinds()[static_cast<std::size_t>(index)];
  TabControls& tab = tabs_[static_cast<std::size_t>(index)];
  const int number = index + 1;
  tab.kind = &kind;
  tab.sheet = new QWidget;
  tab.sheet->setObjectName(QStringLiteral("TabSheet%1").arg(number));
  PageControl1->addTab(tab.sheet, Text(kind.caption));

  QGroupBox* input = Group(tab.sheet, QStringLiteral("信息输入区 Information Input"), place.input);
  assert(place.fields.size() == kind.fields.size());
  for (std::size_t i = 0; i < place.fields.size(); ++i) {
    const FieldPlace& field = place.fields[i];
    assert(field.control == kind.fields[i].control && "the layout lists the fields in reading order");
    QLabel* chinese = Caption(input, Text(field.chinese), {place.labelX, field.chineseTop});
    QLabel* english = Caption(input, Text(field.english), {place.labelX, field.englishTop});
    if (kind.fields[i].symbol == "element") {
      chinese->setToolTip(QStringLiteral("包含Rebar的集合单元编号或名称"));
      english->setToolTip(
          QStringLiteral("Element number or name of the element set that contains these rebar"));
    }
    QWidget* control = nullptr;
    if (kind.fields[i].symbol == "material") {
      auto* combo = new QComboBox(input);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->addItems(MaterialNames);
      combo->setCurrentIndex(-1);
      combo->setEditText(Text(kind.fields[i].defaultText));
      tab.material = combo;
      control = combo;
    } else {
      control = new QLineEdit(Text(kind.fields[i].defaultText), input);
    }
    control->setObjectName(Text(field.control));
    control->setGeometry(field.x, field.top, place.fieldWidth, FieldHeight);
    tab.fields.push_back(control);
  }

  QGroupBox* picture = Group(tab.sheet, QStringLiteral("图形区 Picture Zone"), place.picture);
  tab.image = new Picture(QStringLiteral(":/pictures/Image%1.svg").arg(number), ImageFrame, picture);
  tab.image->setObjectName(QStringLiteral("Image%1").arg(number));
  tab.image->move(place.image);
  tab.paintBox = new PaintBoxDiagram({kind.diagramWidth, kind.diagramHeight}, picture);
  tab.paintBox->setObjectName(QStringLiteral("PaintBox%1").arg(number));
  tab.paintBox->move(DiagramAt);
  // After the surfaces, so the captions stay on top where the diagram's frame reaches them.
  Caption(picture, QStringLiteral("纤维示意图"), place.imageCaption);
  Caption(picture, QStringLiteral("纤维检测图"), place.diagramCaption);

  QGroupBox* panel = Group(tab.sheet, QStringLiteral("控制面板 Control Panel"), place.control);
  const std::array<QString, 4> captions{QStringLiteral("输出 Print"), QStringLiteral("复制 Copy"),
                                        QStringLiteral("清空 Clear"), QStringLiteral("退出 Exit")};
  std::array<QPushButton*, 4> buttons{};
  for (std::size_t b = 0; b < buttons.size(); ++b) {
    buttons[b] = new QPushButton(captions[b], panel);
    buttons[b]->setObjectName(QStringLiteral("Button%1").arg(4 * index + static_cast<int>(b) + 1));
    buttons[b]->setGeometry(QRect(place.buttons[b], ButtonSize));
    buttons[b]->setAutoDefault(false);
  }
  tab.print = buttons[0];
  tab.copy = buttons[1];
  tab.clear = buttons[2];
  tab.exit = buttons[3];

  using Handler = void (TForm1::*)();
  static constexpr std::array<std::array<Handler, 3>, 7> Handlers{{
      {&TForm1::Button1Click, &TForm1::Button2Click, &TForm1::Button3Click},
      {&TForm1::Button5Click, &TForm1::Button6Click, &TForm1::Button7Click},
      {&TForm1::Button9Click, &TForm1::Button10Click, &TForm1::Button11Click},
      {&TForm1::Button13Click, &TForm1::Button14Click, &TForm1::Button15Click},
      {&TForm1::Button17Click, &TForm1::Button18Click, &TForm1::Button19Click},
      {&TForm1::Button21Click, &TForm1::Button22Click, &TForm1::Button23Click},
      {&TForm1::Button25Click, &TForm1::Button26Click, &TForm1::Button27Click},
  }};
  const auto& handlers = Handlers[static_cast<std::size_t>(index)];
  connect(tab.print, &QPushButton::clicked, this, handlers[0]);
  connect(tab.copy, &QPushButton::clicked, this, handlers[1]);
  connect(tab.clear, &QPushButton::clicked, this, handlers[2]);
  connect(tab.exit, &QPushButton::clicked, this, &TForm1::Button4Click);

  QGroupBox* output =
      Group(tab.sheet, QStringLiteral("输出纤维离散信息 Print Fiber Information"), place.output);
  tab.memo = new Memo(output);
  tab.memo->setObjectName(QStringLiteral("Memo%1").arg(number));
  tab.memo->setGeometry(QRect(MemoAt, QSize(MemoWidth, place.memoHeight)));
}

QWidget* TForm1::ChainFocus(const TabControls& tab, QWidget* previous) {
  const auto chain = [&previous](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  const auto fields = [&] {
    for (QWidget* field : tab.fields) {
      if (field != tab.material) chain(field);
    }
    // The material box comes last, after the first-fiber-number field.
    chain(tab.material);
  };
  const auto buttons = [&] {
    for (QWidget* button : {tab.print, tab.copy, tab.clear, tab.exit}) chain(button);
  };
  switch (TabPlaces()[static_cast<std::size_t>(&tab - tabs_.data())].focus) {
    case FocusFamily::FieldsButtonsMemo:
      fields();
      buttons();
      chain(tab.memo);
      break;
    case FocusFamily::FieldsMemoButtons:
      fields();
      chain(tab.memo);
      buttons();
      break;
    case FocusFamily::MemoButtonsFields:
      chain(tab.memo);
      buttons();
      fields();
      break;
  }
  return previous;
}

void TForm1::BuildMenu() {
  MainMenu1 = menuBar();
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
}

void TForm1::BuildStatusBar() {
  StatusBar1 = statusBar();
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->setFixedHeight(StatusBarHeight);
  StatusBar1->setSizeGripEnabled(true);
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
    if (i < StatusPanelWidths.size()) {
      panels_[i]->setFixedWidth(StatusPanelWidths[i]);
      StatusBar1->addWidget(panels_[i]);
    } else {
      StatusBar1->addWidget(panels_[i], 1);
    }
  }
}

QString TForm1::StatusText(int panel) const {
  return panels_.at(static_cast<std::size_t>(panel))->text();
}

QString TForm1::AboutText() {
  const QString version = QCoreApplication::applicationVersion();
  return QStringList{
      QStringLiteral("Tessaline 纤维截面工具 %1 版").arg(version),
      QStringLiteral("由 Tessaline 开发者编写"),
      QStringLiteral("问题与建议请提交到本项目的问题跟踪"),
      QString(),
      QStringLiteral("Tessaline fiber sections for ABAQUS, version %1").arg(version),
      QStringLiteral("Written by the Tessaline developers"),
      QStringLiteral("Please report problems in the project's issue tracker"),
  }
      .join(u'\n');
}

void TForm1::FormCreate() {
  PageControlChange(PageControl1->currentIndex());
}

void TForm1::PageControlChange(int index) {
  panels_[0]->setText(PageControl1->tabText(index));
}

void TForm1::Print(int index) {
  TabControls& tab = tabs_.at(static_cast<std::size_t>(index));
  std::vector<std::string> texts;
  std::vector<std::string> notes;
  StatusBar1->clearMessage();
  try {
    texts.reserve(tab.fields.size());
    for (const QWidget* field : tab.fields) texts.push_back(FieldText(field).toStdString());
    // A refused name stops the Print before it begins: the box and the diagram keep the last one.
    notes = CheckNameFields(*tab.kind, texts, FieldNaming::Label);
  } catch (...) {
    ReportFailure(std::current_exception());
    return;
  }

  std::exception_ptr failure;
  {
    MemoListing listing(*tab.memo, options_.maxFibers, options_.pacing, this);
    ListingCheck checked(listing);
    try {
      RunPrint(*tab.kind, texts, checked, *tab.paintBox, decimalSymbol_);
      for (std::string& note : checked.Warnings()) notes.push_back(std::move(note));
    } catch (...) {
      failure = std::current_exception();
    }
    // What was written before a failure stays in the box.
    try {
      listing.Flush();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) {
    tab.lastTexts.reset();
    ReportFailure(failure);
  } else {
    tab.lastTexts = std::move(texts);
    tab.lastDecimalSymbol = decimalSymbol_;
    // What ABAQUS would misread: a note that does not stop anything, until the next Print.
    QStringList shown;
    for (const std::string& note : notes) shown << Text(note);
    if (!shown.isEmpty()) StatusBar1->showMessage(QStringLiteral("警告 Warning: ") + shown.join(u"; "));
  }
}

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
  QMessageBox message(QMessageBox::Critical, ApplicationTitle, text, QMessageBox::Ok, this);
  desktop_.Show(message);
}

void TForm1::Copy(int index) {
  Memo& memo = *tabs_.at(static_cast<std::size_t>(index)).memo;
  memo.setFocus();
  memo.selectAll();
  // Copies nothing from an empty box, so the clipboard keeps what it held.
  memo.copy();
}

void TForm1::Clear(int index) {
  TabControls& tab = tabs_.at(static_cast<std::size_t>(index));
  tab.lastTexts.reset();
  tab.memo->clear();
  tab.paintBox->Erase();
  for (QWidget* field : tab.fields) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
  }
  tab.material->setCurrentIndex(-1);
  tab.material->setEditText(Text(ClearedMaterial));
}

void TForm1::Button4Click() {
  close();
}

void TForm1::HelpDocument1Click() {
  const QString path = HelpDocumentPath(HelpDocumentFolders());
  QString problem;
  if (path.isEmpty()) {
    problem = QStringLiteral(
                  "在当前文件夹和程序文件夹中都未找到帮助文档“%1” The help document \"%1\" was not "
                  "found in the current folder or in the program's folder.")
                  .arg(HelpDocumentName);
  } else if (!desktop_.Open(path)) {
    problem = QStringLiteral("无法打开帮助文档“%1” The help document \"%1\" could not be opened.").arg(path);
  } else {
    return;
  }
  QMessageBox message(QMessageBox::Warning, ApplicationTitle, problem, QMessageBox::Ok, this);
  desktop_.Show(message);
}

void TForm1::About1Click() {
  QMessageBox message(QMessageBox::NoIcon, ApplicationTitle, AboutText(), QMessageBox::Ok, this);
  desktop_.Show(message);
}

void TForm1::Properties1Click() {
  const TabControls& tab = tabs_.at(static_cast<std::size_t>(PageControl1->currentIndex()));
  const QString caption = Text(tab.kind->caption);
  if (!tab.lastTexts) {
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
    const SectionProperties properties = PrintProperties(*tab.kind, *tab.lastTexts, tab.lastDecimalSymbol);
    const PropertiesBlock block{std::string(tab.kind->name), properties};
    for (const std::string& line : PropertiesTable({&block, 1})) table += Text(line) + u'\n';
  } catch (const std::exception& error) {
    ShowErrorDisplay(Text(ErrorDisplayText(error.what())));
    return;
  }
  QMessageBox message(QMessageBox::NoIcon, QStringLiteral("截面特性 Section Properties"), QString(),
                      QMessageBox::Ok, this);
  message.setTextFormat(Qt::RichText);
  message.setText(
      QStringLiteral("<p>%1：最近一次输出的纤维与截面精确值<br>%1: the fibers of the last Print "
                     "against the exact section</p><pre>%2</pre>"
                     "<p>I11 = ∫(x2 − c2)² dA, I22 = ∫(x1 − c1)² dA, I12 = ∫(x1 − c1)(x2 − c2) dA</p>")
          .arg(caption.toHtmlEscaped(), table.toHtmlEscaped()));
  desktop_.Show(message);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) ReadDecimalSymbol();
  if (event->type() == QEvent::WindowStateChange) {
    if (isMinimized()) {
      for (const TabControls& tab : tabs_) tab.paintBox->Erase();
    }
    FormCanResize();
  }
  QMainWindow::changeEvent(event);
}

void TForm1::FormCanResize() {
  constexpr Qt::WindowStates resizing = Qt::WindowMaximized | Qt::WindowFullScreen;
  if (windowState() & resizing) setWindowState(windowState() & ~resizing);
}

void TForm1::ReadDecimalSymbol() {
  const QString point = QLocale::system().decimalPoint();
  decimalSymbol_ = point.isEmpty() ? std::string(".") : point.toStdString();
}

}  // namespace tessaline::ui
