#include <gtest/gtest.h>

#include "diagram/RecordingDiagram.h"

namespace tessaline {
namespace {

TEST(RecordingDiagram, KeepsTheOperationsInOrderAndDrawnShapesSinceTheErase) {
  RecordingDiagram diagram(220, 250);
  diagram.SetPenColor(clBlue);
  diagram.SetPenWidth(5);
  diagram.Rectangle(0, 0, 5, 5);
  diagram.Erase();
  diagram.MoveTo(1, 2);
  diagram.LineTo(3, 4);
  diagram.LineTo(5, 6);
  diagram.SetPenWidth(2);
  diagram.Ellipse(115, 130, 105, 120);
  ASSERT_EQ(diagram.ops().size(), 9u);
  EXPECT_EQ(diagram.ops()[3].kind, DrawOp::Kind::Erase);
  const std::vector<DrawnShape> expected = {
      {DrawnShape::Kind::Line, 1, 2, 3, 4, clBlue, 5},
      {DrawnShape::Kind::Line, 3, 4, 5, 6, clBlue, 5},
      {DrawnShape::Kind::Ellipse, 115, 130, 105, 120, clBlue, 2},
  };
  EXPECT_EQ(DrawnShapes(diagram.ops()), expected);
}

TEST(DiagramSvg, OneElementPerLineOrShapeWithNormalisedBoxes) {
  RecordingDiagram diagram(220, 267);
  diagram.Erase();
  diagram.SetPenColor(clBlue);
  diagram.SetPenWidth(5);
  diagram.Rectangle(210, 33, 10, 18);
  diagram.Ellipse(115, 130, 104, 120);
  diagram.SetPenWidth(2);
  diagram.MoveTo(10, 18);
  diagram.LineTo(10, 33);
  const std::string svg = DiagramSvg(diagram);
  EXPECT_NE(svg.find("width=\"220\" height=\"267\" viewBox=\"0 0 220 267\""), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"220\" height=\"267\" fill=\"#f0f0f0\"/>"),
            std::string::npos);
  EXPECT_NE(
      svg.find("<rect x=\"10\" y=\"18\" width=\"200\" height=\"15\" fill=\"#f0f0f0\" stroke=\"#0000ff\" "
               "stroke-width=\"5\"/>"),
      std::string::npos);
  EXPECT_NE(svg.find("<ellipse cx=\"109.5\" cy=\"125\" rx=\"5.5\" ry=\"5\""), std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"10\" y1=\"18\" x2=\"10\" y2=\"33\" stroke=\"#0000ff\" stroke-width=\"2\"/>"),
            std::string::npos);
  EXPECT_LT(svg.find("<rect x=\"10\""), svg.find("<ellipse"));
  EXPECT_LT(svg.find("<ellipse"), svg.find("<line"));
}

}  // namespace
}  // namespace tessaline
