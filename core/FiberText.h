#pragma once
// Internal to the listing's writers (the Print frame and tessaline-cli): the texts of one fiber after
// another, composed in buffers that are reused, so that a long Print allocates nothing per fiber.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/NumberText.h"
#include "core/RebarListing.h"

namespace tessaline {

// FormatGeneral of the last area asked for, formed again only when the area changes: a group's fibers
// share one area. Areas are told apart by their bits, so 0 and -0 each get their own text.
// AreaText cache;  cache.Of(298.451302) -> "298.451302";  cache.Of(20) -> "20"
class AreaText {
 public:
  // Whether `area` is the current one, whose text is formed.
  bool Holds(double area) const { return length_ != 0 && std::memcmp(&area_, &area, sizeof area) == 0; }
  // Makes `area` the current one, forming its text.
  void Form(double area);
  std::string_view Text() const { return std::string_view(text_, length_); }
  std::string_view Of(double area) {
    if (!Holds(area)) [[unlikely]]
      Form(area);
    return Text();
  }

 private:
  char text_[MaxNumberTextLength];
  std::size_t length_ = 0;  // 0 while no area has been formed
  double area_ = 0;
};

// Writes fibers of one settings into a listing, reusing its buffers.
class FiberWriter {
 public:
  explicit FiberWriter(const RebarSettings& settings);
  void Write(RebarListing& listing, const Fiber& fiber) {
    const auto [keyword, data] = Compose(fiber);
    listing.AppendFiber(fiber, keyword, data);
  }
  // The two lines of a fiber, valid until the next call.
  std::pair<std::string_view, std::string_view> Compose(const Fiber& fiber) {
    if (!areaText_.Holds(fiber.area)) [[unlikely]]
      WriteArea(fiber.area);
    char* const keyword = keyword_.data();
    const std::string_view number =
        FormatFiberNumberTo(NumberTextBuffer(keyword + keywordPrefix_, MaxNumberTextLength), fiber.number);
    // A wall's fibers share one coordinate: a coordinate the fiber before had keeps its text.
    char* const data = data_.data();
    const bool newCoord1 = !SameBits(fiber.coord1, coord1_) || coord1End_ == 0;
    if (newCoord1) {
      char* end = data + areaEnd_;
      end += FormatFixedTo(NumberTextBuffer(end, MaxNumberTextLength), fiber.coord1).size();
      *end++ = ',';
      coord1End_ = static_cast<std::size_t>(end - data);
      coord1_ = fiber.coord1;
    }
    if (newCoord1 || !SameBits(fiber.coord2, coord2_)) {
      char* const start = data + coord1End_;
      dataEnd_ =
          coord1End_ + FormatFixedTo(NumberTextBuffer(start, MaxNumberTextLength), fiber.coord2).size();
      coord2_ = fiber.coord2;
    }
    return {std::string_view(keyword, keywordPrefix_ + number.size()), std::string_view(data, dataEnd_)};
  }

 private:
  // Each line's fixed start, then room for the numbers, which are written in place.
  std::string keyword_;  // "*rebar,element=beam,material=<material>,name=rebar-"
  std::string data_;     // "<element set>,", then the area and "," up to areaEnd_
  std::size_t keywordPrefix_;
  std::size_t dataPrefix_;
  std::size_t areaEnd_ = 0;
  std::size_t coord1End_ = 0;  // after the first coordinate's text and its comma; 0: none written
  std::size_t dataEnd_ = 0;
  double coord1_ = 0, coord2_ = 0;
  AreaText areaText_;

  static bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

  // A new area goes after the element set, once for its run of fibers.
  void WriteArea(double area);
};

}  // namespace tessaline
