#pragma once
// A surface that keeps its drawing operations in order: for tests, and for the SVG of a Print.

#include <string>
#include <vector>

#include "diagram/CheckDiagram.h"

namespace tessaline {

struct DrawOp {
  enum class Kind { Erase, PenColor, PenWidth, MoveTo, LineTo, Rectangle, Ellipse };
  Kind kind;
  int a = 0, b = 0, c = 0, d = 0;  // coordinates, or the pen width in a
  Color color{};
  friend bool operator==(const DrawOp&, const DrawOp&) = default;
};

class RecordingDiagram : public CheckDiagram {
 public:
  RecordingDiagram(int width, int height) : width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Erase() override { ops_.push_back({DrawOp::Kind::Erase}); }
  void SetPenColor(Color color) override { ops_.push_back({DrawOp::Kind::PenColor, 0, 0, 0, 0, color}); }
  void SetPenWidth(int width) override { ops_.push_back({DrawOp::Kind::PenWidth, width}); }
  void MoveTo(int x, int y) override { ops_.push_back({DrawOp::Kind::MoveTo, x, y}); }
  void LineTo(int x, int y) override { ops_.push_back({DrawOp::Kind::LineTo, x, y}); }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    ops_.push_back({DrawOp::Kind::Rectangle, x1, y1, x2, y2});
  }
  void Ellipse(int x1, int y1, int x2, int y2) override {
    ops_.push_back({DrawOp::Kind::Ellipse, x1, y1, x2, y2});
  }

  const std::vector<DrawOp>& ops() const { return ops_; }

 private:
  int width_;
  int height_;
  std::vector<DrawOp> ops_;
};

// A shape or a line as it lands on the surface, with the pen it was drawn with.
struct DrawnShape {
  enum class Kind { Line, Rectangle, Ellipse };
  Kind kind;
  int x1, y1, x2, y2;  // a line from (x1, y1) to (x2, y2); a shape's box as given
  Color color;
  int penWidth;
  friend bool operator==(const DrawnShape&, const DrawnShape&) = default;
};

// Draws the operations again, in order, onto another surface: what was recorded, seen by it.
void Replay(const std::vector<DrawOp>& ops, CheckDiagram& onto);

// The lines, rectangles and ellipses drawn since the last erase, in drawing order.
std::vector<DrawnShape> DrawnShapes(const std::vector<DrawOp>& ops);

// An SVG picture of the drawing: the surface's size, the background, then one element per line or
// shape in drawing order, stroked with its pen.
std::string DiagramSvg(const RecordingDiagram& diagram);

}  // namespace tessaline
