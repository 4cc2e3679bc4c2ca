// Bars at listed points: each point one bar in the order given, its own area or A, from the reference
// point; the same bars as a perimeter's give its listing; a list that does not read is refused by point.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PrintErrors.h"
#include "diagram/RecordingDiagram.h"
#include "properties/SectionProperties.h"
#include "sections/Sections.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

// Prints one section kind with the given fields laid over its defaults and returns the listing's
// lines: two header lines, then a keyword line and a data line per bar. The kind's name must be a
// known one, since the lookup's result is dereferenced unchecked. An exception from the print
// passes through to the caller.
std::vector<std::string> Listing(std::string_view kind, std::initializer_list<FieldOverride> fields) {
  const SectionKind& found = *FindSectionKind(kind);
  LineListing listing;
  RecordingDiagram diagram(found.diagramWidth, found.diagramHeight);
  RunPrint(found, DefaultTextsWith(found, fields), listing, diagram);
  return listing.lines();
}

TEST(ReinforcementBars, EachPointIsABarInTheOrderGivenWithItsOwnAreaOrA) {
  // Point 2 brings its own 490.9 while points 1 and 3 fall back to A. The x values move by coord1
  // = 10, so -50.5 becomes -40.5, and the numbers run on from start as 007, 008, 009.
  const std::vector<std::string> lines = Listing(
      "bars", {{"points", "0 0; 100 0 490.9; -50.5 20"}, {"A", "201.1"}, {"coord1", "10"}, {"start", "7"}});
  EXPECT_EQ(
      lines,
      (std::vector<std::string>{
          "*Transverse Shear", "1e+10,1e+10", "*rebar,element=beam,material=iSteel01,name=rebar-007",
          "_PickedSet2,201.1,10.000000,0.000000", "*rebar,element=beam,material=iSteel01,name=rebar-008",
          "_PickedSet2,490.9,110.000000,0.000000", "*rebar,element=beam,material=iSteel01,name=rebar-009",
          "_PickedSet2,201.1,-40.500000,20.000000"}));
}

// The perimeter's twelve bars typed as a list give the perimeter's own listing, byte for byte.
TEST(ReinforcementBars, APerimetersBarsListedGiveItsListing) {
  const std::vector<std::string> perimeter =
      Listing("perimeter", {{"a", "300"}, {"b", "500"}, {"n1", "3"}, {"n2", "5"}, {"A", "314.16"}});
  std::string points;
  for (std::size_t line = 3; line < perimeter.size(); line += 2) {
    const std::string& data = perimeter[line];
    // A data line reads set,area,x,y; its three commas bound the fields, and the x and y between
    // and after them are rejoined with a space, as in "-150.000000 -250.000000".
    const std::size_t area = data.find(','), x = data.find(',', area + 1), y = data.find(',', x + 1);
    points += (points.empty() ? "" : "; ") + data.substr(x + 1, y - x - 1) + " " + data.substr(y + 1);
  }
  EXPECT_EQ(Listing("bars", {{"points", points}, {"A", "314.16"}}), perimeter);
}

TEST(ReinforcementBars, AListThatDoesNotReadIsRefusedByPoint) {
  const struct {
    const char* points;
    const char* message;
  } cases[] = {
      {"", "points: no point"},
      {"  ", "points: no point"},
      {"0 0; 1 x", "points, point 2, number 2: 'x' is not a valid floating point value"},
      {"0 0 1 2", "points, point 1: 4 numbers, not 2 or 3"},
      {"0 0 | 1 1", "points: one list of points, without '|'"},
  };
  const SectionKind& bars = *FindSectionKind("bars");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    LineListing listing;
    // Points and numbers within a point are counted from 1 in the message, so the x in "0 0; 1 x"
    // is point 2, number 2.
    EXPECT_THROW_MSG(RunPrint(bars, DefaultTextsWith(bars, {{"points", c.points}}), listing), InputError,
                     std::string(InputErrorText) + ": " + c.message);
    EXPECT_TRUE(listing.lines().empty());
  }
}

TEST(ReinforcementBars, TheExactSectionIsThePointsWithTheirAreasAsTyped) {
  const SectionKind& bars = *FindSectionKind("bars");
  // The listing would round 0.0000004 to 0 at six decimals; the exact section must keep it, giving
  // 2.0000004 in total.
  const std::vector<std::string> texts =
      DefaultTextsWith(bars, {{"points", "-100 0 0.0000004; 100 0"}, {"A", "2"}, {"coord2", "5"}});
  const CentralMoments exact = *PrintProperties(bars, texts).exact.Central();
  EXPECT_DOUBLE_EQ(static_cast<double>(exact.area), 2.0000004);
  EXPECT_NEAR(static_cast<double>(exact.centroid2), 5, 1e-12);
  // Two areas p and q at distance d have p q / (p + q) d^2 about their centroid; here d = 200,
  // which gives about 0.016.
  EXPECT_NEAR(static_cast<double>(exact.i22), 0.0000004 * 2 / 2.0000004 * 200 * 200, 1e-6);
}

}  // namespace
}  // namespace tessaline
