#pragma once
// A listing passed through on its way to its sink, watched for what ABAQUS would refuse or misread:
// a rebar name given twice, a listing without a fiber, a line longer than ABAQUS's 256 characters.
// Nothing is changed; the warnings are there to be shown after the Print. Its memory does not grow
// with the number of fibers: it keeps the runs of consecutive numbers, one per group of fibers.
//
//   pipe --n=-5:                        {"the listing holds no fiber"}
//   box --n1=-3 --n2=2 (rebar--002, --001, --003, --002, --001):
//     {"the listing repeats rebar names, rebar--003 among them; ABAQUS refuses a name given twice"}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/RebarListing.h"

namespace tessaline {

inline constexpr std::size_t MaxAbaqusLine = 256;

class ListingCheck : public RebarListing {
 public:
  explicit ListingCheck(RebarListing& sink) : sink_(sink) {}

  // Passed on; what was seen stays, since the Prints of a run of several parts make one listing.
  void Clear() override { sink_.Clear(); }
  void AppendLine(std::string_view line) override { sink_.AppendLine(line); }
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override;
  void ExpectFibers(std::int64_t count) override { sink_.ExpectFibers(count); }

  // Fibers that reach the sink another way, a block at a time: `count` consecutive numbers (wrapping)
  // from `first`, and the first of them with a line longer than MaxAbaqusLine, if any.
  void NoteFibers(std::int32_t first, std::int64_t count, std::optional<std::int32_t> firstLong);

  // In a fixed order: repeated names, no fiber, long lines.
  std::vector<std::string> Warnings() const;

 private:
  struct Run {
    std::uint32_t first;
    std::uint64_t length;
  };

  RebarListing& sink_;
  std::vector<Run> runs_;
  std::uint64_t fibers_ = 0;
  std::optional<std::int32_t> firstLong_;  // the first fiber with a line past MaxAbaqusLine
};

}  // namespace tessaline
