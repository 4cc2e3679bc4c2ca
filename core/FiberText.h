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
  // Appends the fiber's lines to `listing`: composed in its own memory where it offers that.
  void Write(RebarListing& listing, const Fiber& fiber) { listing.ComposeFiber(fiber, *this); }
  // The most bytes ComposeTo writes, with line ends of `lineEnd` bytes.
  std::size_t MostComposed(std::size_t lineEnd) const {
    return keywordPrefix_ + dataPrefix_ + 4 * (MaxNumberTextLength + 1) + 2 * lineEnd;
  }
  // The lengths of a fiber's two lines, their line ends left out.
  struct LineSizes {
    std::size_t keyword;
    std::size_t data;
  };
  // The two lines of a fiber, each followed by `lineEnd`, written at `out`, which has room for
  // MostComposed(lineEnd.size()) bytes: the same lines as Compose's, written once where they go, never
  // composed here and copied (a copy that reads numbers just written waits for them to reach memory).
  LineSizes ComposeTo(char* out, const Fiber& fiber, std::string_view lineEnd) {
    if (!areaText_.Holds(fiber.area)) [[unlikely]]
      WriteArea(fiber.area);
    char* const start = out;
    out = CopyStart(out, keyword_.data(), keywordPrefix_);
    out += FormatFiberNumberTo(NumberTextBuffer(out, MaxNumberTextLength), fiber.number).size();
    const std::size_t keyword = static_cast<std::size_t>(out - start);
    out = WriteEnd(out, lineEnd);
    char* const data = out;
    out = placed1_.Write(CopyStart(out, data_.data(), areaEnd_), fiber.coord1);
    *out++ = ',';
    out = placed2_.Write(out, fiber.coord2);
    const std::size_t dataSize = static_cast<std::size_t>(out - data);
    WriteEnd(out, lineEnd);
    return {keyword, dataSize};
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
  // ComposeTo's text of one coordinate: written where it goes, and kept here from the second fiber in a
  // row that has it, as a wall's fibers do, to be copied from then on.
  class PlacedCoordinate {
   public:
    // Writes FormatFixed(value) at `out`, which has room for a number text, and gives its end.
    char* Write(char* out, double value) {
      if (!SameBits(value, value_) || !seen_) [[likely]] {
        seen_ = true;
        kept_ = 0;
        value_ = value;
        return out + FormatFixedTo(NumberTextBuffer(out, MaxNumberTextLength), value).size();
      }
      if (kept_ == 0) kept_ = FormatFixedTo(text_, value).size();
      std::memcpy(out, text_, MaxNumberTextLength);  // the whole room: one fixed copy
      return out + kept_;
    }

   private:
    char text_[MaxNumberTextLength];
    std::size_t kept_ = 0;  // the length of text_, 0 while the value has not come twice in a row
    bool seen_ = false;
    double value_ = 0;
  };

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
  PlacedCoordinate placed1_, placed2_;

  static bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

  // A line's fixed start, without a call when it is short: CopiedStart bytes whatever its length, from
  // its buffer, which holds at least that many, into the line's room, which holds its start and more
  // than that for its numbers; what follows is written over.
  static constexpr std::size_t CopiedStart = 64;
  static_assert(CopiedStart <= 2 * (MaxNumberTextLength + 1));
  static char* CopyStart(char* out, const char* from, std::size_t size) {
    if (size <= CopiedStart) [[likely]] {
      std::memcpy(out, from, CopiedStart);
    } else {
      std::memcpy(out, from, size);
    }
    return out + size;
  }
  // A line end, "\n" or "\r\n" in practice, without a call.
  static char* WriteEnd(char* out, std::string_view lineEnd) {
    if (lineEnd.size() <= 2) [[likely]] {
      if (!lineEnd.empty()) out[0] = lineEnd[0];
      if (lineEnd.size() == 2) out[1] = lineEnd[1];
    } else {
      std::memcpy(out, lineEnd.data(), lineEnd.size());
    }
    return out + lineEnd.size();
  }

  // A new area goes after the element set, once for its run of fibers.
  void WriteArea(double area);
};

}  // namespace tessaline
