/*
 * Prints a single bar and checks both outputs: the complete listing, and the complete sequence of
 * drawing operations. The fields under test change the listing while the drawing stays the same. A
 * second test gives fields that cannot be converted or do not fit a double, and expects the
 * matching failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/PrintHarness.h"

namespace tessaline::testing {
namespace {

using Kind = DrawOp::Kind;

// Erase, then the pen and the one large dot in the centre, whatever the reference point.
const std::vector<DrawOp> CentreDot = {{Kind::Erase},
                                       {Kind::PenColor, 0, 0, 0, 0, clBlue},
                                       {Kind::PenWidth, 10},
                                       {Kind::Ellipse, 105, 120, 115, 130}};

struct PointCase {
  const char* name;
  Fields fields;
  std::vector<std::string> lines;
};

TEST(ReinforcementPoint, OneBarAtTheReferencePoint) {
  // Areas drop trailing zeros, coordinates keep six decimals. Numbers are padded to three digits
  // with the sign in front, so -7 after "rebar-" reads "rebar--007", and 1234 is printed whole.
  const PointCase cases[] = {
      {"defaults",
       {},
       {"*Transverse Shear", "1e+10,1e+10", KeywordLine(1), "_PickedSet2,20,0.000000,0.000000"}},
      {"area rounded, reference point as typed",
       {{"A", "314.15926535"}, {"coord1", "12.5"}, {"coord2", "-3"}},
       {"*Transverse Shear", "1e+10,1e+10", KeywordLine(1), "_PickedSet2,314.159265,12.500000,-3.000000"}},
      {"the first number is never offset",
       {{"start", "1234"}},
       {"*Transverse Shear", "1e+10,1e+10", "*rebar,element=beam,material=iSteel01,name=rebar-1234",
        "_PickedSet2,20,0.000000,0.000000"}},
      {"names",
       {{"element", "Beam-1.Set-2"}, {"material", "B500"}, {"start", "-7"}},
       {"*Transverse Shear", "1e+10,1e+10", "*rebar,element=beam,material=B500,name=rebar--007",
        "Beam-1.Set-2,20,0.000000,0.000000"}},
      {"area that rounds to zero",
       {{"A", "0.0000004"}},
       {"*Transverse Shear", "1e+10,1e+10", KeywordLine(1), "_PickedSet2,0,0.000000,0.000000"}},
  };
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.name);
    const PrintOutcome out = RunSection("point", c.fields);
    EXPECT_EQ(out.failure, Failure::None);
    // The harness leaves a line from an earlier Print: the listing is emptied first.
    EXPECT_EQ(out.lines, c.lines);
    // Comparing operations rather than shapes also pins the erase and the pen settings, in order.
    // The dot spans 105 to 115 and 120 to 130, so its centre is (110, 125) even when coord1 is
    // 12.5.
    EXPECT_EQ(out.ops, CentreDot);
  }
}

TEST(ReinforcementPoint, FailuresLeaveTheListingEmptyAndTheDiagramErased) {
  // Text must convert as a whole, so "20 mm2" fails on its unit, and "1e3" is no integer though it
  // would read as a floating point value. By contrast 1e400 is read and then overflows, since a
  // double ends near 1.8e308.
  const FailureCase cases[] = {
      {"bad area", {{"A", "20 mm2"}}, Failure::Conversion, "'20 mm2' is not a valid floating point value"},
      {"bad coordinate after a good area",
       {{"coord2", "--3"}},
       Failure::Conversion,
       "'--3' is not a valid floating point value"},
      {"bad first number", {{"start", "1e3"}}, Failure::Conversion, "'1e3' is not a valid integer value"},
      {"bar area beyond a double", {{"A", "1e400"}}, Failure::Arithmetic, "Floating point overflow"},
      {"coordinate beyond a double", {{"coord1", "-2e308"}}, Failure::Arithmetic, "Floating point overflow"},
  };
  ExpectFailures("point", cases);
}

}  // namespace
}  // namespace tessaline::testing
