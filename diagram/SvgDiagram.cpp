/*
 * Turns lines and shapes into SVG elements, one per text line, and streams them to a sink. The
 * text is made by free functions that append to a string, so the recorded and the streamed picture
 * share one formatter. SvgDiagram sends the header while it is constructed, then keeps pen and
 * position between calls and hands over one finished element for each thing drawn.
 */
#include "diagram/SvgDiagram.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstdlib>
#include <utility>

namespace tessaline {
namespace {

void AppendNumber(std::string& svg, long long n) {
  // A long long takes at most 20 characters with its sign, so the conversion always fits and its
  // error code needs no check.
  char text[24];
  const auto [end, error] = std::to_chars(text, text + sizeof text, n);
  svg.append(text, end);
}

void AppendHex(std::string& svg, Color color) {
  static constexpr char Digits[] = "0123456789abcdef";
  svg += '#';
  for (const std::uint8_t part : {color.red, color.green, color.blue}) {
    // High half first, so a part of 10 gives "0a" and the colour always has six digits.
    svg += Digits[part >> 4];
    svg += Digits[part & 15];
  }
}

// n / 2 as an SVG number: "105" or "105.5", "-0.5" for -1.
void AppendHalf(std::string& svg, long long n) {
  // Division truncates toward zero: -1 / 2 is 0 and loses its sign, so it is written here, while
  // -3 / 2 is -1 and brings its own, giving "-1.5".
  if (n % 2 != 0 && n < 0 && n / 2 == 0) svg += '-';
  AppendNumber(svg, n / 2);
  if (n % 2 != 0) svg += ".5";
}

void AppendAttribute(std::string& svg, std::string_view name, long long value) {
  svg += name;
  svg += "=\"";
  AppendNumber(svg, value);
  svg += '"';
}

void AppendHalfAttribute(std::string& svg, std::string_view name, long long doubled) {
  svg += name;
  svg += "=\"";
  AppendHalf(svg, doubled);
  svg += '"';
}

void AppendFill(std::string& svg) {
  svg += " fill=\"";
  AppendHex(svg, clBtnFace);
  svg += '"';
}

}  // namespace

std::string SvgHeader(int width, int height) {
  const std::string w = std::to_string(width);
  const std::string h = std::to_string(height);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
      "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\"";
  AppendFill(svg);
  svg += "/>\n";
  return svg;
}

void AppendSvgShape(std::string& svg, const DrawnShape& s) {
  // The corners may come in either order, but a <rect> needs its top left corner and sizes that
  // are not negative: x from 102 to 98 gives x 98 and width 4.
  const long long left = std::min(s.x1, s.x2), top = std::min(s.y1, s.y2);
  // Widened before subtracting, as the difference of two ints can overflow an int.
  const long long width = std::llabs(static_cast<long long>(s.x2) - s.x1);
  const long long height = std::llabs(static_cast<long long>(s.y2) - s.y1);
  switch (s.kind) {
    case DrawnShape::Kind::Line:
      svg += "<line ";
      // The first attribute follows the space after the element's name; the later names bring
      // their own leading space.
      AppendAttribute(svg, "x1", s.x1);
      AppendAttribute(svg, " y1", s.y1);
      AppendAttribute(svg, " x2", s.x2);
      AppendAttribute(svg, " y2", s.y2);
      break;
    case DrawnShape::Kind::Rectangle:
      svg += "<rect ";
      AppendAttribute(svg, "x", left);
      AppendAttribute(svg, " y", top);
      AppendAttribute(svg, " width", width);
      AppendAttribute(svg, " height", height);
      AppendFill(svg);
      break;
    case DrawnShape::Kind::Ellipse:
      svg += "<ellipse ";
      // The centre is half the sum of the corners and the radius half the width, so both are
      // passed doubled and stay exact: 5 and 8 give cx 6.5 and rx 1.5.
      AppendHalfAttribute(svg, "cx", static_cast<long long>(s.x1) + s.x2);
      AppendHalfAttribute(svg, " cy", static_cast<long long>(s.y1) + s.y2);
      AppendHalfAttribute(svg, " rx", width);
      AppendHalfAttribute(svg, " ry", height);
      AppendFill(svg);
      break;
  }
  svg += " stroke=\"";
  AppendHex(svg, s.color);
  svg += '"';
  AppendAttribute(svg, " stroke-width", s.penWidth);
  svg += "/>\n";
}

SvgDiagram::SvgDiagram(int width, int height, Sink sink)
    : width_(width), height_(height), sink_(std::move(sink)) {
  sink_(SvgHeader(width_, height_));
}

void SvgDiagram::Erase() {
  // Nothing is written, since the header has already painted the background.
  assert(!drawn_ && "a streamed picture is erased only before its first shape");
}

void SvgDiagram::LineTo(int x, int y) {
  Write({DrawnShape::Kind::Line, x_, y_, x, y, color_, penWidth_});
  x_ = x;
  y_ = y;
}

void SvgDiagram::Rectangle(int x1, int y1, int x2, int y2) {
  Write({DrawnShape::Kind::Rectangle, x1, y1, x2, y2, color_, penWidth_});
}

void SvgDiagram::Ellipse(int x1, int y1, int x2, int y2) {
  Write({DrawnShape::Kind::Ellipse, x1, y1, x2, y2, color_, penWidth_});
}

void SvgDiagram::Write(const DrawnShape& shape) {
  drawn_ = true;
  text_.clear();
  AppendSvgShape(text_, shape);
  // The sink gets a view into text_, which the next shape overwrites, so it must copy what it
  // wants to keep.
  sink_(text_);
}

void SvgDiagram::Finish() {
  sink_(SvgFooter);
}

}  // namespace tessaline
