#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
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

// ComposeTo writes, where the lines go, what Compose composes, each line followed by its line end,
// within MostComposed bytes: coordinates kept for one, two or three fibers (the second in a row is
// where ComposeTo starts to keep the text), a kept value that comes back after another, 0 and -0.
TEST(FiberWriter, ComposedInPlaceTheLinesAreComposesWithinTheirRoom) {
  const std::vector<double> values = {5, 5, 5, 7, 5, 5, -0.0, -0.0, 0.0, 0.0, -123456.5, 1e300, 1e300, 5};
  std::vector<Fiber> fibers;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double area = i < 9 ? 20 : 1e-5;  // an area that changes under kept coordinates
    fibers.push_back({static_cast<std::int32_t>(i) + 998, area, values[i], values[i]});
    fibers.push_back({static_cast<std::int32_t>(i) + 2000, area, values[i], 0.25});
    fibers.push_back({static_cast<std::int32_t>(i) + 3000, area, 0.25, values[i]});
  }
  fibers.push_back({-2147483647 - 1, -1.7976931348623157e308, -1.7976931348623157e308, -4.9e-324});
  const RebarSettings settings[] = {{"_PickedSet2", "iSteel01", 1},
                                    {std::string(255, 'e'), std::string(255, 'm'), 1}};
  for (const RebarSettings& setting : settings) {
    for (const std::string_view lineEnd : {"\n", "\r\n"}) {
      SCOPED_TRACE(testing::Message()
                   << setting.material.size() << "-byte names, line end of " << lineEnd.size());
      FiberWriter inPlace(setting), composed(setting);
      for (const Fiber& fiber : fibers) {
        SCOPED_TRACE(testing::Message() << "fiber " << fiber.number);
        // Room of exactly MostComposed bytes on the heap, where a write past it is caught.
        const std::size_t most = inPlace.MostComposed(lineEnd.size());
        const auto room = std::make_unique<char[]>(most);
        const FiberWriter::LineSizes sizes = inPlace.ComposeTo(room.get(), fiber, lineEnd);
        const auto [keyword, data] = composed.Compose(fiber);
        EXPECT_EQ(sizes.keyword, keyword.size());
        EXPECT_EQ(sizes.data, data.size());
        ASSERT_LE(sizes.keyword + sizes.data + 2 * lineEnd.size(), most);
        EXPECT_EQ(std::string_view(room.get(), sizes.keyword + sizes.data + 2 * lineEnd.size()),
                  std::string(keyword) + std::string(lineEnd) + std::string(data) + std::string(lineEnd));
      }
    }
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
