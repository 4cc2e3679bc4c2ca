/*
 * Reads a recorded list of drawing operations back in two ways: by making the same calls on
 * another surface, or by tracking the pen and position through the list so that each line and
 * shape carries the state it was drawn with. The SVG picture is built from the second form, so pen
 * changes and moves leave no element of their own in it.
 */
#include "diagram/RecordingDiagram.h"

#include "diagram/SvgDiagram.h"

namespace tessaline {

void Replay(const std::vector<DrawOp>& ops, CheckDiagram& onto) {
  for (const DrawOp& op : ops) {
    switch (op.kind) {
      case DrawOp::Kind::Erase:
        onto.Erase();
        break;
      case DrawOp::Kind::PenColor:
        onto.SetPenColor(op.color);
        break;
      case DrawOp::Kind::PenWidth:
        onto.SetPenWidth(op.a);
        break;
      case DrawOp::Kind::MoveTo:
        onto.MoveTo(op.a, op.b);
        break;
      case DrawOp::Kind::LineTo:
        onto.LineTo(op.a, op.b);
        break;
      case DrawOp::Kind::Rectangle:
        onto.Rectangle(op.a, op.b, op.c, op.d);
        break;
      case DrawOp::Kind::Ellipse:
        onto.Ellipse(op.a, op.b, op.c, op.d);
        break;
    }
  }
}

std::vector<DrawnShape> DrawnShapes(const std::vector<DrawOp>& ops) {
  std::vector<DrawnShape> shapes;
  Color color{};
  // Width 1 and position (0, 0) hold until an operation changes them. SvgDiagram starts from the
  // same values; changing them here alone would make the two pictures differ.
  int width = 1;
  int x = 0, y = 0;
  for (const DrawOp& op : ops) {
    switch (op.kind) {
      case DrawOp::Kind::Erase:
        // Only the shapes go: the pen and the position carry over to what is drawn after the
        // erase.
        shapes.clear();
        break;
      case DrawOp::Kind::PenColor:
        color = op.color;
        break;
      case DrawOp::Kind::PenWidth:
        width = op.a;
        break;
      case DrawOp::Kind::MoveTo:
        x = op.a;
        y = op.b;
        break;
      case DrawOp::Kind::LineTo:
        shapes.push_back({DrawnShape::Kind::Line, x, y, op.a, op.b, color, width});
        // The end becomes the next start: MoveTo(10, 18), LineTo(10, 33), LineTo(20, 33) give a
        // second line from (10, 33) to (20, 33).
        x = op.a;
        y = op.b;
        break;
      case DrawOp::Kind::Rectangle:
        shapes.push_back({DrawnShape::Kind::Rectangle, op.a, op.b, op.c, op.d, color, width});
        break;
      case DrawOp::Kind::Ellipse:
        shapes.push_back({DrawnShape::Kind::Ellipse, op.a, op.b, op.c, op.d, color, width});
        break;
    }
  }
  return shapes;
}

std::string DiagramSvg(const RecordingDiagram& diagram) {
  std::string svg = SvgHeader(diagram.Width(), diagram.Height());
  for (const DrawnShape& shape : DrawnShapes(diagram.ops())) AppendSvgShape(svg, shape);
  svg += SvgFooter;
  return svg;
}

}  // namespace tessaline
