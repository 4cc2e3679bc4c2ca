#pragma once
// The section properties of a Print: the area, the centroid and the second moments about the centroid
// (axes and signs as in core/AreaMoments.h), once from the fibers and once in closed form from the
// section as typed.
//
// The exact values, per kind (each kind's formula sits beside its generator, named in the table of kinds):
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

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/AreaMoments.h"
#include "sections/Sections.h"

namespace tessaline {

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

}  // namespace tessaline
