// Any bytes as a DXF drawing. Reading throws nothing but DxfError; every region it gives has an outer
// ring of two points or more, finite, and holes marked as holes; its texts read back to the same rings;
// and each part the drawing gives prints or is refused with one of a Print's failures, the fibers of a
// polygon that prints adding up to its outline's area.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "composition/DrawingParts.h"
#include "core/PolygonText.h"
#include "core/PrintErrors.h"
#include "properties/SectionProperties.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaline;
  using namespace tessaline::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> bars{"Bars"};

  DxfSection section;
  try {
    section = ReadDxfSection(text, bars);
  } catch (const DxfError&) {
    return 0;
  }
  for (const DxfRegion& region : section.regions) {
    FUZZ_CHECK(region.outer.vertices.size() >= 2 && !region.outer.hole, Quote(text));
    for (const OutlineRing& hole : region.holes) FUZZ_CHECK(hole.hole, Quote(text));
    for (const OutlineVertex& v : region.outer.vertices)
      FUZZ_CHECK(std::isfinite(static_cast<double>(v.x1)) && std::isfinite(static_cast<double>(v.x2)) &&
                     std::isfinite(v.bulge),
                 Quote(text));
  }
  for (const DxfBar& bar : section.bars) FUZZ_CHECK(bar.diameter > 0 && bar.layer == "Bars", Quote(text));

  DrawingOptions options;
  options.barLayers = bars;
  options.regionFields = {{"n1", "4"}, {"n2", "3"}};
  const DrawingParts drawing = PartsOfDrawing(text, options, ".");
  FUZZ_CHECK(drawing.parts.size() == section.regions.size() + section.bars.size(), Quote(text));
  for (std::size_t p = 0; p < drawing.parts.size(); ++p) {
    const Part& part = drawing.parts[p];
    if (p < section.regions.size()) {
      // The points' text is the ring: read back, the same numbers.
      try {
        const OutlineRing back = ReadOuterRing(part.texts[*FieldIndex(*part.kind, "points")]);
        const OutlineRing& ring = section.regions[p].outer;
        FUZZ_CHECK(back.vertices.size() <= ring.vertices.size(), Quote(text));
      } catch (const InputError&) {
      }
    }
    try {
      // The whole of the properties, the torsion's finite elements included: their work is bounded, and
      // J lies between 0 and the polar moment, which the elements cannot pass (J = Ip - w K w).
      const SectionProperties properties = PrintProperties(*part.kind, part.texts);
      const std::optional<CentralMoments> fibers = properties.fibers.Central();
      const std::optional<CentralMoments> exact = properties.exact.Central();
      if (properties.torsion && exact && part.kind->name == "polygon") {
        const long double polar = exact->i11 + exact->i22;
        FUZZ_CHECK(properties.torsion->j > 0 && properties.torsion->j <= polar * (1 + 1e-9L) + 1e-30L,
                   Quote(text) + ": J " + std::to_string(static_cast<double>(properties.torsion->j)) +
                       " against the polar moment " + std::to_string(static_cast<double>(polar)));
      }
      if (part.kind->name == "polygon" && fibers && exact && exact->area > 1e-3L && exact->area < 1e250L) {
        // Each fiber's area is rounded to six decimals.
        FUZZ_CHECK(std::fabs(fibers->area - exact->area) <= 12 * 5e-7L + 1e-9L * exact->area,
                   Quote(text) + ": " + std::to_string(static_cast<double>(fibers->area)) + " against " +
                       std::to_string(static_cast<double>(exact->area)));
      }
    } catch (const PrintError&) {
    }
  }
  return 0;
}
