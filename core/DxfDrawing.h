#pragma once
// A section drawn in CAD, read from an ASCII DXF file: the closed outlines of its regions, each with
// its holes, and its bars.
//
// Only the drawing's own entities count (the ENTITIES section in model space), never the contents of
// blocks. Outlines are LWPOLYLINEs and POLYLINEs (closed, or with ends that meet), chains of LINEs,
// ARCs and open polylines joined end to end (ends closer than 10^-7 of the drawing's size meet), and
// CIRCLEs. Within a layer a ring inside another is its hole, a ring inside that hole a region again.
// Circles on a layer of bars are bars. TEXT, MTEXT, DIMENSION, HATCH, INSERT, POINT and the other
// entities that are no part of a section are skipped and counted; an ELLIPSE or a SPLINE on a layer of
// regions, an open chain, a polyline out of the drawing's plane, a binary DXF are refused.

#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Outline.h"

namespace tessaline {

// A drawing that cannot be read as a section; what() names the line of the file and, where there is
// one, the entity and its layer: "line 12: SPLINE on layer 'Steel' is no outline: draw it as arcs or
// a polyline".
class DxfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DxfRegion {
  std::string layer;
  OutlineRing outer;
  std::vector<OutlineRing> holes;  // marked as holes
  std::size_t line = 0;            // of the entity its outer ring starts with
};

struct DxfBar {
  std::string layer;
  double c1 = 0, c2 = 0;
  double diameter = 0;
  std::size_t line = 0;
};

struct DxfSection {
  std::vector<DxfRegion> regions;      // in the order of their first entity in the file
  std::vector<DxfBar> bars;            // in the file's order
  std::optional<int> units;            // the header's $INSUNITS
  std::map<std::string, int> skipped;  // entities that are no part of a section, by type
};

// The section a drawing holds, every coordinate and diameter times `scale`. Throws DxfError.
// ReadDxfSection(a closed LWPOLYLINE of (0,0) (300,0) (300,20) (0,20) on layer "S275", {}) -> one
//   region of layer "S275" with those four points
// ReadDxfSection(the same with a CIRCLE of radius 8 at (150,10) on layer "Bars", {"Bars"}) -> the region
//   and one bar of diameter 16 at (150, 10)
// ReadDxfSection("AutoCAD Binary DXF\r\n\x1a..." ...) -> throws "a binary DXF is not read: save the
//   drawing as ASCII DXF"
DxfSection ReadDxfSection(std::string_view text, std::span<const std::string> barLayers, double scale = 1);

// The unit $INSUNITS names, in words: 4 -> "millimetres", 6 -> "metres", 0 -> "no unit"; "" for a
// code it does not know.
std::string_view DxfUnitName(int units);

}  // namespace tessaline
