#include "diagram/RecordingDiagram.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tessaline {
namespace {

std::string Hex(Color color) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", color.red, color.green, color.blue);
  return text;
}

// n / 2 as an SVG number: "105" or "105.5".
std::string Half(long long n) {
  std::string text = std::to_string(n / 2);
  if (n % 2 != 0) text = (n < 0 && n / 2 == 0 ? "-" : "") + text + ".5";
  return text;
}

}  // namespace

std::vector<DrawnShape> DrawnShapes(const std::vector<DrawOp>& ops) {
  std::vector<DrawnShape> shapes;
  Color color{};
  int width = 1;
  int x = 0, y = 0;
  for (const DrawOp& op : ops) {
    switch (op.kind) {
      case DrawOp::Kind::Erase:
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
  const std::string w = std::to_string(diagram.Width());
  const std::string h = std::to_string(diagram.Height());
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
      "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Hex(clBtnFace) + "\"/>\n";
  for (const DrawnShape& s : DrawnShapes(diagram.ops())) {
    const std::string stroke =
        " stroke=\"" + Hex(s.color) + "\" stroke-width=\"" + std::to_string(s.penWidth) + "\"";
    const long long left = std::min(s.x1, s.x2), top = std::min(s.y1, s.y2);
    const long long width = std::llabs(static_cast<long long>(s.x2) - s.x1);
    const long long height = std::llabs(static_cast<long long>(s.y2) - s.y1);
    switch (s.kind) {
      case DrawnShape::Kind::Line:
        svg += "<line x1=\"" + std::to_string(s.x1) + "\" y1=\"" + std::to_string(s.y1) + "\" x2=\"" +
               std::to_string(s.x2) + "\" y2=\"" + std::to_string(s.y2) + "\"" + stroke + "/>\n";
        break;
      case DrawnShape::Kind::Rectangle:
        svg += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"" +
               std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" fill=\"" +
               Hex(clBtnFace) + "\"" + stroke + "/>\n";
        break;
      case DrawnShape::Kind::Ellipse:
        svg += "<ellipse cx=\"" + Half(static_cast<long long>(s.x1) + s.x2) + "\" cy=\"" +
               Half(static_cast<long long>(s.y1) + s.y2) + "\" rx=\"" + Half(width) + "\" ry=\"" +
               Half(height) + "\" fill=\"" + Hex(clBtnFace) + "\"" + stroke + "/>\n";
        break;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace tessaline
