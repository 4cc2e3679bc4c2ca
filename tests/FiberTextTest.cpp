#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/FiberText.h"
#include "core/NumberText.h"
#include "core/RebarListing.h"

namespace tessaline {
namespace {

TEST(FiberLines, TheHeadersExample) {
  const auto [keyword, data] =
      FiberLines({1, 298.451302, 93.830392, 14.861274}, {"_PickedSet2", "iSteel01", 1});
  EXPECT_EQ(keyword, "*rebar,element=beam,material=iSteel01,name=rebar-001");
  EXPECT_EQ(data, "_PickedSet2,298.451302,93.830392,14.861274");
}

// Areas that change between long and short texts, come back, and differ only in their sign or bits.
const std::vector<double> AreaSequence = {298.451302, 298.451302, 20, 1e-5, 1.7976931348623157e308,
                                          20,         -0.0,       0,  0,    -123456789012345.6};

TEST(AreaText, EveryAreaGetsItsOwnTextWhateverCameBefore) {
  AreaText cache;
  double last = 0;
  for (std::size_t i = 0; i < AreaSequence.size(); ++i) {
    const double area = AreaSequence[i];
    SCOPED_TRACE(testing::Message() << "area " << i << ": " << area);
    EXPECT_EQ(cache.Holds(area), i != 0 && std::memcmp(&area, &last, sizeof area) == 0);
    EXPECT_EQ(cache.Of(area), FormatGeneral(area));
    EXPECT_TRUE(cache.Holds(area));
    EXPECT_EQ(cache.Text(), FormatGeneral(area));
    last = area;
  }
}

TEST(FiberWriter, ReusedBuffersGiveEachFibersOwnLines) {
  const RebarSettings settings{"Set-1", "Steel", 1};
  FiberWriter writer(settings);
  std::int32_t number = 998;
  for (const double area : AreaSequence) {
    const Fiber fiber{number++, area, -98765432109876.55 / number, 1e18 + number};
    SCOPED_TRACE(testing::Message() << "fiber " << fiber.number);
    const auto [keyword, data] = writer.Compose(fiber);
    const auto [alone1, alone2] = FiberLines(fiber, settings);
    EXPECT_EQ(keyword, alone1);
    EXPECT_EQ(data, alone2);
  }
}

// Fibers that keep one coordinate or the other, as a wall's do, while the other's text grows or
// shrinks, the area changes under them, or a coordinate turns from 0 to -0.
TEST(FiberWriter, KeptCoordinatesAndChangedOnesGiveEachFibersOwnLines) {
  const RebarSettings settings{"_PickedSet2", "iSteel01", 1};
  const Fiber fibers[] = {
      {1, 20, 5, 7},           {2, 20, 5, -123456.5},  {3, 20, 5, 0.25},     {4, 20, -98765.125, 0.25},
      {5, 20, 1, 0.25},        {6, 1.5, 1, 0.25},      {7, 1e-5, 1, 0.25},   {8, 1e-5, 1, 1e300},
      {9, 1e-5, 1e300, 1e300}, {10, 1e-5, 2, 1e300},   {11, 1e-5, 0.0, 3},   {12, 1e-5, -0.0, 3},
      {13, 1e-5, -0.0, 0.0},   {14, 1e-5, -0.0, -0.0}, {15, 20, -0.0, -0.0}, {16, 20, 5, 7},
  };
  FiberWriter writer(settings);
  for (const Fiber& fiber : fibers) {
    SCOPED_TRACE(testing::Message() << "fiber " << fiber.number);
    const auto [keyword, data] = writer.Compose(fiber);
    const auto [alone1, alone2] = FiberLines(fiber, settings);
    EXPECT_EQ(keyword, alone1);
    EXPECT_EQ(data, alone2);
    EXPECT_EQ(data, "_PickedSet2," + FormatGeneral(fiber.area) + "," + FormatFixed(fiber.coord1) + "," +
                        FormatFixed(fiber.coord2));
  }
}

TEST(FiberWriter, LongestNamesAndNumbersFitTheBuffers) {
  const RebarSettings settings{std::string(255, 'e'), std::string(255, 'm'), 1};
  FiberWriter writer(settings);
  const Fiber fiber{-2147483647 - 1, -1.7976931348623157e308, -1.7976931348623157e308, -4.9e-324};
  const auto [keyword, data] = writer.Compose(fiber);
  EXPECT_EQ(keyword, "*rebar,element=beam,material=" + settings.material + ",name=rebar--2147483648");
  EXPECT_EQ(data, settings.elementSet + "," + FormatGeneral(fiber.area) + "," + FormatFixed(fiber.coord1) +
                      "," + FormatFixed(fiber.coord2));
}

}  // namespace
}  // namespace tessaline
