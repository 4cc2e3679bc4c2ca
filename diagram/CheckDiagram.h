#pragma once
// The check diagram: the drawing surface of a tab. Whole pixels, origin at the top-left corner, x to the
// right, y downwards. Rectangles and ellipses are outlined with the pen and filled with the surface's own
// colour, so a later shape hides what lies inside it.

#include <cstdint>

#include "core/Extended.h"

namespace tessaline {

struct Color {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(Color, Color) = default;
};

inline constexpr Color clBlue{0, 0, 255};
// The window's button-face colour: the background of a surface and the fill of its shapes.
inline constexpr Color clBtnFace{240, 240, 240};

class CheckDiagram {
 public:
  virtual ~CheckDiagram() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Drops the drawing: the surface shows the bare background.
  virtual void Erase() = 0;
  virtual void SetPenColor(Color color) = 0;
  virtual void SetPenWidth(int width) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // A line from the current position to (x, y), which becomes the current position.
  virtual void LineTo(int x, int y) = 0;
  // The box between two opposite corners, given in either order.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // The ellipse inscribed in the box between two opposite corners, given in either order.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
};

// A surface that draws nothing and only has a size.
class NullDiagram : public CheckDiagram {
 public:
  NullDiagram(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Erase() override {}
  void SetPenColor(Color) override {}
  void SetPenWidth(int) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void Rectangle(int, int, int, int) override {}
  void Ellipse(int, int, int, int) override {}

 private:
  int width_;
  int height_;
};

}  // namespace tessaline
