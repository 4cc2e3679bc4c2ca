/*
 * Runs one Print from field texts to listing lines. Each typed read goes through NextText, which
 * moves one shared cursor through the fields in the kind's order. ReadSettings then stores the
 * settings and builds the writer, so it must come before the first fiber. Fibers reach the listing
 * either one at a time through AppendFiber or through a spreader that AppendHeader starts and
 * FinishFibers ends.
 */
#include "sections/PrintFrame.h"

#include <cassert>

#include "core/PrintErrors.h"
#include "core/Readers.h"

namespace tessaline {

PrintFrame::PrintFrame(std::span<const SectionField> fields, std::span<const std::string> texts,
                       RebarListing& listing, CheckDiagram& diagram, std::string_view decimalSeparator,
                       bool marks)
    : fields_(fields),
      texts_(texts),
      listing_(listing),
      diagram_(diagram),
      decimalSeparator_(decimalSeparator),
      marks_(marks) {
  assert(fields.size() == texts.size());
  listing_.Clear();
  diagram_.Erase();
}

std::string_view PrintFrame::NextText([[maybe_unused]] std::string_view symbol) {
  assert(next_ < fields_.size() && "a generator read more fields than its kind has");
  assert(fields_[next_].symbol == symbol && "a generator reads its fields in the kind's order");
  // The cursor moves on before the text is converted, which is why Read notes a failing field as
  // next_ - 1.
  return texts_[next_++];
}

double PrintFrame::Real(std::string_view symbol) {
  return Read(symbol, [&](std::string_view text) { return Store(ReadReal(text, decimalSeparator_)); });
}

std::int32_t PrintFrame::Integer(std::string_view symbol) {
  return Read(symbol, [](std::string_view text) { return ReadInteger(text); });
}

std::int32_t PrintFrame::Count(std::string_view symbol) {
  return Read(symbol, [&](std::string_view text) {
    const std::int32_t count = ReadInteger(text);
    // Thrown inside the reader, not after it, so that Read still notes this field as the failed
    // one.
    if (count < 1) RejectInput(std::string(symbol) + " must be 1 or more, not '" + std::string(text) + "'");
    return count;
  });
}

ReferencePoint PrintFrame::Point() {
  const double coord1 = Real("coord1");
  const double coord2 = Real("coord2");
  return {coord1, coord2};
}

const RebarSettings& PrintFrame::ReadSettings() {
  assert(!settings_ && "the settings are read once");
  RebarSettings settings;
  settings.elementSet = Read("element", [](std::string_view text) { return ReadName(text); });
  settings.material = Read("material", [](std::string_view text) { return ReadName(text); });
  settings.firstNumber = Integer("start");
  // Set only after all three reads succeed, so a failing one leaves settings_ and writer_ empty.
  settings_ = std::move(settings);
  writer_.emplace(*settings_);
  return *settings_;
}

std::int32_t PrintFrame::FirstNumber() const {
  assert(settings_ && "the settings are read before the first fiber");
  return settings_->firstNumber;
}

void PrintFrame::RejectInput() const {
  throw InputError();
}

void PrintFrame::RejectInput(std::string_view detail) const {
  throw InputError(detail);
}

void PrintFrame::AppendHeader(std::int64_t fiberCount) {
  listing_.ExpectFibers(fiberCount);
  listing_.AppendLine(HeaderLine1);
  listing_.AppendLine(HeaderLine2);
  // Without settings, or when Begin declines, spreading_ stays false and Group runs its own loop.
  if (spreader_ != nullptr && settings_) spreading_ = spreader_->Begin(fiberCount, *settings_);
}

void PrintFrame::FinishFibers() {
  if (!spreading_) return;
  // Cleared before Finish, which may throw: a later call then returns at once instead of finishing
  // twice.
  spreading_ = false;
  spreader_->Finish();
}

void PrintFrame::AppendFiber(const Fiber& fiber) {
  assert(writer_ && "the settings are read before the first fiber");
  FinishFibers();  // a fiber of its own comes after the spread ones
  writer_->Write(listing_, fiber);
}

}  // namespace tessaline
