// The moment algebra: sums of points and parts about a pole, and the closed forms of the rectangle and
// the turned line, as the exact sections use them.

#include <gtest/gtest.h>

#include <cmath>

#include "core/AreaMoments.h"

namespace tessaline {
namespace {

void ExpectClose(long double actual, long double expected, long double relative) {
  EXPECT_NEAR(static_cast<double>(actual), static_cast<double>(expected),
              static_cast<double>(std::fabs(expected) * relative + 1e-9L));
}

void ExpectMoments(const CentralMoments& actual, const CentralMoments& expected) {
  ExpectClose(actual.area, expected.area, 1e-18L);
  ExpectClose(actual.centroid1, expected.centroid1, 1e-18L);
  ExpectClose(actual.centroid2, expected.centroid2, 1e-18L);
  ExpectClose(actual.i11, expected.i11, 1e-18L);
  ExpectClose(actual.i22, expected.i22, 1e-18L);
  ExpectClose(actual.i12, expected.i12, 1e-18L);
}

TEST(AreaMoments, PointsAndPartsAboutTheirCentroid) {
  AreaMoments two;
  two.AddPoint(2, 1, 0);
  two.AddPoint(2, -1, 0);
  ASSERT_TRUE(two.Central());
  EXPECT_EQ(two.Central()->area, 4);
  EXPECT_EQ(two.Central()->centroid1, 0);
  EXPECT_EQ(two.Central()->i11, 0);
  EXPECT_EQ(two.Central()->i22, 4);  // 2 * 1^2 + 2 * 1^2 about the 2-axis
  EXPECT_EQ(two.Central()->i12, 0);

  // Three points on a diagonal: the area lies in the first and third quadrants, so I12 > 0.
  AreaMoments diagonal;
  for (int k = -1; k <= 1; ++k) diagonal.AddPoint(1, 10 + k, 20 + k);
  const CentralMoments central = *diagonal.Central();
  EXPECT_EQ(central.centroid1, 10);
  EXPECT_EQ(central.centroid2, 20);
  EXPECT_EQ(central.i11, 2);
  EXPECT_EQ(central.i22, 2);
  EXPECT_EQ(central.i12, 2);

  // Parallel axes: a 2 x 6 rectangle 10 above the pole adds its own b h^3 / 12 and A d^2.
  AreaMoments rectangle(0, 0);
  rectangle.AddPart({12, 0, 10, 36, 4, 0});
  EXPECT_EQ(rectangle.Central()->i11, 36);
  AreaMoments pair(0, 0);
  pair.AddPart({12, 0, 10, 36, 4, 0});
  pair.AddPart({12, 0, -10, 36, 4, 0});
  EXPECT_EQ(pair.Central()->i11, 2 * (36 + 12 * 100));

  EXPECT_FALSE(AreaMoments().Central());
  AreaMoments cancelled;
  cancelled.AddPoint(1, 0, 0);
  cancelled.AddPoint(-1, 5, 5);
  EXPECT_FALSE(cancelled.Central());  // zero area: no centroid
}

TEST(AreaMoments, AddingSumsWithOtherPolesEqualsAddingTheirPoints) {
  const long double points[][3] = {{3, 1, 2}, {1.5, -4, 7}, {2, 0.25, -3}, {4, 9, 9}, {0.5, -2, -8}};
  AreaMoments all, first, second;
  for (int k = 0; k < 5; ++k) {
    all.AddPoint(points[k][0], points[k][1], points[k][2]);
    (k < 2 ? first : second).AddPoint(points[k][0], points[k][1], points[k][2]);
  }
  first.Add(second);
  first.Add(AreaMoments());
  const CentralMoments a = *all.Central(), b = *first.Central();
  ExpectClose(b.area, a.area, 1e-18L);
  ExpectClose(b.centroid1, a.centroid1, 1e-17L);
  ExpectClose(b.centroid2, a.centroid2, 1e-17L);
  ExpectClose(b.i11, a.i11, 1e-17L);
  ExpectClose(b.i22, a.i22, 1e-17L);
  ExpectClose(b.i12, a.i12, 1e-17L);
}

TEST(AreaMoments, RectangleAndTurnedLineInClosedForm) {
  // b h^3 / 12 about the 1-axis, h b^3 / 12 about the 2-axis.
  ExpectMoments(RectangleMoments(2, 6, 0, 10), {12, 0, 10, 36, 4, 0});
  ExpectMoments(RectangleMoments(200, 10, -5, 3), {2000, -5, 3, 200 * 1000 / 12.0L, 10 * 8e6L / 12, 0});
  // Unturned, the long axis is coordinate 1: `along` is I22, `across` I11.
  ExpectMoments(TurnedMoments(2, 0, 0, 8, 1, 0), {2, 0, 0, 1, 8, 0});
  // At 45 degrees both are their mean and I12 half their difference; at -45 degrees I12 changes sign.
  const long double quarter = std::atan(1.0L);
  ExpectMoments(TurnedMoments(2, 1, 1, 8, 1, quarter), {2, 1, 1, 4.5L, 4.5L, 3.5L});
  ExpectMoments(TurnedMoments(2, 1, 1, 8, 1, -quarter), {2, 1, 1, 4.5L, 4.5L, -3.5L});
}

}  // namespace
}  // namespace tessaline
