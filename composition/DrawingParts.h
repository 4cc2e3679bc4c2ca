#pragma once
// The parts of a section drawn in CAD: each region of the drawing a polygon part whose material is its
// layer's name (or the one the layer is mapped to), then each bar a point part, numbered on as parts
// are. tessaline-cli's --dxf and the composer's "Import DXF…" both take their parts from here.
//
//   DrawingOptions options;  options.barLayers = {"Bars"};  options.materials = {{"0", "C30"}};
//   PartsOfDrawing(text of a drawing with a closed LWPOLYLINE on layer "0" and two circles of
//   diameter 16 on "Bars", options, ".")
//     -> polygon {points "0 0; 300 0; 300 20; 0 20", material "C30"}, point {A "201.061929829746761",
//        coord1, coord2 of the first circle, material "Bars"}, point {... the second}

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/DxfDrawing.h"
#include "sections/Part.h"

namespace tessaline {

struct DrawingOptions {
  std::vector<std::pair<std::string, std::string>> materials;  // layer -> material
  std::vector<std::string> barLayers;
  std::optional<std::string> barArea;  // the bars' A as a field text; else from each circle's diameter
  double scale = 1;
  std::vector<std::pair<std::string, std::string>> regionFields;  // texts for every region: {"n1", "40"}
};

struct DrawingParts {
  std::vector<Part> parts;
  std::vector<std::string> notes;  // what was skipped, the drawing's units
};

// Throws DxfError for a drawing that is no section; std::invalid_argument "polygon has no field 'x'"
// for a region field the kind lacks.
DrawingParts PartsOfDrawing(std::string_view dxfText, const DrawingOptions& options,
                            std::string_view decimalSeparator);

}  // namespace tessaline
