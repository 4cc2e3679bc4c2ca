/*
 * Turns DXF text into printable parts: ReadDxfSection sorts the drawing into regions, bars,
 * skipped entities and units, and PartsOfDrawing fills a new part for each region and bar through
 * Set. Regions come first, so their fibers are numbered before the bars'. Coordinates and computed
 * areas are written with the caller's decimal separator, so the parts must be printed with the
 * same one.
 */
#include "composition/DrawingParts.h"

#include <charconv>
#include <stdexcept>

#include "core/PolygonText.h"

namespace tessaline {
namespace {

std::string MaterialOf(const DrawingOptions& options, const std::string& layer) {
  // The first pair naming the layer wins; a layer without a pair keeps its own name as material.
  for (const auto& [from, to] : options.materials) {
    if (from == layer) return to;
  }
  return layer;
}

// The shortest text that reads back to the same double, with the separator.
std::string NumberText(double value, std::string_view separator) {
  char buffer[32];
  // The result's error code needs no look: the shortest form of a double takes at most 24
  // characters.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  std::string text;
  for (const char* c = buffer; c != end; ++c) {
    if (*c == '.')
      text += separator;
    else
      text += *c;
  }
  return text;
}

// A symbol the kind lacks throws, which ends PartsOfDrawing without a result.
void Set(Part& part, std::string_view symbol, std::string text) {
  const std::optional<std::size_t> index = FieldIndex(*part.kind, symbol);
  if (!index)
    throw std::invalid_argument(std::string(part.kind->name) + " has no field '" + std::string(symbol) + "'");
  part.texts[*index] = std::move(text);
}

}  // namespace

DrawingParts PartsOfDrawing(std::string_view dxfText, const DrawingOptions& options,
                            std::string_view decimalSeparator) {
  const DxfSection section = ReadDxfSection(dxfText, options.barLayers, options.scale);
  DrawingParts drawing;
  const SectionKind& polygon = *FindSectionKind("polygon");
  const SectionKind& point = *FindSectionKind("point");
  for (const DxfRegion& region : section.regions) {
    Part part = NewPart(polygon);
    Set(part, "points", RingText(region.outer, decimalSeparator));
    std::string holes;
    for (const OutlineRing& hole : region.holes) {
      if (!holes.empty()) holes += " | ";
      holes += RingText(hole, decimalSeparator);
    }
    Set(part, "holes", holes);
    Set(part, "material", MaterialOf(options, region.layer));
    // Set last, so a region field replaces what the drawing gave, such as the layer's material.
    for (const auto& [symbol, text] : options.regionFields) Set(part, symbol, text);
    drawing.parts.push_back(std::move(part));
  }
  for (const DxfBar& bar : section.bars) {
    Part part = NewPart(point);
    // Diameter 16 gives Pi * 16 * 16 / 4 = 201.06...; a given barArea goes in as typed instead,
    // its separator untouched.
    const Extended area = Pi * bar.diameter * bar.diameter / 4;
    Set(part, "A",
        options.barArea ? *options.barArea : NumberText(static_cast<double>(area), decimalSeparator));
    Set(part, "coord1", NumberText(bar.c1, decimalSeparator));
    Set(part, "coord2", NumberText(bar.c2, decimalSeparator));
    Set(part, "material", MaterialOf(options, bar.layer));
    drawing.parts.push_back(std::move(part));
  }
  // Two TEXT and one LINE give a total of 3 and the list "2 TEXT, 1 LINE".
  int skipped = 0;
  std::string kinds;
  for (const auto& [type, count] : section.skipped) {
    skipped += count;
    if (!kinds.empty()) kinds += ", ";
    kinds += std::to_string(count) + " " + type;
  }
  if (skipped > 0)
    drawing.notes.push_back("skipped " + std::to_string(skipped) + (skipped == 1 ? " entity" : " entities") +
                            " that are no part of a section: " + kinds);
  // The unit is only reported: the scale stays options.scale whatever the drawing declares.
  if (section.units) {
    const std::string_view name = DxfUnitName(*section.units);
    drawing.notes.push_back("the drawing's $INSUNITS is " + std::to_string(*section.units) +
                            (name.empty() ? std::string() : " (" + std::string(name) + ")") +
                            "; its coordinates are taken times " + NumberText(options.scale, ".") +
                            " as they are in the listing");
  }
  return drawing;
}

}  // namespace tessaline
