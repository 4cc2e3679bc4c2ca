#pragma once
// The frame every Print follows: empty the listing, erase the diagram, read the fields in the tab's
// order, check, derive, draw the outline, append the header, then each fiber's two lines and its mark.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/Extended.h"
#include "core/FiberText.h"
#include "core/PrintErrors.h"
#include "core/RebarListing.h"
#include "diagram/CheckDiagram.h"
#include "sections/SectionField.h"

namespace tessaline {

// Composes the fibers of a long Print on other threads. Told at the header how many fibers follow, it
// either declines (false: every group is the Print's own loop) or takes every group of the Print in
// turn, as a function that appends the group's fibers [begin, end) to a listing, and appends them all to
// the Print's listing in order, exactly as one loop would: a failure of a group's `compose` at a fiber
// comes out of Add or Finish after the fibers before it, and no fiber after it.
class FiberSpreader {
 public:
  using Compose =
      std::function<void(std::int32_t begin, std::int32_t end, RebarListing& block, FiberWriter& writer)>;
  virtual ~FiberSpreader() = default;
  // A Print of `fibers` fibers written with `settings` begins: true when the spreader takes its groups.
  virtual bool Begin(std::int64_t fibers, const RebarSettings& settings) = 0;
  // The next group, of `count` fibers: `compose` is kept, and called on any thread, until they are all
  // appended. May append fibers of earlier groups, and throw their failure.
  virtual void Add(std::int32_t count, std::shared_ptr<const Compose> compose) = 0;
  // Appends every fiber not yet appended; throws the first failure. Ends the Print's spreading.
  virtual void Finish() = 0;
};

class PrintFrame {
 public:
  // Empties the listing and erases the diagram. `texts` are the texts of the kind's `fields`, in its
  // reading order, which the generator follows: each read names its field, and a read out of that order
  // is a fault of the generator (asserted), so the first field that fails in reading order is the one
  // reported. Without `marks` the fibers' marks are not drawn: for a diagram nobody sees. They never
  // fail, since each lies within the outline, whose drawing and its failures stay.
  PrintFrame(std::span<const SectionField> fields, std::span<const std::string> texts, RebarListing& listing,
             CheckDiagram& diagram, std::string_view decimalSeparator, bool marks = true);
  PrintFrame(const PrintFrame&) = delete;
  PrintFrame& operator=(const PrintFrame&) = delete;

  // The field `symbol`, the next one, as a real, stored as a double. Throws ConversionError or
  // ArithmeticError (overflow): Real("D") of "2OO" -> throws "'2OO' is not a valid floating point value".
  double Real(std::string_view symbol);
  // The field `symbol`, the next one, as a 32-bit integer. Throws ConversionError.
  std::int32_t Integer(std::string_view symbol);
  // The field `symbol`, the next one, as a count of 1 or more, named in the message of the InputError it
  // throws below 1: Count("layers") of "0" -> throws "...: layers must be 1 or more, not '0'".
  std::int32_t Count(std::string_view symbol);
  // The field `symbol`, the next one, as `read` makes it of its text: a PrintError it throws names the
  // field (FailedField). For the texts that are more than a number: a polygon's points.
  template <class Reader>
  auto Parse(std::string_view symbol, Reader read) {
    return Read(symbol, read);
  }
  // The decimal separator the reals are read with.
  std::string_view DecimalSeparator() const { return decimalSeparator_; }
  // Whether the fibers' marks are drawn; a generator that does not draw them through Group asks.
  bool Marks() const { return marks_; }
  // Coordinate 1, then coordinate 2.
  ReferencePoint Point();
  // The element set name, the material name and the first fiber number, read last.
  const RebarSettings& ReadSettings();
  // The place in the reading order of the field whose reading threw (a text that does not convert, a
  // count below 1); nullopt while none has. A front end names the failed field by it.
  std::optional<std::size_t> FailedField() const { return failedField_; }
  // The tab's check failed: throws InputError.
  [[noreturn]] void RejectInput() const;
  // The same, saying why: throws InputError(detail).
  [[noreturn]] void RejectInput(std::string_view detail) const;

  CheckDiagram& Diagram() { return diagram_; }
  // The diagram's centre, its width and height halved by whole-number division.
  int Xc() const { return diagram_.Width() / 2; }
  int Yc() const { return diagram_.Height() / 2; }

  // The two header lines, after telling the listing how many fibers follow.
  void AppendHeader(std::int64_t fiberCount);
  // One fiber's two lines. The settings must have been read.
  void AppendFiber(const Fiber& fiber);

  // Lets a Print without marks hand its groups to `spreader` when it is long; nullptr: every group in
  // one loop.
  void SpreadFibers(FiberSpreader* spreader) { spreader_ = marks_ ? nullptr : spreader; }
  // The fibers handed to the spreader, which reach the listing by another way, and their areas' sum.
  std::int64_t SpreadCount() const { return spreadCount_; }
  Extended SpreadArea() const { return spreadArea_; }
  // After the generator, or its failure: the spread fibers are all appended (or the first failure
  // among them thrown) before the Print ends.
  void FinishFibers();

  // One group of fibers: for i = 0 .. count-1, the fiber numbered first number + offset + i with the
  // group's area at place(i), then its mark(i). No pass at all when count < 1. place(i) depends on i
  // alone: a spreader calls it on several threads at once, for blocks of i, after Group has returned,
  // so `place` holds its values (captures by copy, [=]), never references to the generator's locals.
  template <class Place, class Mark>
  void Group(std::int64_t offset, std::int32_t count, double area, Place place, Mark mark) {
    const std::int32_t first = FirstNumber();
    if (spreading_) {
      if (count > 0) Spread(offset, count, area, place);
      return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
      const ReferencePoint at = place(i);
      AppendFiber({FiberNumber(first, offset + i), area, at.coord1, at.coord2});
      if (marks_) mark(i);
    }
  }

 private:
  // The group handed to the spreader, with a copy of `place`. Out of line, so that the group's own loop
  // keeps its values in registers.
  template <class Place>
  [[gnu::noinline]] void Spread(std::int64_t offset, std::int32_t count, double area, const Place& place) {
    const std::int32_t first = FirstNumber();
    spreadCount_ += count;
    spreadArea_ += Extended(count) * area;
    spreader_->Add(count, std::make_shared<const FiberSpreader::Compose>(
                              [first, offset, area, place](std::int32_t begin, std::int32_t end,
                                                           RebarListing& block, FiberWriter& writer) {
                                ComposeFibers(first, offset, area, place, begin, end, block, writer);
                              }));
  }

  // The fibers [begin, end) of a spread group. The places of a few fibers first, then their lines: each
  // place is a chain of dependent extended operations, and in a loop of their own the chains of
  // neighbouring fibers overlap. The fibers are stored well before they are read: a read of a fiber
  // just stored in wider pieces would wait for it to reach memory.
  template <class Place>
  static void ComposeFibers(std::int32_t first, std::int64_t offset, double area, const Place& place,
                            std::int32_t begin, std::int32_t end, RebarListing& block, FiberWriter& writer) {
    constexpr std::int32_t batch = 16;
    Fiber fibers[batch];
    for (std::int32_t i = begin; i < end; i += batch) {
      const std::int32_t size = std::min(batch, end - i);
      std::int32_t placed = 0;
      try {
        for (; placed < size; ++placed) {
          const ReferencePoint at = place(i + placed);
          fibers[placed] = {FiberNumber(first, offset + i + placed), area, at.coord1, at.coord2};
        }
      } catch (...) {
        // A fiber that fails comes after the fibers before it, as in one loop.
        for (std::int32_t j = 0; j < placed; ++j) writer.Write(block, fibers[j]);
        throw;
      }
      for (std::int32_t j = 0; j < size; ++j) writer.Write(block, fibers[j]);
    }
  }

  // The next field's text, after checking that it is the field `symbol`.
  std::string_view NextText(std::string_view symbol);
  // read(the next field's text), noting the field when it throws.
  template <class Reader>
  auto Read(std::string_view symbol, Reader read) {
    const std::string_view text = NextText(symbol);
    try {
      return read(text);
    } catch (const PrintError&) {
      failedField_ = next_ - 1;
      throw;
    }
  }
  std::int32_t FirstNumber() const;

  std::span<const SectionField> fields_;
  std::span<const std::string> texts_;
  std::size_t next_ = 0;
  std::optional<std::size_t> failedField_;
  RebarListing& listing_;
  CheckDiagram& diagram_;
  std::string decimalSeparator_;
  bool marks_;
  FiberSpreader* spreader_ = nullptr;
  bool spreading_ = false;  // the spreader took this Print's groups
  std::int64_t spreadCount_ = 0;
  Extended spreadArea_ = 0;
  std::optional<RebarSettings> settings_;
  std::optional<FiberWriter> writer_;
};

// Number of fibers a group of `count` writes: none when count < 1.
constexpr std::int64_t Fibers(std::int32_t count) {
  return count > 0 ? count : 0;
}

// Number of fibers `layers` layers of `perLayer` fibers write, held at the largest 64-bit count beyond
// it: Layered(3, 20) -> 60;  Layered(2147483647, 8589934588) -> 9223372036854775807.
constexpr std::int64_t Layered(std::int32_t layers, std::int64_t perLayer) {
  if (layers < 1 || perLayer < 1) return 0;
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  return perLayer > most / layers ? most : layers * perLayer;
}

// A stroke: move to one end, line to the other.
inline void Stroke(CheckDiagram& diagram, int x1, int y1, int x2, int y2) {
  diagram.MoveTo(x1, y1);
  diagram.LineTo(x2, y2);
}

inline void SetPen(CheckDiagram& diagram, Color color, int width) {
  diagram.SetPenColor(color);
  diagram.SetPenWidth(width);
}

}  // namespace tessaline
