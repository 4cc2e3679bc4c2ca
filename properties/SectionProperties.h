#pragma once
// The section properties of a Print: the area, the centroid and the second moments about the centroid,
// once from the fibers and once in closed form from the section as typed, with their relative difference.
//
// Axes and signs. Coordinate 1 and coordinate 2 are those of the listing. As in ABAQUS beam sections,
// I11 is the moment about the 1-axis and I22 the moment about the 2-axis, both about the centroid (c1, c2):
//   I11 = integral of (x2 - c2)^2 dA,   I22 = integral of (x1 - c1)^2 dA,
//   I12 = integral of (x1 - c1)(x2 - c2) dA   (positive when the area lies mostly in the first and third
//         quadrants about the centroid: a plate turned by +30 degrees has I12 > 0).
//
// The exact values, per kind:
//   pipe     the ring of outer diameter D and wall t;
//   box      the hollow rectangle a x b with walls t;
//   isection the three plates b1 x t1, b2 x t2 and t3 x h at their places;
//   plate    the strip a x t turned by theta;
//   circle, row, point: the bars are points, so the exact values are those of the points themselves,
//            each with the area as typed (before RoundArea) at its exact place.
// Fiber values differ from them by the fibers' placement and by RoundArea.
//
// The defaults of the pipe (D = 200, t = 10, n = 20) give:
//   area  fibers 5969.02604      exact 5969.02604182061 (1900 pi)               difference -3.05e-8 %
//   I11   fibers 26935230.0055   exact 27009842.8392382 (pi/64 (200^4 - 180^4))  difference -0.276243 %
// and for every n >= 3 the I11 difference is -t^2 / ((D - t)^2 + t^2), about -(t / (D - t))^2: the
// wall's own stiffness, which fibers on its centre line leave out.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Extended.h"
#include "core/RebarListing.h"
#include "sections/Sections.h"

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

// Area and first and second moments of a set of points and parts about a pole, summed in extended
// precision. The pole is the first thing added (or given), so that the sums stay close to the section
// and the centroid's moments lose no digits to a far-away origin. Keeps no list of what was added.
class AreaMoments {
 public:
  AreaMoments() = default;
  // Moments are summed about (pole1, pole2).
  AreaMoments(Extended pole1, Extended pole2) : hasPole_(true), pole1_(pole1), pole2_(pole2) {}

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

 private:
  bool hasPole_ = false;
  Extended pole1_ = 0, pole2_ = 0;
  Extended area_ = 0;
  Extended first1_ = 0, first2_ = 0;                     // integral of (x1 - p1) dA, of (x2 - p2) dA
  Extended second11_ = 0, second22_ = 0, second12_ = 0;  // of (x2 - p2)^2, (x1 - p1)^2, (x1 - p1)(x2 - p2)
};

// A listing that sums the fibers it is given and passes every call on to `inner`, when there is one:
// wrap a tab's output, or the CLI's stream, in it for one Print. Clear() starts the sums again.
class FiberMoments : public RebarListing {
 public:
  explicit FiberMoments(RebarListing* inner = nullptr) : inner_(inner) {}
  void Clear() override;
  void AppendLine(std::string_view line) override;
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override;
  void ExpectFibers(std::int64_t count) override;
  // Sums a fiber that reaches the inner listing by another way, as AppendFiber would have summed it.
  void Count(const Fiber& fiber);

  const AreaMoments& Moments() const { return moments_; }
  std::int64_t FiberCount() const { return count_; }

 private:
  RebarListing* inner_;
  AreaMoments moments_;
  std::int64_t count_ = 0;
};

// The exact values of the section `texts` describe, its dimensions read with the Print's readers.
// Meant for texts whose Print succeeded; otherwise it may throw the Print's ConversionError or
// ArithmeticError. ExactMoments(pipe, defaults).Central()->area -> 5969.02604182061 (1900 pi)
AreaMoments ExactMoments(const SectionKind& kind, std::span<const std::string> texts,
                         std::string_view decimalSeparator = ".");

struct SectionProperties {
  AreaMoments fibers;
  AreaMoments exact;
  std::int64_t fiberCount = 0;

  // A section made of several parts: the sums of both. Parts that overlap are counted twice, in the
  // exact values as in the fibers.
  void Add(const SectionProperties& part);
};

// Runs the Print of `texts` without writing or drawing and gives its properties. For a tab's last Print
// the window passes the texts and the decimal symbol that Print was run with (the fields may have been
// edited since, the locale changed); the Print is repeatable, so its fibers are the ones that were
// listed. Throws what the Print throws.
SectionProperties PrintProperties(const SectionKind& kind, std::span<const std::string> texts,
                                  std::string_view decimalSeparator = ".");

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

}  // namespace tessaline
