#pragma once
// A surface that writes its SVG picture as it is drawn, for a picture of any number of shapes in flat
// memory: the same bytes as DiagramSvg of a RecordingDiagram given the same operations.
//
//   SvgDiagram svg(220, 250, sink);   // the XML declaration, <svg ...> and the background go out
//   svg.SetPenColor(clBlue); svg.MoveTo(10, 18); svg.LineTo(10, 33);
//                                     // "<line x1=\"10\" y1=\"18\" x2=\"10\" y2=\"33\" stroke=... />\n"
//   svg.Finish();                     // "</svg>\n"

#include <functional>
#include <string>
#include <string_view>

#include "diagram/CheckDiagram.h"
#include "diagram/RecordingDiagram.h"

namespace tessaline {

// The pieces of an SVG picture, shared with DiagramSvg.
std::string SvgHeader(int width, int height);  // up to the background's <rect>, its line end included
void AppendSvgShape(std::string& svg, const DrawnShape& shape);
inline constexpr std::string_view SvgFooter = "</svg>\n";

class SvgDiagram : public CheckDiagram {
 public:
  // Receives the text in pieces, in order; what it throws passes through the drawing calls.
  using Sink = std::function<void(std::string_view)>;

  // Writes the header at once.
  SvgDiagram(int width, int height, Sink sink);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  // Shapes already written cannot be taken back, so an erase must come before the first shape; a
  // Print erases only as it begins.
  void Erase() override;
  void SetPenColor(Color color) override { color_ = color; }
  void SetPenWidth(int width) override { penWidth_ = width; }
  void MoveTo(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;

  // Writes the closing tag; nothing may be drawn after it.
  void Finish();

 private:
  void Write(const DrawnShape& shape);

  int width_;
  int height_;
  Sink sink_;
  std::string text_;  // one element, reused
  Color color_{};
  int penWidth_ = 1;
  int x_ = 0;
  int y_ = 0;
  bool drawn_ = false;
};

}  // namespace tessaline
