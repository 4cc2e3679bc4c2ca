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

// The rows after the six: the principal moments I1 >= I2 and the angle of I1's axis from coordinate 1
// in degrees, counter-clockwise in (-90, 90] ("-" where every axis is principal: a circle); the radii of
// gyration r1 = sqrt(I11 / area), r2; the elastic moduli Wel1 = I11 over the largest distance along
// coordinate 2 from the centroid to the section (the fibers' places for the fibers, the outline for
// the exact value), Wel2 likewise; the torsion constant J and the shear centre, exact only, each part's
// own (a bar has J 0 and no shear centre; a section of several parts neither: SeveralPartsNote); last
// the plastic moduli Wpl1 and Wpl2 about the equal-area axes (properties/PlasticModuli.h), for the whole
// of all its parts together, their noise judged as the moments' is.
// Default pipe: {"I1", 26935230.0055, 27009842.8392382, -0.276243...}, {"angle", nullopt, nullopt, nullopt},
//               {"Wel1", 287062.958269972, 270098.428392382, 6.280870...}, {"J", nullopt, 54019685.6784765,
//               nullopt}, {"Wpl1", 362488.837516827, 361333.333333333 ((200^3 - 180^3) / 6), 0.319789...}
std::vector<PropertyRow> FurtherPropertyRows(const SectionProperties& properties);

// The table's last line when a block is a section of several parts.
inline constexpr std::string_view SeveralPartsNote =
    "J and the shear centre are each part's own: a section of several parts has none";

struct PropertiesBlock {
  std::string title;  // "pipe", "part 2: circle", "whole"
  SectionProperties properties;
};

// The aligned table: one column header, then per block a title line with its fiber count, its six
// rows and the further rows (in the six's columns, which a wider cell of the further rows widens for
// them alone; the plastic moduli's rows likewise for theirs), and SeveralPartsNote after the blocks when one
// is of several parts. Areas and moments in the listing's general form, the centroid and the per cent in its
// fixed form, "-" for a value without meaning. Lines carry no line ending and no trailing blanks.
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
// The same for the further rows, which a spreadsheet puts after the six's columns:
// FurtherPropertiesColumns() -> {"I1", "I1 exact", "I1 difference %", ..., "Wpl2 difference %"}
std::vector<std::string> FurtherPropertiesColumns();
std::vector<std::string> FurtherPropertiesCells(const SectionProperties& properties);
// Both, as a batch's summary.csv has them after its set, parts and fibers: the six's, then the further.
std::vector<std::string> SummaryColumns();
std::vector<std::string> SummaryCells(const SectionProperties& properties);

}  // namespace tessaline
