// tessaline-cli --dxf: a section drawn in CAD, against the same parts typed on the command line, and the
// drawings it refuses. The drawings are tests/drawings/*.dxf, written by make_drawings.py with ezdxf.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/CliRun.h"

namespace tessaline {
namespace {

std::string Drawing(const std::string& name) {
  return std::string(TESSALINE_DRAWINGS) + "/" + name;
}

// The bars of composite.dxf: twelve of diameter 16 on a circle of radius 150 about (210, 220), as the
// script computed their centres.
const char* const BarCentres[12][2] = {
    {"360", "220"},
    {"339.9038105676658", "295"},
    {"285", "349.9038105676658"},
    {"210", "370"},
    {"135.00000000000003", "349.9038105676658"},
    {"80.0961894323342", "295"},
    {"60", "220.00000000000003"},
    {"80.09618943233417", "145.00000000000006"},
    {"134.99999999999994", "90.09618943233426"},
    {"209.99999999999997", "70"},
    {"285", "90.0961894323342"},
    {"339.90381056766574", "144.99999999999994"},
};

// The steel tube with rounded corners and its hole, the concrete core with its duct, the bars.
std::vector<std::string> TypedComposite(const std::vector<std::string>& options) {
  const std::string corner = "0.41421356237309503";  // tan(90° / 4)
  std::vector<std::string> args = {"polygon",
                                   "--points=20 0; 400 0 " + corner + "; 420 20; 420 420 " + corner +
                                       "; 400 440; 20 440 " + corner + "; 0 420; 0 20 " + corner,
                                   "--holes=10 10; 410 10; 410 430; 10 430",
                                   "--material=S355",
                                   "--n1=20",
                                   "--n2=20",
                                   "+",
                                   "polygon",
                                   "--points=10 10; 410 10; 410 430; 10 430",
                                   "--holes=250 220 1; 170 220 1",
                                   "--material=C40",
                                   "--n1=20",
                                   "--n2=20"};
  for (const auto& centre : BarCentres) {
    for (const std::string arg : {"+", "point", "--A=201.06", "--material=Bars"}) args.push_back(arg);
    args.push_back(std::string("--coord1=") + centre[0]);
    args.push_back(std::string("--coord2=") + centre[1]);
  }
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

std::vector<std::string> DrawnComposite(const std::vector<std::string>& options) {
  std::vector<std::string> args = {"--dxf=" + Drawing("composite.dxf"),
                                   "--bars=Bars",
                                   "--bar-area=201.06",
                                   "--layer=Steel=S355",
                                   "--layer=Concrete=C40",
                                   "--n1=20",
                                   "--n2=20"};
  args.insert(args.end(), options.begin(), options.end());
  return args;
}

// A steel outline, a concrete core with a hole and twelve bars: the drawing composes to the same
// listing, picture and properties as its parts typed out, in every output form.
TEST(CliDrawing, ADrawingComposesAsItsPartsTyped) {
  const std::vector<std::vector<std::string>> forms = {
      {}, {"--properties"}, {"--format=csv"}, {"--format=opensees"}, {"--decimal=,"}};
  for (const auto& options : forms) {
    SCOPED_TRACE(options.empty() ? "abaqus" : options[0]);
    std::vector<std::string> typedArgs = TypedComposite(options), drawnArgs = DrawnComposite(options);
    if (options == std::vector<std::string>{"--decimal=,"}) {
      // Typed with the decimal comma, as such a run reads them.
      for (std::vector<std::string>* args : {&typedArgs, &drawnArgs}) {
        for (std::string& arg : *args) {
          if (arg.starts_with("--points=") || arg.starts_with("--A=") || arg.starts_with("--coord") ||
              arg.starts_with("--bar-area="))
            std::replace(arg.begin(), arg.end(), '.', ',');
        }
      }
    }
    const CliRun typed = RunCli(typedArgs);
    const CliRun drawn = RunCli(drawnArgs);
    ASSERT_EQ(typed.status, 0) << typed.err;
    ASSERT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.out, typed.out);
    if (options.empty()) {
      EXPECT_NE(drawn.out.find("rebar-308"), std::string::npos);
    }
  }
  const std::string typedSvg = TempPath("typed.svg"), drawnSvg = TempPath("drawn.svg");
  ASSERT_EQ(RunCli(TypedComposite({"--svg=" + typedSvg})).status, 0);
  ASSERT_EQ(RunCli(DrawnComposite({"--svg=" + drawnSvg})).status, 0);
  EXPECT_EQ(ReadFile(drawnSvg), ReadFile(typedSvg));
}

// What the drawing holds besides the section is skipped with one note that counts it; the drawing's
// units are said; the bars' area comes from their diameter unless --bar-area gives it.
TEST(CliDrawing, NotesSaySkippedEntitiesAndUnits) {
  const CliRun run = RunCli({"--dxf=" + Drawing("composite.dxf"), "--bars=Bars", "--properties-only"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      run.err,
      "tessaline-cli: note: skipped 4 entities that are no part of a section: 1 DIMENSION, 1 HATCH, 1 "
      "INSERT, 1 TEXT\n"
      "tessaline-cli: note: the drawing's $INSUNITS is 4 (millimetres); its coordinates are taken times 1 "
      "as they are in the listing\n");
  EXPECT_NE(run.out.find("part 3: point, 1 fiber\narea               201.06193  201.061929829747"),
            std::string::npos);
  EXPECT_NE(run.out.find("part 2: polygon"), std::string::npos);
  EXPECT_EQ(run.out.find("part 15"), std::string::npos);
  // Without --bars the circles are regions of their layer: fourteen parts, no bar.
  const CliRun noBars = RunCli({"--dxf=" + Drawing("composite.dxf"), "--properties-only"});
  ASSERT_EQ(noBars.status, 0) << noBars.err;
  EXPECT_NE(noBars.out.find("part 14: polygon"), std::string::npos);
  EXPECT_EQ(noBars.out.find("point"), std::string::npos);
}

// A chain of lines and arcs, one arc run backwards, a POLYLINE hole; --scale takes metres to millimetres.
TEST(CliDrawing, ChainsOfLinesAndArcsAndTheScale) {
  const CliRun metres = RunCli({"--dxf=" + Drawing("arcs.dxf"), "--properties-only"});
  ASSERT_EQ(metres.status, 0) << metres.err;
  EXPECT_NE(metres.out.find("polygon, 212 fibers\narea     "), std::string::npos) << metres.out;
  EXPECT_NE(metres.out.find("1.53539816339745"), std::string::npos) << metres.out;
  const CliRun millimetres = RunCli({"--dxf=" + Drawing("arcs.dxf"), "--scale=1000", "--properties-only"});
  ASSERT_EQ(millimetres.status, 0) << millimetres.err;
  EXPECT_NE(millimetres.out.find("1535398.16339745"), std::string::npos) << millimetres.out;
  EXPECT_NE(millimetres.err.find("its coordinates are taken times 1000 as they are in the listing"),
            std::string::npos);
}

// A drawing that is no section is refused before anything is written, naming the entity, its layer and
// its line in the file.
TEST(CliDrawing, BadDrawingsAreRefusedNamingEntityLayerAndLine) {
  const std::string binary = TempPath("binary.dxf");
  std::ofstream(binary, std::ios::binary) << std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0", 24);
  const std::string garbled = TempPath("garbled.dxf");
  std::ofstream(garbled, std::ios::binary) << "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\nS\n 10\n1,5\n";
  struct Case {
    std::string file;
    std::string message;
  };
  const Case cases[] = {
      {Drawing("open-chain.dxf"),
       "line 2025: LINE on layer 'S' begins a chain that is open at "
       "(100, 50)"},
      {Drawing("spline.dxf"), "line 2057: SPLINE on layer 'S' is no outline: draw it as arcs or a polyline"},
      {Drawing("polyline3d.dxf"), "line 2025: POLYLINE on layer 'S' is a 3D polyline or mesh"},
      {Drawing("empty.dxf"), "the drawing holds no closed outline and no bar"},
      {binary, "a binary DXF is not read: save the drawing as ASCII DXF"},
      {garbled, "line 10: '1,5' is not a number (group code 10)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CliRun run = RunCli({"--dxf=" + c.file, "--svg=" + TempPath("never.svg")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "tessaline-cli: " + c.file + ": " + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(TempPath("never.svg")));
  }
  const CliRun missing = RunCli({"--dxf=" + TempPath("missing.dxf")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "tessaline-cli: cannot read " + TempPath("missing.dxf") + ": No such file or directory\n");
}

TEST(CliDrawing, WrongDrawingOptionsShowTheUsage) {
  const std::string dxf = "--dxf=" + Drawing("arcs.dxf");
  const UsageCase cases[] = {
      {{dxf, "--dxf=b.dxf"}, "--dxf is given twice"},
      {{"--dxf="}, "--dxf needs a file name"},
      {{dxf, "--layer=C40"}, "--layer needs LAYER=MATERIAL, not 'C40'"},
      {{dxf, "--layer==C40"}, "--layer needs LAYER=MATERIAL, not '=C40'"},
      {{dxf, "--bars="}, "--bars needs a layer name"},
      {{dxf, "--bar-area=5"}, "--bar-area needs --bars=LAYER"},
      {{dxf, "--scale=0"}, "--scale needs a number above 0, not '0'"},
      {{dxf, "--scale=1,5"}, "--scale needs a number above 0, not '1,5'"},
      {{dxf, "--n1=3", "--n1=4"}, "--n1 is given twice"},
      {{dxf, "--theta=30"}, "with --dxf the parts come from the drawing: '--theta=30' does not apply"},
      {{dxf, "pipe"}, "with --dxf the parts come from the drawing: 'pipe' does not apply"},
  };
  ExpectUsageErrors(cases);
}

// A polygon in a section file: its points and holes in quoted cells (a decimal comma among them), the
// set's file the same as the command line's listing.
TEST(CliDrawing, APolygonInASectionFileIsTheCommandLines) {
  const std::string file = TempPath("polygons.csv"), folder = TempPath("polygons");
  std::ofstream(file, std::ios::binary)
      << "set,kind,points,holes,n1,n2,material\n"
         "beam,polygon,\"-200 -300; 200 -300; 200 300; 50 300; 50 250; -50 250; -50 300; -200 300\","
         "\"60 0 1; -60 0 1\",16,24,C40\n"
         "beam,point,,,,,B500\n"
         "angle,polygon,\"0 0; 100 0; 100 10; 10 10; 10 100; 0 100\",,40,40,S355\n"
         "slab,polygon,\"0 0; 1000,5 0; 1000,5 250; 0 250\",,10,2,C30\n";
  const CliRun batch = RunCli({"--batch=" + file, "--out-dir=" + folder, "--decimal=,"});
  ASSERT_EQ(batch.status, 0) << batch.err;
  const CliRun beam =
      RunCli({"polygon", "--points=-200 -300; 200 -300; 200 300; 50 300; 50 250; -50 250; -50 300; -200 300",
              "--holes=60 0 1; -60 0 1", "--n1=16", "--n2=24", "--material=C40", "+", "point",
              "--material=B500", "--decimal=,"});
  const CliRun angle = RunCli({"polygon", "--points=0 0; 100 0; 100 10; 10 10; 10 100; 0 100", "--n1=40",
                               "--n2=40", "--material=S355"});
  const CliRun slab = RunCli({"polygon", "--points=0 0; 1000.5 0; 1000.5 250; 0 250", "--n1=10", "--n2=2"});
  EXPECT_EQ(ReadFile(folder + "/beam.inp"), beam.out);
  EXPECT_EQ(ReadFile(folder + "/angle.inp"), angle.out);
  EXPECT_EQ(ReadFile(folder + "/slab.inp"), slab.out);
  EXPECT_NE(slab.out.find("_PickedSet2,12506.25,50.025000,187.500000"), std::string::npos) << slab.out;
}

}  // namespace
}  // namespace tessaline
