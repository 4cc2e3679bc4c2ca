#pragma once
// The plastic section moduli: Wpl1 is the integral of |coord2 - c| dA about the line coord2 = c that
// halves the area (the equal-area axis parallel to coordinate 1), Wpl2 likewise of |coord1 - c| about the
// line coord1 = c that halves it. The line is where the integral is least, which need not be the
// centroid's: a section with unequal flanges has its equal-area axis in the wider flange's half.
//
// From the fibers: each fiber a lump of its area at its place; c is the weighted median of the places,
// the modulus the sum of A |y - c|. Exact: each outline clipped by the half-plane below the line with its
// arcs kept as arcs, the halves' areas and first moments by Green's theorem in closed form (binary128,
// core/Outline.h's Wide), the line found by bisection; the bars, which have no outline, are lumps of
// area at their places.
//
//   rect a 100 (along 1) x b 200 -> Wpl1 = a b^2 / 4 = 1000000, Wpl2 = b a^2 / 4 = 500000
//   disc D 100 -> Wpl1 = Wpl2 = D^3 / 6 = 166666.666666667
//   lumps of 1 at coord2 = 0, 1 and 5 -> c = 1, Wpl1 = 1 + 0 + 4 = 5

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/Extended.h"
#include "core/Outline.h"

namespace tessaline {

// A lump of area at a place of the section: a fiber as listed, or a bar of the exact section.
struct PlasticLump {
  double area = 0;
  double coord1 = 0;
  double coord2 = 0;
};

using PlasticLumps = std::shared_ptr<const std::vector<PlasticLump>>;

// What a properties block's plastic moduli are taken from: the fibers of every part summed in it, and
// the exact section of each, an outline or the lumps of its bars. Shared, not copied, as parts are
// summed into a whole.
struct PlasticSection {
  std::vector<PlasticLumps> fibers;
  std::vector<std::shared_ptr<const Outline>> outlines;
  std::vector<PlasticLumps> bars;
  // False once a part without an exact section is summed in: then the whole has no exact moduli.
  bool exactKnown = true;

  void Add(const PlasticSection& part);
};

// Wpl1 and Wpl2; nullopt where there is no area.
struct PlasticModuli {
  std::optional<Extended> wpl1;
  std::optional<Extended> wpl2;
};

// From the fibers alone.
PlasticModuli FibersPlasticModuli(const PlasticSection& section);
// From the exact sections; nullopt without exactKnown.
PlasticModuli ExactPlasticModuli(const PlasticSection& section);

// The moduli of outlines and lumps together (parts that overlap counted twice, as the moments count
// them). Lumps alone go by the weighted median, with outlines the line is found by bisection.
PlasticModuli SectionPlasticModuli(std::span<const Outline> outlines, std::span<const PlasticLump> lumps);

}  // namespace tessaline
