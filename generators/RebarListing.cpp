#include "generators/RebarListing.h"

#include <cstring>

#include "generators/NumberText.h"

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
  keyword_.reserve(keywordPrefix_ + MaxNumberTextLength);
  data_.reserve(dataPrefix_ + 3 * MaxNumberTextLength);
}

std::pair<std::string_view, std::string_view> FiberWriter::Compose(const Fiber& fiber) {
  char text[MaxNumberTextLength];
  keyword_.resize(keywordPrefix_);
  keyword_.append(text, FormatFiberNumberTo(text, fiber.number));
  if (!haveArea_ || std::memcmp(&area_, &fiber.area, sizeof area_) != 0) {
    data_.resize(dataPrefix_);
    data_ += FormatGeneral(fiber.area);
    data_ += ',';
    areaEnd_ = data_.size();
    area_ = fiber.area;
    haveArea_ = true;
  }
  data_.resize(areaEnd_);
  data_.append(text, FormatFixedTo(text, fiber.coord1));
  data_ += ',';
  data_.append(text, FormatFixedTo(text, fiber.coord2));
  return {keyword_, data_};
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
