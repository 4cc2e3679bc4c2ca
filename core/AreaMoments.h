#pragma once
// The moment algebra of a section: area, centroid and second moments of points and parts, summed in
// extended precision, and the closed forms of its two building blocks, the rectangle and the turned line.
//
// Axes and signs. Coordinate 1 and coordinate 2 are those of the listing. As in ABAQUS beam sections,
// I11 is the moment about the 1-axis and I22 the moment about the 2-axis, both about the centroid (c1, c2):
//   I11 = integral of (x2 - c2)^2 dA,   I22 = integral of (x1 - c1)^2 dA,
//   I12 = integral of (x1 - c1)(x2 - c2) dA   (positive when the area lies mostly in the first and third
//         quadrants about the centroid: a plate turned by +30 degrees has I12 > 0).

#include <cmath>
#include <optional>

#include "core/Extended.h"

namespace tessaline {

// The area, centroid and second moments about the centroid (I11, I22, I12 as above).
struct CentralMoments {
  Extended area = 0;
  Extended centroid1 = 0;
  Extended centroid2 = 0;
  Extended i11 = 0;
  Extended i22 = 0;
  Extended i12 = 0;
};

// The integrals over a region about a pole (p1, p2): of dA, (x1 - p1) dA, (x2 - p2) dA, (x2 - p2)^2 dA,
// (x1 - p1)^2 dA and (x1 - p1)(x2 - p2) dA.
struct PoleSums {
  Extended area = 0;
  Extended first1 = 0, first2 = 0;
  Extended second11 = 0, second22 = 0, second12 = 0;
};

// Area and first and second moments of a set of points and parts about a pole, summed in extended
// precision. The pole is the first thing added (or given), so that the sums stay close to the section
// and the centroid's moments lose no digits to a far-away origin. Keeps no list of what was added.
class AreaMoments {
 public:
  AreaMoments() = default;
  // Moments are summed about (pole1, pole2).
  AreaMoments(Extended pole1, Extended pole2) : hasPole_(true), pole1_(pole1), pole2_(pole2) {}
  // A region whose sums about (pole1, pole2) are already taken: an outline's.
  AreaMoments(Extended pole1, Extended pole2, const PoleSums& sums)
      : hasPole_(true),
        pole1_(pole1),
        pole2_(pole2),
        area_(sums.area),
        first1_(sums.first1),
        first2_(sums.first2),
        second11_(sums.second11),
        second22_(sums.second22),
        second12_(sums.second12) {}

  // A point of `area` at (coord1, coord2): a fiber or a bar.
  void AddPoint(Extended area, Extended coord1, Extended coord2) { AddPart({area, coord1, coord2, 0, 0, 0}); }
  // A part given by its area, centroid and own moments about its centroid (parallel axes).
  void AddPart(const CentralMoments& part);
  // Everything another sum holds, moved to this pole.
  void Add(const AreaMoments& other);

  Extended Area() const { return area_; }
  // The centroid and the moments about it; nullopt when the area is 0 and there is no centroid.
  // AreaMoments m; m.AddPoint(2, 1, 0); m.AddPoint(2, -1, 0);  m.Central() -> {4, 0, 0, 0, 4, 0}
  std::optional<CentralMoments> Central() const;
  // The integral of the squared distance from the pole, |x2 - p2|^2 + |x1 - p1|^2 dA, each term's
  // magnitude: the size against which Central() rounds, as it subtracts the pole's parallel-axis terms.
  // A bar of 775.7 at 234.5 from the pole -> 775.7 x 234.5^2, whose central moments are 0.
  Extended OwnSize() const { return std::fabs(second11_) + std::fabs(second22_); }

 private:
  bool hasPole_ = false;
  Extended pole1_ = 0, pole2_ = 0;
  Extended area_ = 0;
  Extended first1_ = 0, first2_ = 0;                     // integral of (x1 - p1) dA, of (x2 - p2) dA
  Extended second11_ = 0, second22_ = 0, second12_ = 0;  // of (x2 - p2)^2, (x1 - p1)^2, (x1 - p1)(x2 - p2)
};

// A rectangle b wide (along coordinate 1) and h high, centred at (c1, c2): b h^3 / 12 about the 1-axis.
// RectangleMoments(2, 6, 0, 10) -> {12, 0, 10, 36, 4, 0}
CentralMoments RectangleMoments(Extended b, Extended h, Extended c1, Extended c2);

// A part centred at (c1, c2), its long axis turned by `radians` counter-clockwise from coordinate 1:
// `along` is the integral of u^2 dA along that axis, `across` of v^2 dA across it.
// TurnedMoments(2, 0, 0, 8, 1, 0) -> {2, 0, 0, 1, 8, 0};  at pi/4 its I12 is (8 - 1) / 2.
CentralMoments TurnedMoments(Extended area, Extended c1, Extended c2, Extended along, Extended across,
                             Extended radians);

}  // namespace tessaline
