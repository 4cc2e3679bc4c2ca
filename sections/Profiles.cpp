/*
 * Looks up rolled profiles in a constant table and turns a row into field texts for its section
 * kind. Names are compared through normalised keys: ProfileKey makes one from any text, and KeysOf
 * gives the one or two keys a row answers to. Exact lookup, nearest-name ranking and filtering
 * each scan the whole table and rebuild those keys. On the other path, ProfileDimensions maps a
 * row's columns to symbols and derives corner radii, and ProfileTexts adds cell counts before
 * filling in the kind's defaults. Lengths are computed as whole thousandths, so no binary rounding
 * gets into the texts.
 */
#include "sections/Profiles.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <cmath>
#include <numeric>
#include <regex>

namespace tessaline {

// A const at namespace scope is local to its file by default; extern makes this name the table
// defined elsewhere.
extern const std::span<const ProfileRow> ProfileRows;  // the generated ProfileTable.cpp

namespace {

// A wall's text in thousandths: "3.2" -> 3200. The files give at most three decimals.
std::int64_t Thousandths(std::string_view text) {
  std::int64_t value = 0;
  // Stays -1 until a point is seen, so digits before it are not counted. "3.2" ends as 32 with one
  // decimal and is multiplied by 10 twice; "15" has none and is multiplied three times.
  int decimals = -1;
  for (const char c : text) {
    if (c == '.') {
      decimals = 0;
      continue;
    }
    assert(c >= '0' && c <= '9');
    value = value * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  for (int d = std::max(decimals, 0); d < 3; ++d) value *= 10;
  return value;
}

// Thousandths as a decimal text without trailing zeros: 4800 -> "4.8", 15000 -> "15".
std::string DecimalText(std::int64_t thousandths) {
  std::string text = std::to_string(thousandths / 1000);
  // Adding 1000 and cutting the leading 1 keeps the fraction's own leading zeros: 4050 gives 1050,
  // then "050", then "05", so the text is "4.05".
  std::string fraction = std::to_string(1000 + thousandths % 1000).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  return fraction.empty() ? text : text + "." + fraction;
}

// The keys a row is found by: its name's, and an H section's with the letters before the size.
std::vector<std::string> KeysOf(const ProfileRow& row) {
  // The name's own key must stay first: NearestProfiles takes a row's size from element 0.
  std::vector<std::string> keys{ProfileKey(row.designation)};
  static const std::regex h("HE ([0-9]+) ([A-Z]+)");
  std::cmatch match;
  if (std::regex_match(row.designation.begin(), row.designation.end(), match, h))
    keys.push_back("he" + ProfileKey(match.str(2)) + match.str(1));
  return keys;
}

// The first number of a key, for ranking names equally near: "he300b" -> 300; none -> -1.
double FirstNumber(std::string_view key) {
  const std::size_t begin = key.find_first_of("0123456789");
  if (begin == std::string_view::npos) return -1;
  double value = 0;
  std::from_chars(key.data() + begin, key.data() + key.size(), value);
  return value;
}

// Letters to insert, delete or change to make one text the other.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the edit-distance table, updated in place. Before pass i, row[j] is the distance
  // from the first i - 1 letters of a to the first j letters of b; `diagonal` saves the value from
  // the previous pass that the update of row[j - 1] has just overwritten.
  std::vector<std::size_t> row(b.size() + 1);
  std::iota(row.begin(), row.end(), std::size_t{0});
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::span<const ProfileRow> Profiles() {
  return ProfileRows;
}

std::string ProfileKey(std::string_view name) {
  std::string key;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == ' ' || c == '-') continue;
    // A number's decimal point followed by zeros alone: "10.0" is 10.
    if (c == '.' && i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) {
      std::size_t end = i + 1;
      while (end < name.size() && name[end] == '0') ++end;
      // At least one zero must follow the point, and no other digit after the zeros: "10.0x5"
      // loses its ".0", while "10.05" and "4.50" stay whole.
      if (end > i + 1 && (end == name.size() || !std::isdigit(static_cast<unsigned char>(name[end])))) {
        // The loop's own ++i then steps to the first character after the zeros.
        i = end - 1;
        continue;
      }
    }
    key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

// Compares whole keys, so part of a name finds nothing; were two rows to share a key, the earlier
// one would win.
const ProfileRow* FindProfile(std::string_view name) {
  const std::string key = ProfileKey(name);
  for (const ProfileRow& row : Profiles()) {
    for (const std::string& rowKey : KeysOf(row))
      if (rowKey == key) return &row;
  }
  return nullptr;
}

std::vector<const ProfileRow*> NearestProfiles(std::string_view name, std::size_t count) {
  const std::string key = ProfileKey(name);
  const double number = FirstNumber(key);
  struct Ranked {
    std::size_t distance;
    double sizeApart;  // of the first numbers, between names equally near
    const ProfileRow* row;
  };
  std::vector<Ranked> ranked;
  for (const ProfileRow& row : Profiles()) {
    // The largest value, so the first key's distance replaces it; a row counts with the nearer of
    // its keys.
    std::size_t distance = std::string::npos;
    for (const std::string& rowKey : KeysOf(row)) distance = std::min(distance, EditDistance(key, rowKey));
    ranked.push_back({distance, std::abs(FirstNumber(KeysOf(row)[0]) - number), &row});
  }
  // Stable, so rows equal in both measures keep the table's order. For "HE 310 B", both HE 300 B
  // and HE 340 B are one letter away, and the sizes, 10 against 30 apart, put HE 300 B first.
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.sizeApart < b.sizeApart;
  });
  std::vector<const ProfileRow*> nearest;
  for (std::size_t i = 0; i < ranked.size() && i < count; ++i) nearest.push_back(ranked[i].row);
  return nearest;
}

std::vector<const ProfileRow*> ProfilesHolding(std::string_view filter) {
  const std::string key = ProfileKey(filter);
  std::vector<const ProfileRow*> rows;
  for (const ProfileRow& row : Profiles()) {
    const std::vector<std::string> keys = KeysOf(row);
    // Each key is searched separately, so a match cannot run from one key into the other.
    if (std::any_of(keys.begin(), keys.end(),
                    [&](const std::string& rowKey) { return rowKey.find(key) != std::string::npos; }))
      rows.push_back(&row);
  }
  return rows;
}

std::string UnknownProfileMessage(std::string_view name) {
  std::string nearest;
  for (const ProfileRow* row : NearestProfiles(name))
    nearest += (nearest.empty() ? "" : ", ") + std::string(row->designation);
  return "unknown profile '" + std::string(name) + "'; the nearest are " + nearest;
}

const SectionKind& ProfileKind(const ProfileRow& row) {
  // The row's kind must be one FindSectionKind knows, since the result is dereferenced.
  const SectionKind* kind = FindSectionKind(row.kind);
  assert(kind != nullptr);
  return *kind;
}

std::vector<std::pair<std::string_view, std::string>> ProfileDimensions(const ProfileRow& row) {
  const std::string_view* d = row.dimensions.data();
  if (row.kind == "ibeam")
    return {{"h", std::string(d[0])},
            {"b", std::string(d[1])},
            {"tw", std::string(d[2])},
            {"tf", std::string(d[3])},
            {"r", std::string(d[4])}};
  if (row.kind == "rhs") {
    const std::int64_t t = Thousandths(d[2]);
    const bool cold = row.series.ends_with("-CF");
    // Both limits are inclusive. Cold-formed t = 6 gives ro = 12 and ri = 6; t = 8 gives ro = 20
    // and ri = 12; t = 12 gives ro = 36 and ri = 24.
    const std::int64_t ro = !cold ? t * 3 / 2 : t <= 6000 ? 2 * t : t <= 10000 ? t * 5 / 2 : 3 * t;
    const std::int64_t ri = cold ? ro - t : t;
    return {{"h", std::string(d[0])},
            {"b", std::string(d[1])},
            {"t", std::string(d[2])},
            {"ro", DecimalText(ro)},
            {"ri", DecimalText(ri)}};
  }
  assert(row.kind == "pipe");
  return {{"D", std::string(d[0])}, {"t", std::string(d[1])}};
}

std::vector<std::string> ProfileTexts(const ProfileRow& row) {
  const std::vector<std::pair<std::string_view, std::string>> dimensions = ProfileDimensions(row);
  std::vector<FieldOverride> overrides;
  for (const auto& [symbol, text] : dimensions) overrides.emplace_back(symbol, text);
  // Cells no wider than half the thinnest wall across them (the web across b, the flanges through h),
  // and 40 or more each way, so that the cells' own second moments, which the fibers leave out, stay
  // below half a percent of a small thick-walled section's.
  const std::string_view* d = row.dimensions.data();
  // Twice the side over the wall, rounded up: a side of 300 with a wall of 11 gives 610999 / 11000
  // = 55. The wall must be above zero, as it is the divisor.
  const auto cells = [](std::string_view side, std::string_view wall) {
    const std::int64_t s = Thousandths(side), w = Thousandths(wall);
    return std::to_string(std::max<std::int64_t>((2 * s + w - 1) / w, 40));
  };
  // Declared outside the block so that both texts still exist when DefaultTextsWith is given the
  // overrides.
  std::string n1, n2;
  if (row.kind != "pipe") {
    n1 = cells(d[1], d[2]);
    // The flange thickness has its own column only in an I-section; a hollow rectangle has one
    // wall, d[2], for both directions.
    n2 = cells(d[0], row.kind == "ibeam" ? d[3] : d[2]);
    overrides.emplace_back("n1", n1);
    overrides.emplace_back("n2", n2);
  }
  return DefaultTextsWith(ProfileKind(row), overrides);
}

}  // namespace tessaline
