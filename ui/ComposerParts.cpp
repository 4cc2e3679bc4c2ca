/*
 * Turns each edit of the list into a command pushed on the undo stack. The push runs the command's
 * redo at once, and redo and undo both go through the private functions that change the list and
 * then emit the matching signal, so the public methods change nothing themselves. Commands
 * remember positions, not pointers; these stay right because the stack undoes and redoes strictly
 * in order, which holds only while no change to the list bypasses it.
 */
#include "ui/ComposerParts.h"

#include <QUndoCommand>
#include <cassert>
#include <utility>

#include "sections/Profiles.h"
#include "ui/Text.h"

namespace tessaline::ui {
namespace {

// Typing into one field merges into one command of this id.
constexpr int TextEditId = 1;

}  // namespace

class ComposerParts::Command : public QUndoCommand {
 public:
  Command(ComposerParts& parts, const QString& text) : QUndoCommand(text), parts_(parts) {}

 protected:
  ComposerParts& parts_;
};

class ComposerParts::Insertion : public Command {
 public:
  Insertion(ComposerParts& parts, int at, Part part, const QString& text)
      : Command(parts, text), at_(at), part_(std::move(part)) {}
  // The part is passed as a copy, so that a redo after an undo still has it. Undo can drop the
  // part it takes out, since later edits to it have been undone by then.
  void redo() override { parts_.InsertPart(at_, part_); }
  void undo() override { parts_.TakePart(at_); }

 private:
  int at_;
  Part part_;
};

class ComposerParts::Removal : public Command {
 public:
  Removal(ComposerParts& parts, int at)
      : Command(parts, QStringLiteral("删除 Remove %1")
                           .arg(Text(parts.parts_[static_cast<std::size_t>(at)].kind->name))),
        at_(at) {}
  // The part is kept here, not in the constructor, which reads only its name while it is still in
  // the list.
  void redo() override { part_ = parts_.TakePart(at_); }
  void undo() override { parts_.InsertPart(at_, part_); }

 private:
  int at_;
  Part part_;
};

class ComposerParts::Motion : public Command {
 public:
  Motion(ComposerParts& parts, int from, int to)
      : Command(parts, QStringLiteral("移动 Move")), from_(from), to_(to) {}
  void redo() override { parts_.MovePart(from_, to_); }
  // Swapping the two positions is the exact inverse: moving 0 to 2 makes {A, B, C} into {B, C, A},
  // and moving 2 to 0 restores it.
  void undo() override { parts_.MovePart(to_, from_); }

 private:
  int from_;
  int to_;
};

class ComposerParts::TextEdit : public Command {
 public:
  TextEdit(ComposerParts& parts, int part, int field, std::string before, std::string after)
      : Command(parts, QStringLiteral("编辑 Edit")),
        part_(part),
        field_(field),
        before_(std::move(before)),
        after_(std::move(after)) {}
  int id() const override { return TextEditId; }
  // The stack offers only a command of the same id, and no other class here sets one, so the cast
  // holds. The first text before and the last text after are kept: "200" to "20" and then "20" to
  // "200" merge into no change, and the obsolete command is dropped from the stack.
  bool mergeWith(const QUndoCommand* other) override {
    const auto* edit = static_cast<const TextEdit*>(other);
    if (edit->part_ != part_ || edit->field_ != field_) return false;
    after_ = edit->after_;
    setObsolete(after_ == before_);
    return true;
  }
  void redo() override { parts_.PutText(part_, field_, after_); }
  void undo() override { parts_.PutText(part_, field_, before_); }

 private:
  int part_;
  int field_;
  std::string before_;
  std::string after_;
};

class ComposerParts::Replacement : public Command {
 public:
  Replacement(ComposerParts& parts, std::vector<Part> others, const QString& text)
      : Command(parts, text), others_(std::move(others)) {}
  // A swap is its own inverse, so redo and undo are the same call.
  void redo() override { parts_.SwapParts(others_); }
  void undo() override { parts_.SwapParts(others_); }

 private:
  std::vector<Part> others_;  // the parts not shown: the new ones before redo, the old after
};

ComposerParts::ComposerParts(QObject* parent) : QObject(parent) {}

ComposerParts::~ComposerParts() {
  // The commands refer to this object; they go before its parts do.
  stack_.clear();
}

void ComposerParts::Add(const SectionKind& kind, int at) {
  assert(at >= 0 && static_cast<std::size_t>(at) <= parts_.size());
  stack_.push(new Insertion(*this, at, NewPart(kind), QStringLiteral("添加 Add %1").arg(Text(kind.name))));
}

void ComposerParts::AddProfile(const ProfileRow& row, int at) {
  assert(at >= 0 && static_cast<std::size_t>(at) <= parts_.size());
  Part part = NewPart(ProfileKind(row));
  part.texts = ProfileTexts(row);
  stack_.push(
      new Insertion(*this, at, std::move(part), QStringLiteral("添加 Add %1").arg(Text(row.designation))));
}

void ComposerParts::Remove(int at) {
  assert(at >= 0 && static_cast<std::size_t>(at) < parts_.size());
  stack_.push(new Removal(*this, at));
}

void ComposerParts::Duplicate(int at) {
  assert(at >= 0 && static_cast<std::size_t>(at) < parts_.size());
  const Part& part = parts_[static_cast<std::size_t>(at)];
  // Insertion takes its part by value, so the copy is made before the push inserts it and may move
  // the vector's storage, after which the reference is no longer valid.
  stack_.push(
      new Insertion(*this, at + 1, part, QStringLiteral("重复 Duplicate %1").arg(Text(part.kind->name))));
}

void ComposerParts::Move(int from, int to) {
  assert(from >= 0 && static_cast<std::size_t>(from) < parts_.size());
  assert(to >= 0 && static_cast<std::size_t>(to) < parts_.size());
  if (from == to) return;
  stack_.push(new Motion(*this, from, to));
}

void ComposerParts::SetText(int part, int field, const std::string& text) {
  assert(part >= 0 && static_cast<std::size_t>(part) < parts_.size());
  [[maybe_unused]] const std::vector<std::string>& texts = parts_[static_cast<std::size_t>(part)].texts;
  assert(field >= 0 && static_cast<std::size_t>(field) < texts.size());
  // The shown text is compared, not the stored one: typing the default number into an empty start
  // field is a change, although the stored text stays the same.
  const std::string before =
      ShownText(parts_[static_cast<std::size_t>(part)], static_cast<std::size_t>(field));
  if (before == text) return;
  stack_.push(new TextEdit(*this, part, field, before, text));
}

void ComposerParts::Replace(std::vector<Part> parts, const QString& text) {
  stack_.push(new Replacement(*this, std::move(parts), text));
}

void ComposerParts::InsertPart(int at, Part part) {
  parts_.insert(parts_.begin() + at, std::move(part));
  Q_EMIT PartInserted(at);
}

Part ComposerParts::TakePart(int at) {
  Part part = std::move(parts_[static_cast<std::size_t>(at)]);
  parts_.erase(parts_.begin() + at);
  Q_EMIT PartRemoved(at);
  return part;
}

void ComposerParts::MovePart(int from, int to) {
  Part part = std::move(parts_[static_cast<std::size_t>(from)]);
  parts_.erase(parts_.begin() + from);
  // The target counts places after the removal: moving 1 to 3 in {A, B, C, D} leaves {A, C, D},
  // then gives {A, C, D, B}.
  parts_.insert(parts_.begin() + to, std::move(part));
  Q_EMIT PartMoved(from, to);
}

void ComposerParts::PutText(int part, int field, const std::string& text) {
  SetShownText(parts_[static_cast<std::size_t>(part)], static_cast<std::size_t>(field), text);
  Q_EMIT TextChanged(part, field);
}

void ComposerParts::SwapParts(std::vector<Part>& parts) {
  parts_.swap(parts);
  Q_EMIT PartsReplaced();
}

}  // namespace tessaline::ui
