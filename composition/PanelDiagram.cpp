/*
 * Sizes the shared surface: panels of 300 by 150 and 200 by 180 need 500 by 180.
 */
#include "composition/PanelDiagram.h"

#include <algorithm>

namespace tessaline {

SurfaceSize PanelsSize(std::span<const Part> parts) {
  SurfaceSize size;
  for (const Part& part : parts) {
    size.width += part.kind->diagramWidth;
    size.height = std::max(size.height, part.kind->diagramHeight);
  }
  return size;
}

}  // namespace tessaline
