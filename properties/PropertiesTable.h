#pragma once
// The properties table: the six rows of a section's properties, fibers beside exact values, and the
// aligned text that the window and tessaline-cli show.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Extended.h"
#include "properties/SectionProperties.h"

namespace tessaline {

// One line of the table. A value is nullopt where it has no meaning: the centroid and the moments of a
// zero area, and the difference to an exact value of 0.
struct PropertyRow {
  std::string_view label;  // "area", "centroid 1", "centroid 2", "I11", "I22", "I12"
  std::optional<Extended> fibers;
  std::optional<Extended> exact;
  std::optional<Extended> difference;  // per cent: (fibers - exact) / |exact| x 100
};

// The six rows of one section. A moment no larger than 1e-12 of |I11| + |I22| of its own column is the
// rounding noise of a moment that vanishes (I12 of a symmetric section, I22 of a vertical row) and is 0.
// Default pipe: rows[3] -> {"I11", 26935230.0055, 27009842.8392382, -0.276243...};
//               rows[5] -> {"I12", 0, 0, nullopt}
std::array<PropertyRow, 6> PropertyRows(const SectionProperties& properties);

struct PropertiesBlock {
  std::string title;  // "pipe", "part 2: circle", "whole"
  SectionProperties properties;
};

// The aligned table: one column header, then per block a title line with its fiber count and its six
// rows. Areas and moments in the listing's general form, the centroid and the per cent in its fixed
// form, "-" for a value without meaning. Lines carry no line ending and no trailing blanks.
//   {"pipe", default pipe} ->
//                      fibers             exact  difference %
//   pipe, 20 fibers
//   area           5969.02604  5969.02604182061      0.000000
//   centroid 1       0.000000          0.000000             -
//   ...
//   I11         26935230.0055  27009842.8392382     -0.276243
std::vector<std::string> PropertiesTable(std::span<const PropertiesBlock> blocks);

// The table of one section as one row of a spreadsheet: per property its value from the fibers, the
// exact value and the difference in per cent, with the table's number texts and "" where it has "-".
// PropertiesColumns() -> {"area", "area exact", "area difference %", "centroid 1", ..., "I12 difference %"}
// PropertiesCells(default pipe) -> {"5969.02604", "5969.02604182061", "0.000000", "0.000000", "0.000000",
//                                   "", ..., "0", "0", ""}
std::array<std::string, 18> PropertiesColumns();
std::array<std::string, 18> PropertiesCells(const SectionProperties& properties);

}  // namespace tessaline
