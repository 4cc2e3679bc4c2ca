// Any bytes as a section file. Reading throws nothing but SectionFileError; every set it gives holds its
// kind's texts, its rows in order; read as a stream in small pieces it gives the same sets and the same
// error; and the sets without an error, written and read again, come back the same.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sections/SectionFile.h"
#include "tests/fuzz/FuzzCheck.h"

namespace tessaline::fuzz {
namespace {

bool SameParts(const SectionSet& a, const SectionSet& b) {
  if (a.name != b.name || a.parts.size() != b.parts.size()) return false;
  for (std::size_t p = 0; p < a.parts.size(); ++p) {
    const Part& x = a.parts[p];
    const Part& y = b.parts[p];
    if (x.kind != y.kind || x.texts != y.texts || x.startGiven != y.startGiven || x.matTag != y.matTag)
      return false;
  }
  return true;
}

}  // namespace
}  // namespace tessaline::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaline;
  using namespace tessaline::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // The stream in pieces of 1 to 7 bytes, as a pipe may give them.
  std::vector<SectionSet> streamed;
  std::string streamError;
  try {
    std::string_view rest = text;
    const std::size_t piece = size % 7 + 1;
    SectionFileReader reader([&rest, piece](char* buffer, std::size_t room) {
      const std::size_t given = std::min({room, piece, rest.size()});
      rest.copy(buffer, given);
      rest.remove_prefix(given);
      return given;
    });
    while (std::optional<SectionSet> set = reader.Next()) streamed.push_back(std::move(*set));
  } catch (const SectionFileError& error) {
    streamError = std::to_string(error.Row()) + " " + error.what();
  }

  std::vector<SectionSet> sets;
  try {
    sets = ReadSectionFile(text);
  } catch (const SectionFileError& error) {
    FUZZ_CHECK(error.Row() >= 1, Quote(text));
    FUZZ_CHECK(streamError == std::to_string(error.Row()) + " " + error.what(), Quote(text));
    return 0;
  }
  FUZZ_CHECK(streamError.empty() && streamed.size() == sets.size(), Quote(text));
  for (std::size_t s = 0; s < sets.size(); ++s) {
    FUZZ_CHECK(SameParts(streamed[s], sets[s]) && streamed[s].row == sets[s].row &&
                   streamed[s].error.has_value() == sets[s].error.has_value(),
               Quote(text));
  }
  std::vector<SectionSet> whole;
  std::size_t lastRow = 1;
  for (const SectionSet& set : sets) {
    FUZZ_CHECK(set.row > lastRow, "rows out of order: " + Quote(text));
    lastRow = set.row;
    for (const Part& part : set.parts) {
      FUZZ_CHECK(part.kind != nullptr && part.texts.size() == part.kind->fields.size(), Quote(text));
      FUZZ_CHECK(part.row >= set.row, Quote(text));
    }
    if (set.error) FUZZ_CHECK(set.error->Row() >= set.row, Quote(text));
    if (!set.error && !set.name.empty()) whole.push_back(set);
  }

  const std::string written = WriteSectionFile(whole);
  std::vector<SectionSet> again;
  try {
    again = ReadSectionFile(written);
  } catch (const SectionFileError& error) {
    Fail("written file does not read", Quote(written) + ": " + error.what(), __FILE__, __LINE__);
  }
  FUZZ_CHECK(again.size() == whole.size(), Quote(text) + " wrote " + Quote(written));
  for (std::size_t s = 0; s < whole.size(); ++s) {
    FUZZ_CHECK(!again[s].error && SameParts(again[s], whole[s]), Quote(text) + " wrote " + Quote(written));
  }
  return 0;
}
