#include "ui/SectionTab.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "core/ListingCheck.h"
#include "sections/NameFields.h"
#include "ui/Memo.h"
#include "ui/PaintBoxDiagram.h"
#include "ui/Picture.h"
#include "ui/Text.h"

namespace tessaline::ui {
namespace {

const QStringList MaterialNames{"iSteel01", "iSteel02", "iSteel03", "iSteel04", "iSteel05"};
constexpr std::string_view ClearedMaterial = "iSteel01";
// The least room between a label's last letter and its field.
constexpr int LabelGap = 5;

QLabel* Caption(QWidget* parent, const QString& text, QPoint at) {
  auto* label = new QLabel(text, parent);
  label->move(at);
  label->adjustSize();
  return label;
}

// A label that would reach within LabelGap of its field is set a little narrower, in place; any other
// label keeps its face and every pixel.
void KeepClearOf(QLabel* label, int fieldX) {
  const int available = fieldX - LabelGap - label->x();
  if (label->width() <= available) return;
  QFont font = label->font();
  font.setStretch(100 * available / label->width());
  while (font.stretch() > 1) {
    label->setFont(font);
    label->adjustSize();
    if (label->width() <= available) return;
    font.setStretch(font.stretch() - 1);
  }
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

SectionTab::SectionTab(const SectionKind& kind, const TabPlace& place, int number, WindowOptions options,
                       QWidget* parent)
    : QWidget(parent), kind_(kind), place_(place), options_(options) {
  setObjectName(QStringLiteral("TabSheet%1").arg(number));

  QGroupBox* input = Group(this, QStringLiteral("信息输入区 Information Input"), place.input);
  for (const FieldPlace& at : place.fields) {
    const SectionField& field = kind.fields[*FieldIndex(kind, at.symbol)];  // the window's test checks
    QLabel* chinese = Caption(input, Text(field.chinese), {place.labelX, at.chineseTop});
    QLabel* english = Caption(input, Text(field.english), {place.labelX, at.englishTop});
    KeepClearOf(chinese, at.x);
    KeepClearOf(english, at.x);
    if (field.symbol == "element") {
      chinese->setToolTip(QStringLiteral("包含Rebar的集合单元编号或名称"));
      english->setToolTip(
          QStringLiteral("Element number or name of the element set that contains these rebar"));
    }
    QWidget* control = nullptr;
    if (field.symbol == "material") {
      auto* combo = new QComboBox(input);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->addItems(MaterialNames);
      combo->setCurrentIndex(-1);
      combo->setEditText(Text(field.defaultText));
      material_ = combo;
      control = combo;
    } else {
      control = new QLineEdit(Text(field.defaultText), input);
    }
    control->setObjectName(Text(at.control));
    control->setGeometry(at.x, at.top, place.fieldWidth, FieldHeight);
    fields_.push_back(control);
  }

  QGroupBox* picture = Group(this, QStringLiteral("图形区 Picture Zone"), place.picture);
  // The kind's schematic picture, named after it.
  image_ = new Picture(QStringLiteral(":/pictures/%1.svg").arg(Text(kind.name)), ImageFrame, picture);
  image_->setObjectName(QStringLiteral("Image%1").arg(number));
  image_->move(place.image);
  paintBox_ = new PaintBoxDiagram({kind.diagramWidth, kind.diagramHeight}, picture);
  paintBox_->setObjectName(QStringLiteral("PaintBox%1").arg(number));
  paintBox_->move(DiagramAt);
  // After the surfaces, so the captions stay on top where the diagram's frame reaches them.
  Caption(picture, QStringLiteral("纤维示意图"), place.imageCaption);
  Caption(picture, QStringLiteral("纤维检测图"), place.diagramCaption);

  QGroupBox* panel = Group(this, QStringLiteral("控制面板 Control Panel"), place.control);
  const std::array<QString, 4> captions{QStringLiteral("输出 Print"), QStringLiteral("复制 Copy"),
                                        QStringLiteral("清空 Clear"), QStringLiteral("退出 Exit")};
  std::array<QPushButton*, 4> buttons{};
  for (std::size_t b = 0; b < buttons.size(); ++b) {
    buttons[b] = new QPushButton(captions[b], panel);
    buttons[b]->setObjectName(QStringLiteral("Button%1").arg(4 * (number - 1) + static_cast<int>(b) + 1));
    buttons[b]->setGeometry(QRect(place.buttons[b], ButtonSize));
    buttons[b]->setAutoDefault(false);
  }
  print_ = buttons[0];
  copy_ = buttons[1];
  clear_ = buttons[2];
  exit_ = buttons[3];
  connect(print_, &QPushButton::clicked, this, &SectionTab::Print);
  connect(copy_, &QPushButton::clicked, this, &SectionTab::Copy);
  connect(clear_, &QPushButton::clicked, this, &SectionTab::Clear);

  QGroupBox* output = Group(this, QStringLiteral("输出纤维离散信息 Print Fiber Information"), place.output);
  memo_ = new Memo(output);
  memo_->setObjectName(QStringLiteral("Memo%1").arg(number));
  memo_->setGeometry(QRect(MemoAt, QSize(MemoWidth, place.memoHeight)));
}

SectionTab::~SectionTab() = default;

QWidget* SectionTab::ChainFocus(QWidget* previous) {
  const auto chain = [&previous](QWidget* next) {
    setTabOrder(previous, next);
    previous = next;
  };
  const auto fields = [&] {
    for (QWidget* field : fields_) {
      if (field != material_) chain(field);
    }
    // The material box comes last, after the first-fiber-number field.
    chain(material_);
  };
  const auto buttons = [&] {
    for (QWidget* button : {print_, copy_, clear_, exit_}) chain(button);
  };
  switch (place_.focus) {
    case FocusFamily::FieldsButtonsMemo:
      fields();
      buttons();
      chain(memo_);
      break;
    case FocusFamily::FieldsMemoButtons:
      fields();
      chain(memo_);
      buttons();
      break;
    case FocusFamily::MemoButtonsFields:
      chain(memo_);
      buttons();
      fields();
      break;
  }
  return previous;
}

void SectionTab::Print() {
  Q_EMIT PrintStarted();
  std::vector<std::string> texts;
  std::vector<std::string> notes;
  try {
    texts.reserve(kind_.fields.size());
    // A field the tab has no control for (the walls' layers) takes its default.
    for (const SectionField& field : kind_.fields) texts.emplace_back(field.defaultText);
    for (std::size_t shown = 0; shown < fields_.size(); ++shown) {
      texts[*FieldIndex(kind_, place_.fields[shown].symbol)] = FieldText(fields_[shown]).toStdString();
    }
    // A refused name stops the Print before it begins: the box and the diagram keep the last one.
    notes = CheckNameFields(kind_, texts, FieldNaming::Label);
  } catch (...) {
    Q_EMIT PrintFailed(std::current_exception());
    return;
  }

  std::exception_ptr failure;
  {
    // The progress dialog belongs to the window, as the failure's dialogs do.
    MemoListing listing(*memo_, options_.maxFibers, options_.pacing, window());
    ListingCheck checked(listing);
    try {
      RunPrint(kind_, texts, checked, *paintBox_, decimalSymbol_);
      for (std::string& note : checked.Warnings()) notes.push_back(std::move(note));
    } catch (const TooManyFibers&) {
      // The count is known only after the outline; a refused Print shows nothing of it, box or diagram.
      paintBox_->Erase();
      failure = std::current_exception();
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
    lastPrint_.reset();
    Q_EMIT PrintFailed(failure);
  } else {
    lastPrint_ = CompletePrint{std::move(texts), decimalSymbol_};
    QStringList shown;
    for (const std::string& note : notes) shown << Text(note);
    if (!shown.isEmpty()) Q_EMIT PrintNoted(shown.join(u"; "));
  }
}

void SectionTab::Copy() {
  memo_->setFocus();
  memo_->selectAll();
  // Copies nothing from an empty box, so the clipboard keeps what it held.
  memo_->copy();
}

void SectionTab::Clear() {
  lastPrint_.reset();
  memo_->clear();
  paintBox_->Erase();
  for (QWidget* field : fields_) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
  }
  material_->setCurrentIndex(-1);
  material_->setEditText(Text(ClearedMaterial));
}

}  // namespace tessaline::ui
