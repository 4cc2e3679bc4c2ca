/*
 * Passes fibers on to a sink while remembering their numbers as runs, then words warnings about
 * the listing as a whole. Each fiber forwarded is also noted as a run of one, and a block of
 * consecutive fibers can be noted in one call. A run that continues the last one extends it, so
 * memory grows with breaks in the numbering, not with fibers. Repeats are looked for only when the
 * warnings are asked for.
 */
#include "core/ListingCheck.h"

#include <algorithm>

#include "core/NumberText.h"

namespace tessaline {
namespace {

constexpr std::uint64_t Numbers = std::uint64_t{1} << 32;

// A number in the listing's 32-bit wrapping order.
std::uint32_t Place(std::int32_t number) {
  // -1 becomes 4294967295 and -2147483648 becomes 2147483648, one past 2147483647, so a run
  // crosses the signed limit unbroken.
  return static_cast<std::uint32_t>(number);
}

std::string RebarName(std::uint32_t place) {
  return "rebar-" + FormatFiberNumber(static_cast<std::int32_t>(place));
}

// The place of a number given twice, if any.
std::optional<std::uint32_t> Repeated(std::vector<std::pair<std::uint64_t, std::uint64_t>> spans) {
  std::sort(spans.begin(), spans.end());
  for (std::size_t i = 1; i < spans.size(); ++i) {
    // Ends are exclusive: [1, 21) and [20, 25) repeat 20, while [1, 21) and [21, 25) only touch.
    if (spans[i].first < spans[i - 1].second) return static_cast<std::uint32_t>(spans[i].first);
    spans[i].second = std::max(spans[i].second, spans[i - 1].second);
  }
  return std::nullopt;
}

}  // namespace

void ListingCheck::AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) {
  sink_.AppendFiber(fiber, keywordLine, dataLine);
  const bool isLong = keywordLine.size() > MaxAbaqusLine || dataLine.size() > MaxAbaqusLine;
  NoteFibers(fiber.number, 1, isLong ? std::optional<std::int32_t>(fiber.number) : std::nullopt);
}

void ListingCheck::NoteFibers(std::int32_t first, std::int64_t count, std::optional<std::int32_t> firstLong) {
  if (count < 1) return;
  fibers_ += static_cast<std::uint64_t>(count);
  const std::uint32_t place = Place(first);
  // The cast wraps the run's end, so a run ending at 4294967295 is continued by place 0.
  if (!runs_.empty() && static_cast<std::uint32_t>(runs_.back().first + runs_.back().length) == place) {
    runs_.back().length += static_cast<std::uint64_t>(count);
  } else {
    runs_.push_back({place, static_cast<std::uint64_t>(count)});
  }
  if (!firstLong_ && firstLong) firstLong_ = firstLong;
}

std::vector<std::string> ListingCheck::Warnings() const {
  std::vector<std::string> warnings;
  // Each run as one or two spans of [0, 2^32), split where it wraps.
  std::optional<std::uint32_t> repeated;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;
  for (const Run& run : runs_) {
    // Beyond 2^32 fibers a run meets its own first number again.
    if (run.length > Numbers) {
      repeated = run.first;
      break;
    }
    const std::uint64_t end = run.first + run.length;
    // First 4294967295 with length 3 gives [4294967295, 4294967296) and [0, 2).
    spans.emplace_back(run.first, std::min(end, Numbers));
    if (end > Numbers) spans.emplace_back(0, end - Numbers);
  }
  if (!repeated) repeated = Repeated(std::move(spans));
  if (repeated) {
    warnings.push_back("the listing repeats rebar names, " + RebarName(*repeated) +
                       " among them; ABAQUS refuses a name given twice");
  }
  if (fibers_ == 0) warnings.emplace_back("the listing holds no fiber");
  if (firstLong_) {
    warnings.push_back("the listing has lines longer than ABAQUS's " + std::to_string(MaxAbaqusLine) +
                       " characters, the first for " + RebarName(Place(*firstLong_)));
  }
  return warnings;
}

}  // namespace tessaline
