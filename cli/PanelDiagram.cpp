/*
 * Lays part panels side by side: widths add up, the tallest height wins, so 10x4 and 6x9 give
 * 16x9.
 */
#include "cli/PanelDiagram.h"

#include <algorithm>

namespace tessaline::cli {

SurfaceSize PanelsSize(std::span<const PartLine> parts) {
  SurfaceSize size;
  for (const PartLine& part : parts) {
    size.width += part.kind->diagramWidth;
    size.height = std::max(size.height, part.kind->diagramHeight);
  }
  return size;
}

}  // namespace tessaline::cli
