#pragma once
// The composer's list of parts and its undo history: every edit is one command on the stack, so Ctrl+Z
// takes it back and Ctrl+Shift+Z does it again. Views follow the signals, which are sent for the edit
// and for its undo and redo alike.
//
//   ComposerParts parts;
//   parts.Add(*FindSectionKind("pipe"), 0);   // Parts(): {pipe}
//   parts.Duplicate(0);                       // {pipe, pipe}, the copy at 1
//   parts.SetText(1, 0, "300");               // the copy's D; typing on in the same field merges
//   parts.UndoStack().undo();                 // D back to "200"
//   parts.UndoStack().undo();                 // {pipe}

#include <QObject>
#include <QUndoStack>
#include <string>
#include <vector>

#include "ui/ComposerListing.h"

namespace tessaline {
struct ProfileRow;
}

namespace tessaline::ui {

class ComposerParts : public QObject {
  Q_OBJECT

 public:
  explicit ComposerParts(QObject* parent = nullptr);
  ~ComposerParts() override;

  const std::vector<Part>& Parts() const { return parts_; }
  QUndoStack& UndoStack() { return stack_; }

  // Each is one command. Indices are asserted: `at` up to Parts().size() for Add, below it otherwise.
  // A new part is NewPart(kind).
  void Add(const SectionKind& kind, int at);
  // The catalogue profile as a part of its kind with its texts (ProfileTexts), as Add puts one.
  void AddProfile(const ProfileRow& row, int at);
  void Remove(int at);
  // The copy goes in after the part.
  void Duplicate(int at);
  // The part at `from` goes to `to`, the others keep their order.
  void Move(int from, int to);
  // Sets field `field` of part `part` to what its field shows (SetShownText: an empty start is none given);
  // nothing when it shows that already. Edits of the same field one after another are one command, as
  // typing a word is.
  void SetText(int part, int field, const std::string& text);
  // Every part at once, as opening a section file puts them; one command, whose undo gives back the
  // parts before. `text` names it in the Edit menu.
  void Replace(std::vector<Part> parts, const QString& text);

 Q_SIGNALS:
  void PartInserted(int at);
  void PartRemoved(int at);
  void PartMoved(int from, int to);
  void TextChanged(int part, int field);
  void PartsReplaced();

 private:
  class Command;
  class Insertion;
  class Removal;
  class Motion;
  class TextEdit;
  class Replacement;

  void InsertPart(int at, Part part);
  Part TakePart(int at);
  void MovePart(int from, int to);
  void PutText(int part, int field, const std::string& text);
  void SwapParts(std::vector<Part>& parts);

  std::vector<Part> parts_;
  QUndoStack stack_;
};

}  // namespace tessaline::ui
