/*
 * Carries a fiber into a listing as two lines and prepares the buffers they are formed in. By
 * default ComposeFiber has the writer form both lines and passes them to AppendFiber, which
 * appends the keyword line before the data line. The writer holds the fixed start of each line, so
 * WriteArea overwrites only what follows the data line's prefix.
 */
#include "core/RebarListing.h"

#include <algorithm>
#include <cstring>

#include "core/FiberText.h"

namespace tessaline {

void RebarListing::AppendFiber(const Fiber&, std::string_view keywordLine, std::string_view dataLine) {
  AppendLine(keywordLine);
  AppendLine(dataLine);
}

void RebarListing::ComposeFiber(const Fiber& fiber, FiberWriter& writer) {
  const auto [keyword, data] = writer.Compose(fiber);
  AppendFiber(fiber, keyword, data);
}

void RebarListing::ExpectFibers(std::int64_t) {}

std::string LineListing::Text(std::string_view lineEnd) const {
  std::string text;
  for (const std::string& line : lines_) {
    text += line;
    text += lineEnd;
  }
  return text;
}

FiberWriter::FiberWriter(const RebarSettings& settings)
    : keyword_("*rebar,element=beam,material=" + settings.material + ",name=rebar-"),
      data_(settings.elementSet + ","),
      keywordPrefix_(keyword_.size()),
      dataPrefix_(data_.size()) {
  // The prefix lengths were taken before the strings grow here, so they still mark where the
  // changing text starts.
  keyword_.resize(std::max(keywordPrefix_ + MaxNumberTextLength, CopiedStart));
  // The area, the two coordinates and their commas; the last coordinate's buffer whole.
  data_.resize(std::max(dataPrefix_ + 3 * (MaxNumberTextLength + 1), CopiedStart));
}

void AreaText::Form(double area) {
  length_ = FormatGeneralTo(text_, area).size();
  area_ = area;
}

void FiberWriter::WriteArea(double area) {
  const std::string_view text = areaText_.Of(area);
  std::memcpy(data_.data() + dataPrefix_, text.data(), text.size());
  // One past the area's comma: after "_PickedSet2," (12 bytes), "298.451302" puts the comma at 22
  // and this at 23.
  areaEnd_ = dataPrefix_ + text.size() + 1;
  data_[areaEnd_ - 1] = ',';
  coord1End_ = 0;  // the coordinates move
}

std::pair<std::string, std::string> FiberLines(const Fiber& fiber, const RebarSettings& settings) {
  FiberWriter writer(settings);
  const auto [keyword, data] = writer.Compose(fiber);
  // Copied into strings of their own, since the writer ends with this call.
  return {std::string(keyword), std::string(data)};
}

}  // namespace tessaline
