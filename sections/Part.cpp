/*
 * Builds a part from its kind's defaults, and settles the text its fiber numbering starts from.
 */
#include "sections/Part.h"

#include <charconv>

namespace tessaline {

Part NewPart(const SectionKind& kind) {
  return {&kind, DefaultTexts(kind)};
}

std::size_t StartFieldIndex(const SectionKind& kind) {
  return *FieldIndex(kind, "start");
}

std::optional<std::int32_t> ReadTag(std::string_view text) {
  std::int32_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "7 " yields 7 but leaves stop short
  // of end.
  if (text.empty() || text[0] == '+' || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::string StartText(const Part& part, std::size_t index, std::int32_t next) {
  if (part.startGiven || index == 0) return part.texts[StartFieldIndex(*part.kind)];
  return std::to_string(next);
}

}  // namespace tessaline
