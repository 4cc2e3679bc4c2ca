/*
 * Names are scanned byte by byte for UTF-8 control characters, and one shared test decides both
 * what is refused and what is escaped. The first control character throws, so warnings come back
 * only for a name without any. Messages quote the name in its escaped form and so stay on one
 * line.
 */
#include "core/NameCheck.h"

#include <cstdio>

namespace tessaline {
namespace {

// The length of the control character that starts at `at` in UTF-8, or 0.
std::size_t ControlLength(std::string_view text, std::size_t at) {
  // Past the end this gives 0, which matches no second or third byte, so a sequence cut short
  // counts as no control character.
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(at);
  if (lead < 0x20 || lead == 0x7F) return 1;
  if (lead == 0xC2 && byte(at + 1) >= 0x80 && byte(at + 1) <= 0x9F) return 2;
  if (lead == 0xE2 && byte(at + 1) == 0x80 && (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9)) return 3;
  return 0;
}

std::string Quoted(std::string_view field, std::string_view name) {
  return std::string(field) + ": the name \"" + ShownName(name) + "\"";
}

}  // namespace

std::string ShownName(std::string_view name) {
  std::string shown;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t length = ControlLength(name, i);
    const unsigned char c = static_cast<unsigned char>(name[i]);
    char escape[8];
    if (length == 0) {
      // Doubled, so that a typed backslash and n differ from the escape of a real line break.
      if (c == '\\') shown += '\\';
      shown += name[i++];
      continue;
    }
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (length == 1) {
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      shown += escape;
    } else if (length == 2) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(name[i + 1]));
      shown += escape;
    } else {
      shown += name[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
    }
    i += length;
  }
  return shown;
}

std::vector<std::string> CheckName(std::string_view field, std::string_view name) {
  bool comma = false;
  bool wide = false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (ControlLength(name, i) != 0) {
      throw NameError(Quoted(field, name) +
                      " holds a line break or another control character; a name may hold none, since it "
                      "must stay on its line of the listing.");
    }
    comma = comma || name[i] == ',';
    // Lead and continuation bytes of any multibyte character are all 0x80 or more.
    wide = wide || static_cast<unsigned char>(name[i]) >= 0x80;
  }
  std::vector<std::string> warnings;
  if (comma) warnings.push_back(Quoted(field, name) + " holds a comma, where ABAQUS ends the name");
  if (wide) {
    warnings.push_back(Quoted(field, name) +
                       " holds characters outside 7-bit ASCII, which ABAQUS may not read");
  }
  return warnings;
}

}  // namespace tessaline
