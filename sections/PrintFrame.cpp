#include "sections/PrintFrame.h"

#include <cassert>

#include "core/PrintErrors.h"
#include "core/Readers.h"

namespace tessaline {

PrintFrame::PrintFrame(std::span<const std::string> fields, RebarListing& listing, CheckDiagram& diagram,
                       std::string_view decimalSeparator, bool marks)
    : fields_(fields),
      listing_(listing),
      diagram_(diagram),
      decimalSeparator_(decimalSeparator),
      marks_(marks) {
  listing_.Clear();
  diagram_.Erase();
}

std::string_view PrintFrame::NextText() {
  assert(next_ < fields_.size() && "a generator read more fields than its tab has");
  return fields_[next_++];
}

double PrintFrame::Real() {
  return Store(ReadReal(NextText(), decimalSeparator_));
}

std::int32_t PrintFrame::Integer() {
  return ReadInteger(NextText());
}

std::int32_t PrintFrame::Count(std::string_view symbol) {
  const std::string_view text = NextText();
  const std::int32_t count = ReadInteger(text);
  if (count < 1) RejectInput(std::string(symbol) + " must be 1 or more, not '" + std::string(text) + "'");
  return count;
}

ReferencePoint PrintFrame::Point() {
  const double coord1 = Real();
  const double coord2 = Real();
  return {coord1, coord2};
}

const RebarSettings& PrintFrame::ReadSettings() {
  assert(!settings_ && "the settings are read once");
  RebarSettings settings;
  settings.elementSet = ReadName(NextText());
  settings.material = ReadName(NextText());
  settings.firstNumber = Integer();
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
  if (spreader_ != nullptr && settings_) spreading_ = spreader_->Begin(fiberCount, *settings_);
}

void PrintFrame::FinishFibers() {
  if (!spreading_) return;
  spreading_ = false;
  spreader_->Finish();
}

void PrintFrame::AppendFiber(const Fiber& fiber) {
  assert(writer_ && "the settings are read before the first fiber");
  FinishFibers();  // a fiber of its own comes after the spread ones
  writer_->Write(listing_, fiber);
}

}  // namespace tessaline
