#include "core/RebarListing.h"

#include <algorithm>
#include <cstring>

#include "core/NumberText.h"

namespace tessaline {

void RebarListing::AppendFiber(const Fiber&, std::string_view keywordLine, std::string_view dataLine) {
  AppendLine(keywordLine);
  AppendLine(dataLine);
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
      dataPrefix_(data_.size()),
      areaEnd_(data_.size()) {
  keyword_.resize(keywordPrefix_ + MaxNumberTextLength);
  data_.resize(dataPrefix_ + 3 * (MaxNumberTextLength + 1));
}

void FiberWriter::WriteArea(double area) {
  const std::string text = FormatGeneral(area);
  char* end = std::copy(text.begin(), text.end(), data_.data() + dataPrefix_);
  *end++ = ',';
  areaEnd_ = static_cast<std::size_t>(end - data_.data());
  area_ = area;
  haveArea_ = true;
}

std::pair<std::string, std::string> FiberLines(const Fiber& fiber, const RebarSettings& settings) {
  FiberWriter writer(settings);
  const auto [keyword, data] = writer.Compose(fiber);
  return {std::string(keyword), std::string(data)};
}

}  // namespace tessaline
