#pragma once
// The catalogue of rolled profiles (data/profiles/, built in as a table): each a kind with its
// dimensions, found by the name makers print, ignoring case, spaces and hyphens, so that "HE 300 B",
// "he 300 b", "HE-300-B" and "HEB300" are one profile.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sections/Sections.h"

namespace tessaline {

struct ProfileRow {
  std::string_view designation;  // as printed: "HE 300 B", "SHS-HF 200 x 200 x 10"
  std::string_view series;       // "HE", "IPE A", "RHS-CF", "CHS-HF"
  std::string_view kind;         // "ibeam", "rhs", "pipe"
  // The file's dimensions in its column order: ibeam h b tw tf r; rhs h b t; pipe D t.
  std::array<std::string_view, 5> dimensions;
  std::string_view mass;  // kg/m, as the file gives it
};

// Every profile, in the files' order: the I-sections, the rectangular, the circular hollow sections.
std::span<const ProfileRow> Profiles();

// The name as it is matched: lower case, without spaces and hyphens, a number's ".0" dropped:
// "HE-300 B" -> "he300b"; "SHS-HF 200 x 200 x 10.0" -> "shshf200x200x10".
std::string ProfileKey(std::string_view name);
// The profile of that name; nullptr for none. An H section is found by its series letters before the
// size too, as makers also print it: "HEB 300" -> HE 300 B.
const ProfileRow* FindProfile(std::string_view name);
// The `count` profiles whose names are nearest to `name` (fewest letters to change), nearest first; on
// a tie the nearest in size (the first number), then the files' order: for an unknown name's refusal.
std::vector<const ProfileRow*> NearestProfiles(std::string_view name, std::size_t count = 3);
// The refusal of a name that is no profile's: "unknown profile 'HE 310 B'; the nearest are HE 320 B,
// HE 300 B, HE 340 B".
std::string UnknownProfileMessage(std::string_view name);

// The profiles whose names hold `filter`, as matched, in the files' order: "hea" -> the HE .. A sections
// (also "HEA 300"); "" -> every one.
std::vector<const ProfileRow*> ProfilesHolding(std::string_view filter);

// The profile's kind and its dimension fields' texts by symbol; a hollow section's corner radii by its
// series' rule: hot-finished ro = 1.5 t, ri = t; cold-formed ro = 2 t (t <= 6), 2.5 t (t <= 10), 3 t,
// ri = ro - t. SHS-HF 200 x 200 x 10 -> rhs {h 200.0, b 200.0, t 10.0, ro 15, ri 10}.
const SectionKind& ProfileKind(const ProfileRow& row);
std::vector<std::pair<std::string_view, std::string>> ProfileDimensions(const ProfileRow& row);
// The kind's default texts with the profile's dimensions and, for an I or a hollow rectangle, counts
// that put two cells or more through its thinnest wall each way, and 40 or more: HE 300 B -> n1 55
// (across tw = 11), n2 40.
std::vector<std::string> ProfileTexts(const ProfileRow& row);

}  // namespace tessaline
