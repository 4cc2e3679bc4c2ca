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

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/AreaMoments.h"
#include "core/Outline.h"
#include "properties/FiberMoments.h"
#include "properties/PlasticModuli.h"
#include "sections/Sections.h"

namespace tessaline {

// The exact values of the section `texts` describe, its dimensions read with the Print's readers.
// Meant for texts whose Print succeeded; otherwise it may throw the Print's ConversionError or
// ArithmeticError. ExactMoments(pipe, defaults).Central()->area -> 5969.02604182061 (1900 pi)
AreaMoments ExactMoments(const SectionKind& kind, std::span<const std::string> texts,
                         std::string_view decimalSeparator = ".");

// The torsion of one solid part, St Venant's: the torsion constant J and the shear centre, in section
// coordinates. See properties/Torsion.h.
struct TorsionProperties {
  Extended j = 0;
  std::optional<ReferencePoint> shearCentre;  // none for bars, which carry no torsion
};

struct SectionProperties {
  AreaMoments fibers;
  AreaMoments exact;
  std::int64_t fiberCount = 0;
  // The smallest boxes along coordinates 1 and 2 that hold the fibers' places and the exact section (its
  // outline, arcs included; for the bars, which have none, their fibers' places); nullopt while empty.
  // They give the extreme fibre distances of the elastic moduli.
  std::optional<OutlineBox> fibersBox;
  std::optional<OutlineBox> exactBox;
  // The part's own J and shear centre; nullopt where none is known, and for a section of several parts,
  // which has no single J (its parts may be of different materials): each part gives its own.
  std::optional<TorsionProperties> torsion;
  std::size_t parts = 0;  // the parts summed: 1 for a Print's own
  // The fibers and exact sections of the parts summed, for the plastic moduli.
  PlasticSection plastic;

  // A section made of several parts: the sums of both. Parts that overlap are counted twice, in the
  // exact values as in the fibers.
  void Add(const SectionProperties& part);
};

// The box that holds `box` and the point (coord1, coord2).
OutlineBox Widened(const std::optional<OutlineBox>& box, Extended coord1, Extended coord2);
// The box of the outline as placed in the section, arcs included, as a drawing has it:
// the default pipe -> {-100, -100, 100, 100}. nullopt for an outline without a vertex.
std::optional<OutlineBox> PlacedBounds(const Outline& outline);

// The properties of one printed part: the fibers' sums and box, the exact section of its texts, its
// torsion.
SectionProperties PartProperties(const SectionKind& kind, const FieldsBySymbol& in,
                                 const FiberMoments& fibers);

// Runs the Print of `texts` without writing or drawing and gives its properties. For a tab's last Print
// the window passes the texts and the decimal symbol that Print was run with (the fields may have been
// edited since, the locale changed); the Print is repeatable, so its fibers are the ones that were
// listed. Throws what the Print throws.
SectionProperties PrintProperties(const SectionKind& kind, std::span<const std::string> texts,
                                  std::string_view decimalSeparator = ".");

}  // namespace tessaline
