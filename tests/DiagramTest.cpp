/*
 * Draws small pictures and compares three views of them: the list of recorded operations, the
 * shapes still visible after the last erase, and the SVG text. The SVG is made in two ways, by
 * DiagramSvg from a finished recording and by SvgDiagram piece by piece through a callback.
 * Streamed links the two by replaying a recording into an SvgDiagram, so that both texts can be
 * compared byte for byte. The section kinds' own Print runs supply realistic recordings, and
 * hand-made calls supply the extreme coordinates.
 */
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <vector>

#include "diagram/RecordingDiagram.h"
#include "diagram/SvgDiagram.h"
#include "sections/Sections.h"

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
  // The rectangle drawn before the erase is gone, but the pen set before it survives: both lines
  // are still blue and 5 wide. The second line starts at (3, 4), where the first one ended. The
  // ellipse keeps its corners in the order given, since putting them in order is left to the SVG.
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
  // The corners come right to left and bottom to top. SVG takes no negative sizes, so the box
  // becomes x 10, y 18, width 210 - 10 = 200 and height 33 - 18 = 15.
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
  // An odd width gives halves: (115 + 104) / 2 = 109.5 and (115 - 104) / 2 = 5.5, while the even
  // height gives whole numbers.
  EXPECT_NE(svg.find("<ellipse cx=\"109.5\" cy=\"125\" rx=\"5.5\" ry=\"5\""), std::string::npos);
  EXPECT_NE(svg.find("<line x1=\"10\" y1=\"18\" x2=\"10\" y2=\"33\" stroke=\"#0000ff\" stroke-width=\"2\"/>"),
            std::string::npos);
  EXPECT_LT(svg.find("<rect x=\"10\""), svg.find("<ellipse"));
  EXPECT_LT(svg.find("<ellipse"), svg.find("<line"));
}

std::string Streamed(int width, int height, const std::vector<DrawOp>& ops) {
  std::string svg;
  SvgDiagram diagram(width, height, [&svg](std::string_view text) { svg += text; });
  Replay(ops, diagram);
  // Finish writes the closing tag; without it the text would end after the last shape and differ
  // from DiagramSvg's.
  diagram.Finish();
  return svg;
}

// The streamed picture of every kind's Print, also failing ones and ones with far-off pixels, is
// DiagramSvg's of the recording, byte for byte.
TEST(SvgDiagram, WritesWhatDiagramSvgWritesForEveryPrint) {
  struct Case {
    const char* kind;
    std::vector<std::pair<std::string, std::string>> fields;
  };
  const Case cases[] = {
      {"pipe", {}},
      {"pipe", {{"n", "1"}}},
      {"pipe", {{"D", "1e300"}, {"n", "4"}, {"coord1", "-1.7976931348623157e308"}}},  // fails at fiber 1
      {"box", {{"n1", "7"}, {"n2", "3"}}},
      {"box", {{"t", "150"}}},  // refused after the erase
      {"isection", {{"n1", "-3"}}},
      {"plate", {{"theta", "-45"}, {"coord1", "5"}}},
      {"circle", {{"D", "1e12"}}},  // marks far outside the surface, wrapped to 32 bits
      {"row", {{"n", "25"}, {"theta", "30"}}},
      {"point", {{"A", "1e9"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const SectionKind& kind = *FindSectionKind(c.kind);
    const std::vector<FieldOverride> overrides(c.fields.begin(), c.fields.end());
    std::vector<std::string> texts = DefaultTextsWith(kind, overrides);
    RecordingDiagram recording(kind.diagramWidth, kind.diagramHeight);
    LineListing listing;
    // A Print that throws still leaves the operations it drew until then, and that partial picture
    // is what gets compared.
    try {
      RunPrint(kind, texts, listing, recording);
    } catch (const std::exception&) {
    }
    ASSERT_FALSE(recording.ops().empty());
    EXPECT_EQ(Streamed(kind.diagramWidth, kind.diagramHeight, recording.ops()), DiagramSvg(recording));
  }
}

TEST(SvgDiagram, HalvesAndExtremesAsDiagramSvgWritesThem) {
  RecordingDiagram diagram(1, 3);
  diagram.SetPenColor({1, 2, 254});
  diagram.SetPenWidth(-7);
  // The width is 4294967295, more than 32 bits hold, so the radius 2147483647.5 comes out right
  // only with wider arithmetic. The centre, -1 / 2, must keep its minus sign although its whole
  // part is zero.
  diagram.Ellipse(INT_MIN, -1, INT_MAX, 0);
  diagram.Ellipse(-2, -3, -1, 0);
  diagram.Rectangle(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
  // With no MoveTo before it the line starts at (0, 0).
  diagram.LineTo(INT_MIN, INT_MAX);
  const std::string stroke = " stroke=\"#0102fe\" stroke-width=\"-7\"/>\n";
  const std::string fill = " fill=\"#f0f0f0\"";
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" "
      "height=\"3\" viewBox=\"0 0 1 3\">\n<rect x=\"0\" y=\"0\" width=\"1\" height=\"3\"" +
      fill + "/>\n<ellipse cx=\"-0.5\" cy=\"-0.5\" rx=\"2147483647.5\" ry=\"0.5\"" + fill + stroke +
      "<ellipse cx=\"-1.5\" cy=\"-1.5\" rx=\"0.5\" ry=\"1.5\"" + fill + stroke +
      "<rect x=\"-2147483648\" y=\"-2147483648\" width=\"4294967295\" height=\"4294967295\"" + fill + stroke +
      "<line x1=\"0\" y1=\"0\" x2=\"-2147483648\" y2=\"2147483647\"" + stroke + "</svg>\n";
  EXPECT_EQ(DiagramSvg(diagram), expected);
  EXPECT_EQ(Streamed(1, 3, diagram.ops()), expected);
}

// The header goes out at once, each shape as it is drawn: nothing waits for the end.
TEST(SvgDiagram, EachPieceGoesOutAsItIsDrawnAndTheSinksFailurePassesThrough) {
  std::vector<std::string> pieces;
  SvgDiagram diagram(220, 250, [&pieces](std::string_view text) {
    // The sink takes the header and one shape, then fails on the third piece, which is the ellipse
    // below.
    if (pieces.size() == 2) throw std::runtime_error("disk full");
    pieces.emplace_back(text);
  });
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(pieces[0], SvgHeader(220, 250));
  diagram.Erase();
  diagram.MoveTo(1, 2);
  // Erasing and moving only change state, so nothing reaches the sink until a line is drawn.
  EXPECT_EQ(pieces.size(), 1u);
  diagram.LineTo(3, 4);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[1], "<line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" stroke=\"#000000\" stroke-width=\"1\"/>\n");
  EXPECT_THROW(diagram.Ellipse(0, 0, 2, 2), std::runtime_error);
}

}  // namespace
}  // namespace tessaline
