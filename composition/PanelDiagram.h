#pragma once
// The parts of a run drawn side by side on one surface: each part draws in a panel of its own kind's
// size, as it would alone, and the panels follow one another from left to right.

#include <cstdint>
#include <span>

#include "diagram/CheckDiagram.h"
#include "sections/Part.h"

namespace tessaline {

// The surface that holds every part's panel: the widths added, the tallest height.
struct SurfaceSize {
  int width = 0;
  int height = 0;
};
SurfaceSize PanelsSize(std::span<const Part> parts);

// One part's panel: reports the part's own size and moves its drawing `left` pixels to the right.
// The surface is erased once, by the first panel; a later part's erase would wipe the earlier parts.
class PanelDiagram : public CheckDiagram {
 public:
  PanelDiagram(CheckDiagram& surface, int left, int width, int height)
      : surface_(surface), left_(left), width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Erase() override {
    if (left_ == 0) surface_.Erase();
  }
  void SetPenColor(Color color) override { surface_.SetPenColor(color); }
  void SetPenWidth(int width) override { surface_.SetPenWidth(width); }
  void MoveTo(int x, int y) override { surface_.MoveTo(X(x), y); }
  void LineTo(int x, int y) override { surface_.LineTo(X(x), y); }
  void Rectangle(int x1, int y1, int x2, int y2) override { surface_.Rectangle(X(x1), y1, X(x2), y2); }
  void Ellipse(int x1, int y1, int x2, int y2) override { surface_.Ellipse(X(x1), y1, X(x2), y2); }

 private:
  // Pixel coordinates are the low 32 bits of the rounding, so the shift wraps the same way.
  int X(int x) const {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(x) + static_cast<std::uint32_t>(left_));
  }

  CheckDiagram& surface_;
  int left_;
  int width_;
  int height_;
};

}  // namespace tessaline
