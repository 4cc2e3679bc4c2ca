/*
 * Composes the two text lines of a fiber and passes them to a listing. FiberWriter keeps both
 * lines in buffers whose fixed beginnings are written once, so a fiber overwrites just its number,
 * its coordinates and, when it changed, the area. Compose returns views into those buffers, valid
 * until its next call or the writer's end, which is why FiberLines copies them.
 */
#include "generators/RebarListing.h"

#include <algorithm>
#include <cstring>

#include "generators/NumberText.h"

namespace tessaline {

// By default a fiber is just its two lines, keyword line first; a listing that needs the numbers
// overrides this.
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
  // Room for area and two coordinates, each with a comma. The number writers check no bounds, so
  // this size must cover their longest text.
  data_.resize(dataPrefix_ + 3 * (MaxNumberTextLength + 1));
}

std::pair<std::string_view, std::string_view> FiberWriter::Compose(const Fiber& fiber) {
  // Fibers of a group share one area, so its text is reused. Comparing bytes keeps 0.0 and -0.0
  // apart and lets a NaN match itself.
  if (!haveArea_ || std::memcmp(&area_, &fiber.area, sizeof area_) != 0) {
    const std::string area = FormatGeneral(fiber.area);
    char* end = std::copy(area.begin(), area.end(), data_.data() + dataPrefix_);
    *end++ = ',';
    areaEnd_ = static_cast<std::size_t>(end - data_.data());
    area_ = fiber.area;
    haveArea_ = true;
  }
  char* const keyword = keyword_.data();
  const char* const keywordEnd = FormatFiberNumberTo(keyword + keywordPrefix_, fiber.number);
  char* const data = data_.data();
  // Starts right after the area's comma, wherever the current area's text ended.
  char* dataEnd = FormatFixedTo(data + areaEnd_, fiber.coord1);
  *dataEnd++ = ',';
  dataEnd = FormatFixedTo(dataEnd, fiber.coord2);
  return {std::string_view(keyword, static_cast<std::size_t>(keywordEnd - keyword)),
          std::string_view(data, static_cast<std::size_t>(dataEnd - data))};
}

void FiberWriter::Write(RebarListing& listing, const Fiber& fiber) {
  const auto [keyword, data] = Compose(fiber);
  listing.AppendFiber(fiber, keyword, data);
}

std::pair<std::string, std::string> FiberLines(const Fiber& fiber, const RebarSettings& settings) {
  FiberWriter writer(settings);
  const auto [keyword, data] = writer.Compose(fiber);
  return {std::string(keyword), std::string(data)};
}

}  // namespace tessaline
