// tessaline-cli as a script sees it: its standard output, standard error and exit status.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/NumberText.h"
#include "diagram/RecordingDiagram.h"
#include "properties/PropertiesTable.h"
#include "properties/Torsion.h"
#include "sections/Sections.h"
#include "tests/CliRun.h"

namespace tessaline {
namespace {

// How tessaline-cli is started: through a program that sets its limits ({"/usr/bin/prlimit", "--as=N"}),
// and with variables set or replaced in its environment ({"LC_ALL=de_DE.UTF-8"}).
struct Launch {
  std::vector<std::string> wrapper;
  std::vector<std::string> environment;
};

// Passes a Launch on to RunCli. errFd keeps its default of -1, so standard error is read back in
// each such run.
CliRun RunLaunched(const std::vector<std::string>& args, const std::string& outPath, int outFd,
                   const Launch& launch) {
  CliOptions options;
  options.outPath = outPath;
  options.outFd = outFd;
  options.wrapper = launch.wrapper;
  options.environment = launch.environment;
  return RunCli(args, options);
}

// Prints the kind inside the test process from its default texts, which gives the listing that the
// program's output is held against. The kind must be in the table, as the result of the lookup is
// dereferenced unchecked. The diagram is there because RunPrint takes one; nothing reads it
// afterwards.
std::string CoreListing(std::string_view kindName, std::string_view lineEnd = "\n") {
  const SectionKind& kind = *FindSectionKind(kindName);
  const std::vector<std::string> texts = DefaultTexts(kind);
  LineListing listing;
  NullDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  RunPrint(kind, texts, listing, diagram);
  return listing.Text(lineEnd);
}

TEST(Cli, DefaultListingIsTheCoresListing) {
  const CliRun run = RunCli({"pipe"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, CoreListing("pipe"));
  // Two header lines, then two lines for each of the 20 default fibers: 2 + 2 x 20 = 42.
  EXPECT_EQ(Count(run.out, "\n"), 42u);
  EXPECT_EQ(RunCli({"pipe", "--crlf"}).out, CoreListing("pipe", "\r\n"));
}

// What one kind's default Print must give. `rects` leaves out the picture's background, which is a
// rectangle too and is added where the count is compared.
struct KindCase {
  const char* kind;
  std::size_t lines;
  const char* size;  // the surface's size in the SVG
  std::size_t rects, strokes, ellipses;
  std::vector<std::string> elements;  // a few of the drawn elements, from the kind's default diagram
};

TEST(Cli, EveryKindPrintsItsDefaultListingAndDrawsItsDiagram) {
  // A listing has 2 header lines and 2 lines per fiber, so `lines` follows from the default
  // counts: the box's 40 fibers give 82, the I-section's 30 give 62, the plate's and the row's 10
  // give 22, the circle's 20 give 42 and the point's single one gives 4.
  const KindCase cases[] = {
      {"box",
       82,
       "width=\"220\" height=\"250\"",
       2,
       42,
       0,
       {"<rect x=\"10\" y=\"25\" width=\"200\" height=\"200\"",
        "<rect x=\"25\" y=\"40\" width=\"170\" height=\"170\"",
        "<line x1=\"10\" y1=\"210\" x2=\"209\" y2=\"210\" stroke=\"#0000ff\" stroke-width=\"5\"/>",
        "<line x1=\"210\" y1=\"40\" x2=\"195\" y2=\"40\" stroke=\"#0000ff\" stroke-width=\"2\"/>"}},
      {"isection",
       62,
       "width=\"220\" height=\"267\"",
       3,
       30,
       0,
       {"<rect x=\"10\" y=\"18\" width=\"200\" height=\"15\"",
        "<rect x=\"102\" y=\"33\" width=\"16\" height=\"200\"",
        "<line x1=\"102\" y1=\"213\" x2=\"118\" y2=\"213\" stroke=\"#0000ff\" stroke-width=\"2\"/>"}},
      {"plate",
       22,
       "width=\"220\" height=\"250\"",
       0,
       14,
       0,
       {"<line x1=\"10\" y1=\"140\" x2=\"210\" y2=\"140\" stroke=\"#0000ff\" stroke-width=\"5\"/>",
        "<line x1=\"190\" y1=\"140\" x2=\"190\" y2=\"110\" stroke=\"#0000ff\" stroke-width=\"2\"/>"}},
      {"circle",
       42,
       "width=\"220\" height=\"250\"",
       0,
       0,
       20,
       {"<ellipse cx=\"210\" cy=\"125\" rx=\"2\" ry=\"2\"",
        "<ellipse cx=\"110\" cy=\"225\" rx=\"2\" ry=\"2\""}},
      {"row",
       22,
       "width=\"220\" height=\"250\"",
       0,
       0,
       10,
       {"<ellipse cx=\"10\" cy=\"125\" rx=\"2\" ry=\"2\"",
        "<ellipse cx=\"77\" cy=\"125\" rx=\"2\" ry=\"2\""}},
      {"point",
       4,
       "width=\"220\" height=\"250\"",
       0,
       0,
       1,
       {"<ellipse cx=\"110\" cy=\"125\" rx=\"5\" ry=\"5\" fill=\"#f0f0f0\" stroke=\"#0000ff\" "
        "stroke-width=\"10\"/>"}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const CliRun run = RunCli({c.kind});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, CoreListing(c.kind));
    EXPECT_EQ(Count(run.out, "\n"), c.lines);

    const std::string path = TempPath(std::string(c.kind) + ".svg");
    const CliRun drawn = RunCli({c.kind, "--svg=" + path});
    EXPECT_EQ(drawn.status, 0);
    // Asking for the picture must leave standard output as it was without it.
    EXPECT_EQ(drawn.out, run.out);
    const std::string svg = ReadFile(path);
    EXPECT_NE(svg.find(c.size), std::string::npos);
    EXPECT_EQ(Count(svg, "<rect"), 1 + c.rects);  // the background, then the shapes
    EXPECT_EQ(Count(svg, "<line"), c.strokes);
    EXPECT_EQ(Count(svg, "<ellipse"), c.ellipses);
    for (const std::string& element : c.elements) EXPECT_NE(svg.find(element), std::string::npos) << element;
  }
}

TEST(Cli, FieldsAreTakenAsTyped) {
  // The numbers can be worked out by hand. The area is pi x (219.1 - 8) x 8 / 6 = 884.253612. The
  // fibers lie at radius (219.1 - 8) / 2 = 105.55 and the first one half a step round, at 30
  // degrees: 100 + 105.55 x cos 30° = 191.408981 and -50 + 105.55 x sin 30° = 2.775. The name with
  // a blank in it must come through unchanged.
  const CliRun run = RunCli({"pipe", "--D=219.1", "--t=8", "--n=6", "--coord1=100", "--coord2=-50",
                             "--start=101", "--element=Set 1", "--material=iSteel02"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(
      run.out.find(
          "*rebar,element=beam,material=iSteel02,name=rebar-101\nSet 1,884.253612,191.408981,2.775000\n"),
      std::string::npos);
  // An empty text is a value that was given, so it does not fall back to the default. It is the
  // field's text that is wrong and not the form of the command line, hence status 1 without the
  // usage.
  const CliRun empty = RunCli({"pipe", "--n="});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "tessaline-cli: '' is not a valid integer value.\n");
}

TEST(Cli, PrintFailuresGoToStandardErrorAfterTheLinesWrittenBeforeThem) {
  // Zero fibers fail before the header is written, so standard output stays empty.
  const CliRun zero = RunCli({"pipe", "--n=0"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(zero.err, "tessaline-cli: Floating point division by zero.\n");

  const CliRun check = RunCli({"pipe", "--t=300"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.err, "tessaline-cli: 请输入正确数据 Please input the right data\n");

  // Four lines are the header and the first fiber. With four fibers the first lies at 45 degrees,
  // where its positive offset brings the sum back from the lowest double. The second lies at 135
  // degrees; its negative offset takes the sum past the range, and the run stops there with the
  // first fiber already written.
  const CliRun overflow = RunCli({"pipe", "--D=1e300", "--n=4", "--coord1=-1.7976931348623157e308"});
  EXPECT_EQ(overflow.status, 1);
  EXPECT_EQ(Count(overflow.out, "\n"), 4u);
  EXPECT_EQ(overflow.err, "tessaline-cli: Floating point overflow.\n");
}

TEST(Cli, WrongCommandLinesShowTheUsage) {
  // In turn: nothing at all, an unknown kind, an unknown field, a field given twice, a field
  // without its dashes, a field without "=", an empty file name, and --version in company on
  // either side.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"tube"},
      {"pipe", "--x=1"},
      {"pipe", "--n=1", "--n=2"},
      {"pipe", "n=1"},
      {"pipe", "--n"},
      {"pipe", "--svg="},
      {"pipe", "--version"},
      {"--version", "pipe"},
  };
  for (const auto& args : cases) {
    // back() may not be called on an empty vector, which the first case is.
    SCOPED_TRACE(args.empty() ? "(none)" : args.back());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // rfind with position 0 looks only at the start of the text, so it asks whether the text
    // begins with the prefix without searching the rest.
    EXPECT_EQ(run.err.rfind("tessaline-cli: ", 0), 0u);
    EXPECT_NE(run.err.find("usage: tessaline-cli KIND"), std::string::npos);
  }
}

TEST(Cli, VersionIsTheProjects) {
  const CliRun run = RunCli({"--version"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "tessaline-cli " TESSALINE_VERSION "\n");
  EXPECT_EQ(run.err, "");
  // A short output that cannot be written must fail as well: status 3 is the one for outputs,
  // beside 1 for a failing Print and 2 for a wrong command line.
  const CliRun closed = RunCli({"--version"}, "", ClosedOutput);
  EXPECT_EQ(closed.status, 3);
}

TEST(Cli, HelpListsTheFieldsWithTheirDefaults) {
  const CliRun all = RunCli({"--help"});
  EXPECT_EQ(all.status, 0);
  // Every kind of the table, in the usage line the completion reads, with its own fields; the paragraph
  // on layers names the kinds that have them, the one on solid regions each kind's layout.
  std::string names;
  std::string walls;
  for (const SectionKind& kind : SectionKinds()) {
    SCOPED_TRACE(kind.name);
    EXPECT_NE(all.out.find(std::string(kind.name) + " ("), std::string::npos);
    // Both lists are built in the table's order with the separators that the help uses, a blank
    // for the kinds and ", " for the walls. The checks after the loop therefore fail when a kind
    // is missing, added or out of order in the help.
    names += (names.empty() ? "" : " ") + std::string(kind.name);
    if (FieldIndex(kind, "layers")) walls += (walls.empty() ? "" : ", ") + std::string(kind.name);
    if (!kind.layout.empty()) {
      // The help breaks its long lines, perhaps within a layout's text. Turning each break into a
      // blank lets the text be found wherever it was broken.
      std::string unwrapped = all.out;
      std::replace(unwrapped.begin(), unwrapped.end(), '\n', ' ');
      EXPECT_NE(unwrapped.find(std::string(kind.name) + " (" + std::string(kind.layout) + ")"),
                std::string::npos);
    }
  }
  // The line break on either side makes this the whole line: a further kind at its end would fail
  // the check.
  EXPECT_NE(all.out.find("\nKIND is one of: " + names + "\n"), std::string::npos);
  EXPECT_NE(all.out.find("Walls in layers: --layers=N (" + walls + ") makes"), std::string::npos);
  const CliRun pipe = RunCli({"pipe", "--help"});
  EXPECT_EQ(pipe.status, 0);
  EXPECT_NE(pipe.out.find("--D=TEXT"), std::string::npos);
  EXPECT_NE(pipe.out.find("(default \"_PickedSet2\")"), std::string::npos);
  // The window shows "Web Height " with a blank at its end; the help leaves it out.
  const CliRun isection = RunCli({"isection", "--help"});
  EXPECT_EQ(isection.status, 0);
  // The whole text is compared, so the order of the fields, the column of the labels and the
  // defaults are all fixed here. A field added to the I-section needs its line in this place.
  EXPECT_EQ(isection.out,
            "isection (工字型 工- Section):\n"
            "  --b1=TEXT         Top Flange Width (default \"300\")\n"
            "  --t1=TEXT         Top Flange Thickness (default \"10\")\n"
            "  --b2=TEXT         Bottom Flange Width (default \"300\")\n"
            "  --t2=TEXT         Bottom Flange Thickness (default \"10\")\n"
            "  --h=TEXT          Web Height (default \"300\")\n"
            "  --t3=TEXT         Web Thickness (default \"10\")\n"
            "  --n1=TEXT         Fiber Number 1 (default \"10\")\n"
            "  --n2=TEXT         Fiber Number 2 (default \"10\")\n"
            "  --n3=TEXT         Fiber Number 3 (default \"10\")\n"
            "  --layers=TEXT     Fiber Layers (default \"1\")\n"
            "  --coord1=TEXT     Coordinate-1 (default \"0\")\n"
            "  --coord2=TEXT     Coordinate-2 (default \"0\")\n"
            "  --element=TEXT    Element Name (default \"_PickedSet2\")\n"
            "  --material=TEXT   Fiber Material Name (default \"iSteel01\")\n"
            "  --start=TEXT      Fiber Start Number (default \"1\")\n");
}

TEST(Cli, SvgHoldsTheCheckDiagramAlsoWhenThePrintFails) {
  const std::string path = TempPath("pipe.svg");
  const CliRun run = RunCli({"pipe", "--svg=" + path});
  EXPECT_EQ(run.status, 0);
  const std::string svg = ReadFile(path);
  EXPECT_NE(svg.find("width=\"220\" height=\"250\""), std::string::npos);
  // The pipe is drawn as two circles, outer and inner, and one stroke for each of its 20 fibers.
  EXPECT_EQ(Count(svg, "<ellipse"), 2u);
  EXPECT_EQ(Count(svg, "<line"), 20u);
  EXPECT_NE(svg.find("<ellipse cx=\"110\" cy=\"125\" rx=\"100\" ry=\"100\""), std::string::npos);

  // The same overflow at the second fiber as in the listing's failure test. The picture still
  // holds both circles and the one stroke drawn before the failure, so it shows how far the Print
  // came.
  const CliRun failed =
      RunCli({"pipe", "--D=1e300", "--n=4", "--coord1=-1.7976931348623157e308", "--svg=" + path});
  EXPECT_EQ(failed.status, 1);
  const std::string partial = ReadFile(path);
  EXPECT_EQ(Count(partial, "<ellipse"), 2u);
  EXPECT_EQ(Count(partial, "<line"), 1u);
}

TEST(Cli, OutputThatCannotBeWrittenFailsWithAMessage) {
  // On Linux each write to /dev/full fails as if the disk were full, so the failure needs no disk
  // to be filled.
  const CliRun full = RunCli({"pipe", "--n=100000"}, "/dev/full");
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.err, "tessaline-cli: cannot write standard output: No space left on device\n");

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  // The read end is closed before the start, so the child's writes to the pipe find no reader.
  // Status 3 with a message means that the program met this as an error; death by SIGPIPE would
  // show as 128 + 13 = 141. The write end must stay open here until the child has been given its
  // copy.
  const CliRun closed = RunCli({"pipe", "--n=100000"}, "", fds[1]);
  ::close(fds[1]);
  EXPECT_EQ(closed.status, 3);
  EXPECT_EQ(closed.err, "tessaline-cli: cannot write standard output: Broken pipe\n");

  // The picture's file is tried before the listing goes out: when it cannot be created, standard
  // output stays empty.
  const CliRun svg = RunCli({"pipe", "--svg=/nonexistent-folder/pipe.svg"});
  EXPECT_EQ(svg.status, 3);
  EXPECT_EQ(svg.out, "");
  EXPECT_EQ(svg.err,
            "tessaline-cli: cannot create /nonexistent-folder/pipe.svg: No such file or directory\n");
}

// Large listings, and the picture beside them: whichever output fails, the run says so and fails.
TEST(Cli, EveryOutputFailureOfALargePrintWithItsPictureIsReported) {
  const std::string svg = "--svg=" + TempPath("large.svg");
  // The beginning that the three standard output failures share; each case adds the system's own
  // words for its error.
  const std::string stdoutBroken = "tessaline-cli: cannot write standard output: ";
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string outPath;
    int outFd;
    std::string err;
  };
  // In the first three cases the picture can be written and the listing cannot; in the last two it
  // is the other way round, with the listing sent to /dev/null. Each run must give exactly one
  // message, so a failure of one output must not bring a second message about the other.
  const Case cases[] = {
      {"full disk", {"pipe", "--n=100000", svg}, "/dev/full", -1, stdoutBroken + "No space left on device\n"},
      {"closed pipe", {"pipe", "--n=100000", svg}, "", fds[1], stdoutBroken + "Broken pipe\n"},
      // A closed descriptor must not pass its number on to the picture's file.
      {"closed standard output", {"pipe", svg}, "", ClosedOutput, stdoutBroken + "Bad file descriptor\n"},
      {"picture on a full disk",
       {"box", "--n1=50000", "--svg=/dev/full"},
       "/dev/null",
       -1,
       "tessaline-cli: cannot write /dev/full: No space left on device\n"},
      {"picture in a folder",
       {"pipe", "--n=100000", "--svg=" + ::testing::TempDir()},
       "/dev/null",
       -1,
       "tessaline-cli: cannot create " + ::testing::TempDir() + ": Is a directory\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.args, c.outPath, c.outFd);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.err);
  }
  ::close(fds[1]);
  // A newly opened file gets the lowest free descriptor. With standard output closed that could be
  // number 1, and the listing would then be written into the picture. The header's text in the
  // picture would show it.
  const std::string picture = ReadFile(TempPath("large.svg"));
  EXPECT_EQ(picture.find("*Transverse Shear"), std::string::npos);
}

// The core's listing of one section, without its two header lines when `header` is false.
std::string CoreLines(std::string_view kindName, std::initializer_list<FieldOverride> fields,
                      bool header = true) {
  // Unlike CoreListing this takes fields that differ from the defaults. With `header` false it
  // gives a later part of a composite section, for which the caller must set "start" itself, since
  // each call prints one section on its own.
  const SectionKind& kind = *FindSectionKind(kindName);
  LineListing listing;
  NullDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  RunPrint(kind, DefaultTextsWith(kind, fields), listing, diagram);
  std::string text;
  for (std::size_t i = header ? 0 : 2; i < listing.lines().size(); ++i) text += listing.lines()[i] + "\n";
  return text;
}

// The table as the program writes it: each line behind `prefix`, which is "** " within a listing
// to make it a comment and empty where the table stands alone.
std::string Table(const std::vector<PropertiesBlock>& blocks, const std::string& prefix) {
  std::string text;
  for (const std::string& line : PropertiesTable(blocks)) text += prefix + line + "\n";
  return text;
}

// A tube of 36 fibers and a circle of 12 bars about the same centre, with two materials. Several
// tests share it, so its 48 fibers and its dimensions come back in their expected numbers.
const std::vector<std::string> IssueExample = {
    "pipe",   "--D=406.4", "--t=12.5",  "--n=36", "+",
    "circle", "--D=300",   "--A=490.9", "--n=12", "--material=iSteel02"};

// Takes `args` by value, so the shared argument lists stay as they are when options are added to
// them.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CliParts, NumbersRunOnFromPartToPartUnderOneHeader) {
  const CliRun run = RunCli(IssueExample);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Count(run.out, "*Transverse Shear"), 1u);
  // One header of two lines for the whole section, then two lines for each of 36 + 12 fibers: 98.
  EXPECT_EQ(Count(run.out, "\n"), 2u + 2 * 48);
  // The second part is the circle printed alone from number 37, which is 36 + 1, without its
  // header. Joining the two must change nothing else in either part.
  EXPECT_EQ(
      run.out,
      CoreLines("pipe", {{"D", "406.4"}, {"t", "12.5"}, {"n", "36"}}) +
          CoreLines("circle",
                    {{"D", "300"}, {"A", "490.9"}, {"n", "12"}, {"material", "iSteel02"}, {"start", "37"}},
                    false));
  // The seam between the parts. The tube's area is pi x (406.4 - 12.5) x 12.5 / 36 = 429.678245,
  // while the bar's 490.9 stands as typed. The circle's first bar lies at angle 0, the tube's last
  // fiber half a step before it.
  EXPECT_NE(
      run.out.find(
          "name=rebar-036\n_PickedSet2,429.678245,196.200546,-17.165324\n"
          "*rebar,element=beam,material=iSteel02,name=rebar-037\n_PickedSet2,490.9,150.000000,0.000000\n"),
      std::string::npos);

  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> names;  // the rebar numbers in order
  };
  // A pipe with --n=-1 has no fibers, so the point after it takes the 8 that the pipe would have
  // begun with. The number after 2147483647 is -2147483648, as in 32-bit arithmetic. "$10" is
  // hexadecimal and means 16. Numbers are filled up to three digits, and longer ones are not cut.
  const Case cases[] = {
      {"a given start is kept, the next part runs on from it",
       {"point", "+", "point", "--start=100", "+", "point"},
       {"001", "100", "101"}},
      {"a part without fibers leaves its own first number to the next",
       {"point", "--start=7", "+", "pipe", "--n=-1", "+", "point"},
       {"007", "008"}},
      {"numbers wrap as the listing's do",
       {"point", "--start=2147483647", "+", "point"},
       {"2147483647", "-2147483648"}},
      {"the start text is read as typed", {"point", "--start=$10", "+", "point"}, {"016", "017"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun numbered = RunCli(c.args);
    EXPECT_EQ(numbered.status, 0);
    std::string names;
    for (const std::string& number : c.names) names += "name=rebar-" + number + "\n";
    // Gathers every rebar name up to the end of its line, in the order of the output. One
    // comparison then checks the numbers, their order and that there are no more of them.
    std::string found;
    for (std::size_t at = numbered.out.find("name=rebar-"); at != std::string::npos;
         at = numbered.out.find("name=rebar-", at + 1)) {
      found += numbered.out.substr(at, numbered.out.find('\n', at) + 1 - at);
    }
    EXPECT_EQ(found, names);
  }
}

TEST(CliParts, PropertiesOfEachPartAndTheWhole) {
  const CliRun run = RunCli(With(IssueExample, {"--properties"}));
  ASSERT_EQ(run.status, 0);
  const SectionKind& pipe = *FindSectionKind("pipe");
  const SectionKind& circle = *FindSectionKind("circle");
  const SectionProperties tube =
      PrintProperties(pipe, DefaultTextsWith(pipe, {{"D", "406.4"}, {"t", "12.5"}, {"n", "36"}}));
  const SectionProperties bars = PrintProperties(
      circle, DefaultTextsWith(circle, {{"D", "300"}, {"A", "490.9"}, {"n", "12"}, {"start", "37"}}));
  SectionProperties whole = tube;
  // Add changes the object that it is called on, so the sum is made on a copy and `tube` stays the
  // first part's own properties for the table and the checks below.
  whole.Add(bars);
  const std::string table =
      Table({{"part 1: pipe", tube}, {"part 2: circle", bars}, {"whole", whole}}, "** ");
  // Without this check a shorter output would make the subtraction below wrap round, and substr
  // would throw instead of reporting a failure.
  ASSERT_GE(run.out.size(), table.size());
  EXPECT_EQ(run.out.substr(run.out.size() - table.size()), table);
  // What stands before the table must be the listing of a run without --properties, byte for byte.
  EXPECT_EQ(run.out.substr(0, run.out.size() - table.size()), RunCli(IssueExample).out);

  // By hand: the ring pi/64 (406.4^4 - 381.4^4) = 300306667.287052 and twelve bars 12 x 490.9 x 150^2 / 2.
  const auto rows = PropertyRows(whole);
  // Row 0 is the area: pi x (406.4 - 12.5) x 12.5 = 15468.4168 for the tube and 12 x 490.9 =
  // 5890.8 for the bars. Rows 3 and 4 are the second moments about the two axes, where the bars
  // give 5890.8 x 22500 / 2 = 66271500. Both parts have the same centre, so no term for a shift of
  // axes comes in.
  EXPECT_NEAR(static_cast<double>(*rows[0].exact), 15468.4168281127 + 5890.8, 1e-9);
  EXPECT_NEAR(static_cast<double>(*rows[3].exact), 300306667.287052 + 66271500, 1e-5);
  EXPECT_NEAR(static_cast<double>(*rows[4].exact), 300306667.287052 + 66271500, 1e-5);
  // The bars are exact, so the whole's error is the tube's share of it.
  EXPECT_NEAR(static_cast<double>(*rows[3].difference),
              static_cast<double>(*PropertyRows(tube)[3].difference * 300306667.287052 /
                                  (300306667.287052 + 66271500)),
              1e-6);
  EXPECT_NE(run.out.find("** whole, 48 fibers\n"), std::string::npos);
}

TEST(CliParts, PropertiesAloneAreTheCoresTable) {
  const SectionKind& plate = *FindSectionKind("plate");
  const CliRun run = RunCli({"plate", "--theta=30", "--properties-only"});
  EXPECT_EQ(run.status, 0);
  // Alone the table has no comment marks, so its prefix is empty.
  EXPECT_EQ(run.out,
            Table({{"plate", PrintProperties(plate, DefaultTextsWith(plate, {{"theta", "30"}}))}}, ""));

  const CliRun crlf = RunCli({"pipe", "--properties", "--crlf"});
  // The listing's 42 lines and the table's 20. Equal counts of "\n" and "\r\n" mean that no line,
  // of the listing or of the table, ends in a bare "\n".
  EXPECT_EQ(Count(crlf.out, "\n"), 42u + 20);
  EXPECT_EQ(Count(crlf.out, "\r\n"), 42u + 20);
  EXPECT_NE(crlf.out.find("\r\n** pipe, 20 fibers\r\n"), std::string::npos);
}

// The OpenSees section block around the fibers, in Tcl and in Python; GJ given, or G times the
// section's own J (a rectangle 100 x 200: the series; bars: 0); without a way to its GJ no block.
TEST(CliFormats, OpenSeesSectionBlocks) {
  const CliRun tcl =
      RunCli({"row", "--n=2", "--format=opensees", "--section-tag=7", "--GJ=2.5e9", "--mattag=3"});
  EXPECT_EQ(tcl.status, 0);
  // The stiffness typed as 2.5e9 is written out as 2500000000. Two fibers of the row stand 20
  // apart about the centre, so at -10 and 10. Each line ends in the material tag 3, while the 7 of
  // --section-tag stands in the block's first line only.
  EXPECT_EQ(tcl.out,
            "section Fiber 7 -GJ 2500000000 {\n"
            "fiber -10.000000 0.000000 314.2 3\n"
            "fiber 10.000000 0.000000 314.2 3\n"
            "}\n");
  const CliRun py = RunCli({"point", "--A=1e-5", "--format=openseespy", "--GJ=12", "--properties", "--crlf"});
  // Python's block is written without --section-tag too, then with tag 1. The properties follow
  // behind "#", which keeps the output a Python script.
  EXPECT_EQ(py.status, 0);
  EXPECT_EQ(py.out.rfind("import openseespy.opensees as ops\r\n"
                         "ops.section('Fiber', 1, '-GJ', 12)\r\n"
                         "ops.fiber(0.000000, 0.000000, 1E-5, 1)\r\n"
                         "#  ",
                         0),
            0u);
  // With one fiber each way the whole rectangle is one fiber at its centre, of area 100 x 200 =
  // 20000. The expected GJ is made with the core's own series and number format, so this checks
  // that the program passes G and J on, not the value of the series.
  const CliRun rect = RunCli({"rect", "--a=100", "--b=200", "--n1=1", "--n2=1", "--format=openseespy",
                              "--section-tag=2", "--shear-modulus=80000"});
  EXPECT_EQ(rect.status, 0);
  EXPECT_EQ(rect.out,
            "import openseespy.opensees as ops\n"
            "ops.section('Fiber', 2, '-GJ', " +
                FormatGeneral(80000 * RectangleTorsion(100, 200)) +
                ")\n"
                "ops.fiber(0.000000, 0.000000, 20000, 1)\n");
  // Old command lines keep their bytes: no block without --section-tag.
  EXPECT_EQ(RunCli({"point", "--format=opensees"}).out, "fiber 0.000000 0.000000 20 1\n");

  struct Refusal {
    std::vector<std::string> args;
    std::string message;
  };
  // The Python form needs its GJ even without --section-tag, the Tcl form only once a tag asks for
  // the block. Several parts accept GJ only as a value. The other cases are options without the
  // one they depend on, and values that are not positive or not whole.
  const Refusal refusals[] = {
      {{"pipe", "--format=openseespy"},
       "the section block cannot be made without its -GJ: give --shear-modulus=G (GJ = G J of the section) "
       "or "
       "--GJ=VALUE"},
      {{"pipe", "--format=opensees", "--section-tag=1"},
       "the section block cannot be made without its -GJ: give --shear-modulus=G (GJ = G J of the section) "
       "or "
       "--GJ=VALUE"},
      {{"pipe", "+", "point", "--format=opensees", "--section-tag=1", "--shear-modulus=80000"},
       "a section of several parts has no single J (its parts may be of different materials): give "
       "--GJ=VALUE"},
      {{"pipe", "--format=opensees", "--GJ=5"},
       "--shear-modulus and --GJ make the section block, which needs --section-tag=N"},
      {{"pipe", "--section-tag=1", "--GJ=5"},
       "--section-tag, --shear-modulus and --GJ need --format=opensees or --format=openseespy"},
      {{"pipe", "--format=openseespy", "--GJ=-5"}, "--GJ needs a positive number, not '-5'"},
      {{"pipe", "--format=openseespy", "--shear-modulus=x"},
       "--shear-modulus needs a positive number, not 'x'"},
      {{"pipe", "--format=opensees", "--section-tag=1.5", "--GJ=1"},
       "--section-tag needs a whole number, not '1.5'"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.message);
    const CliRun run = RunCli(r.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // The message is looked for at the very start and together with its line break, so nothing may
    // stand before it or on the rest of its line.
    EXPECT_EQ(run.err.rfind("tessaline-cli: " + r.message + "\n", 0), 0u);
  }
}

TEST(CliFormats, CsvAndOpenSeesCarryTheListingsNumberTexts) {
  const CliRun csv =
      RunCli({"pipe", "--n=4", "--format=csv", "+", "point", "--A=314.15926535", "--coord1=-5"});
  EXPECT_EQ(csv.status, 0);
  // Numbers run on over the parts, so the point is 005. The pipe's fibers lie at radius 95 and 45
  // degrees: 95 x cos 45° = 67.175144. Coordinates have six decimals, while the typed area
  // 314.15926535 comes out with nine significant digits.
  EXPECT_EQ(csv.out,
            "number,area,coord1,coord2\n"
            "001,1492.25651,67.175144,67.175144\n"
            "002,1492.25651,-67.175144,67.175144\n"
            "003,1492.25651,-67.175144,-67.175144\n"
            "004,1492.25651,67.175144,-67.175144\n"
            "005,314.159265,-5.000000,0.000000\n");
  EXPECT_EQ(RunCli({"point", "--format=csv", "--crlf"}).out,
            "number,area,coord1,coord2\r\n001,20,0.000000,0.000000\r\n");

  // --mattag belongs to the part that it is typed in: the row's fibers carry 3, and the point,
  // which has none, carries 1.
  const CliRun tcl =
      RunCli({"row", "--n=2", "--format=opensees", "--mattag=3", "+", "point", "--A=1e-5", "--coord2=2"});
  EXPECT_EQ(tcl.status, 0);
  EXPECT_EQ(tcl.out,
            "fiber -10.000000 0.000000 314.2 3\n"
            "fiber 10.000000 0.000000 314.2 3\n"
            "fiber 0.000000 2.000000 1E-5 1\n");
  const CliRun commented = RunCli({"point", "--format=opensees", "--properties"});
  EXPECT_EQ(commented.out.rfind("fiber 0.000000 0.000000 20 1\n", 0), 0u);
  EXPECT_EQ(Count(commented.out, "\n# "), 20u);  // every line of the table is a Tcl comment

  // A failure keeps the rows before it, as the listing does.
  const CliRun failed = RunCli({"pipe", "--n=4", "--format=csv", "+", "circle", "--n=0"});
  EXPECT_EQ(failed.status, 1);
  // The column names and the pipe's four rows.
  EXPECT_EQ(Count(failed.out, "\n"), 5u);
}

TEST(CliParts, FailuresNameThePart) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  // The lines of a part that succeeds before a failing one; they stay on standard output.
  const std::string pipe4 = CoreLines("pipe", {{"n", "4"}});
  // A composite section names the failing part by number and kind, a single section does not. In
  // the third-part case the two points stay written, the second numbered 2. In the first-part case
  // the bad text is found before the header, so nothing is written at all.
  const Case cases[] = {
      {"division by zero in the second part",
       {"pipe", "--n=4", "+", "circle", "--n=0", "--properties"},
       pipe4,
       "tessaline-cli: part 2 (circle): Floating point division by zero.\n"},
      {"the second part's check",
       {"pipe", "--n=4", "+", "box", "--t=150"},
       pipe4,
       "tessaline-cli: part 2 (box): 请输入正确数据 Please input the right data\n"},
      {"a field of the first part",
       {"pipe", "--n=x", "+", "circle"},
       "",
       "tessaline-cli: part 1 (pipe): 'x' is not a valid integer value.\n"},
      {"overflow in the third part",
       {"point", "+", "point", "+", "point", "--A=1e400"},
       CoreLines("point", {}) + CoreLines("point", {{"start", "2"}}, false),
       "tessaline-cli: part 3 (point): Floating point overflow.\n"},
      {"a single section is not numbered",
       {"pipe", "--n=0"},
       "",
       "tessaline-cli: Floating point division by zero.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(CliParts, WrongCompositeCommandLinesSayWhy) {
  // The messages name a part only where the fault lies in one. An option for the whole run given
  // twice, such as --svg or --format, is reported without a part even when the two stand in
  // different parts; --mattag, which each part may have, is reported with its part.
  const UsageCase cases[] = {
      {{"pipe", "+"}, "part 2: no section kind after '+'"},
      {{"+", "pipe"}, "part 1: no section kind before '+'"},
      {{"pipe", "+", "+", "point"}, "part 2: no section kind after '+'"},
      {{"pipe", "+", "tube"}, "part 2: unknown section kind 'tube'"},
      {{"pipe", "+", "circle", "--x=1"}, "part 2 (circle): circle has no field 'x'"},
      {{"pipe", "+", "circle", "--n=1", "--n=2"}, "part 2 (circle): field 'n' is given twice"},
      {{"pipe", "+", "circle", "-n"}, "part 2 (circle): unknown option '-n'"},
      {{"pipe", "--svg=a.svg", "+", "point", "--svg=b.svg"}, "--svg is given twice"},
      {{"pipe", "--format=xml"}, "unknown format 'xml' (abaqus, csv or opensees)"},
      {{"pipe", "--format=csv", "+", "point", "--format=csv"}, "--format is given twice"},
      {{"pipe", "--mattag=2"}, "--mattag needs --format=opensees"},
      {{"pipe", "--format=opensees", "--mattag=x"}, "--mattag needs a whole number, not 'x'"},
      {{"pipe", "--format=opensees", "--mattag=2147483648"},
       "--mattag needs a whole number, not '2147483648'"},
      {{"pipe", "+", "point", "--format=opensees", "--mattag=1", "--mattag=2"},
       "part 2 (point): --mattag is given twice"},
      {{"pipe", "--properties", "--properties-only"},
       "--properties and --properties-only exclude each other"},
      {{"pipe", "--format=csv", "--properties"},
       "a CSV table has no room for the properties; use --properties-only for them"},
      {{"pipe", "--properties-only", "--format=csv"},
       "--properties-only writes no fibers, so --format does not apply"},
      {{"pipe", "--format=opensees", "+", "point", "--properties-only"},
       "--properties-only writes no fibers, so --format does not apply"},
  };
  ExpectUsageErrors(cases);
  // --help gives the help of the part that it is typed in, here the circle and not the pipe before
  // it.
  const CliRun help = RunCli({"pipe", "+", "circle", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("circle (", 0), 0u);
}

TEST(CliParts, SvgPutsThePartsSideBySide) {
  const std::string path = TempPath("parts.svg");
  const CliRun run = RunCli({"pipe", "--n=4", "+", "isection", "+", "point", "--svg=" + path});
  EXPECT_EQ(run.status, 0);
  const std::string svg = ReadFile(path);
  // Three panels of 220; the I-section's 267 is the tallest, and each part keeps its own centre.
  EXPECT_NE(svg.find("width=\"660\" height=\"267\""), std::string::npos);
  EXPECT_NE(svg.find("<ellipse cx=\"110\" cy=\"125\" rx=\"100\" ry=\"100\""), std::string::npos);
  // The second panel begins at 220, so the flange that stands at x = 10 in the I-section's own
  // picture is at 230. The third begins at 440 and takes the point from 110 to 550.
  EXPECT_NE(svg.find("<rect x=\"230\" y=\"18\" width=\"200\" height=\"15\""), std::string::npos);
  EXPECT_NE(svg.find("<ellipse cx=\"550\" cy=\"125\" rx=\"5\" ry=\"5\""), std::string::npos);
  // The pipe gives two ellipses and four strokes, the point one ellipse, and the I-section three
  // rectangles and 30 strokes. The one rectangle more is the background, drawn once for all
  // panels.
  EXPECT_EQ(Count(svg, "<ellipse"), 3u);
  EXPECT_EQ(Count(svg, "<rect"), 1u + 3);
  EXPECT_EQ(Count(svg, "<line"), 4u + 30);

  // A failing part leaves the earlier panels and what it drew itself.
  const CliRun failed = RunCli({"pipe", "--n=4", "+", "pipe", "--D=1e300", "--n=4",
                                "--coord1=-1.7976931348623157e308", "--svg=" + path});
  EXPECT_EQ(failed.status, 1);
  const std::string partial = ReadFile(path);
  // Two circles for each pipe, then four strokes from the first and a single one from the second,
  // which overflows at its second fiber. That stroke runs from x = 430, which is 210 in a panel
  // that begins at 220.
  EXPECT_EQ(Count(partial, "<ellipse"), 4u);
  EXPECT_EQ(Count(partial, "<line"), 4u + 1);
  EXPECT_NE(partial.find("<line x1=\"430\" y1=\"125\" x2=\"420\" y2=\"125\""), std::string::npos);
}

// The common end of each refusal, after the option and the quoted name.
const std::string Refusal =
    " holds a line break or another control character; a name may hold none, since it must stay on its "
    "line of the listing.\n";

// A name that would put a line of its own into the listing stops the run before anything is written:
// no listing, no picture.
TEST(CliNames, ANameWithAControlCharacterIsRefusedBeforeAnythingIsWritten) {
  const std::string svg = TempPath("refused.svg");
  // A picture left from an earlier run at this path would make the check at the end fail, though
  // this run wrote none.
  std::remove(svg.c_str());
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  // The message shows the control characters as escapes, so a name cannot break the message's line
  // or send a command to the terminal. U+2029 is refused as well, though it is not ASCII. The
  // check also covers CSV, which writes no names.
  const Case cases[] = {
      {"a line break injecting a keyword",
       {"point", "--element=Set\n*Evil keyword", "--svg=" + svg},
       "tessaline-cli: --element: the name \"Set\\n*Evil keyword\"" + Refusal},
      {"a carriage return in the material",
       {"pipe", "--material=iSteel01\r"},
       "tessaline-cli: --material: the name \"iSteel01\\r\"" + Refusal},
      {"an escape sequence, shown without reaching the terminal",
       {"pipe", "--material=\x1b[2J"},
       "tessaline-cli: --material: the name \"\\x1B[2J\"" + Refusal},
      {"a paragraph separator",
       {"row", "--element=a\u2029b"},
       "tessaline-cli: --element: the name \"a\\u2029b\"" + Refusal},
      {"the second part of three",
       {"pipe", "+", "point", "--element=\tSet", "+", "point"},
       "tessaline-cli: part 2 (point): --element: the name \"\\tSet\"" + Refusal},
      {"also where the names are not written",
       {"pipe", "--format=csv", "--element=a\nb"},
       "tessaline-cli: --element: the name \"a\\nb\"" + Refusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  // access gives 0 for a file that exists, so anything else means that no picture was made.
  EXPECT_NE(::access(svg.c_str(), F_OK), 0);
}

// A section typed in metres, long enough for its fibers to go through the workers: the warning of its
// rounded areas is the same as the single thread's, the listing unchanged by it; in millimetres none.
TEST(CliNames, AnAreaMovedByTheRoundingIsWarnedOfOnEveryPath) {
  // Four rings of 12500 fibers, each ring's fibers of its own area to six decimals.
  constexpr long double Pi = 3.14159265358979323846L;
  // The pipe's whole area is pi x (D - t) x t with D = 2 and t = 0.1; each of the four rings is
  // 0.025 thick.
  const long double exact = Pi * (2 - 0.1L) * 0.1L, w = 0.1L / 4;
  long double listed = 0;
  // Ring k has the mean diameter 2 - 2kw - w, from 1.975 outside to 1.825 inside. An outer fiber
  // of 0.0000124 is listed as 0.000012 and an inner one of 0.0000115 as 0.000011. All fibers
  // together give 12500 x (3 x 0.000012 + 0.000011) = 0.5875 against 0.5969, about -1.6 %.
  for (int k = 0; k < 4; ++k)
    listed += 12500 * static_cast<long double>(RoundArea(Pi * w * (2 - 2 * k * w - w) / 12500));
  const std::string warning =
      "tessaline-cli: warning: the fiber areas, rounded to six decimals in the listing, "
      "change the area by " +
      FormatFixed((listed - exact) / exact * 100) + " %: type lengths in millimetres, or use fewer fibers\n";
  const std::vector<std::string> metres = {"pipe", "--D=2", "--t=0.1", "--n=12500", "--layers=4"};
  // One thread and several take different paths to the sum of the listed areas, and both must come
  // to the same percentage.
  for (const char* jobs : {"--jobs=1", "--jobs=4"}) {
    SCOPED_TRACE(jobs);
    std::vector<std::string> args = metres;
    args.push_back(jobs);
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, warning);
    EXPECT_EQ(run.out, CoreLines("pipe", {{"D", "2"}, {"t", "0.1"}, {"n", "12500"}, {"layers", "4"}}));
  }
  // The same pipe in millimetres has areas a million times larger, about 12.4 for an outer fiber,
  // so six decimals lose next to nothing.
  const CliRun millimetres = RunCli({"pipe", "--D=2000", "--t=100", "--n=12500", "--layers=4", "--jobs=4"});
  EXPECT_EQ(millimetres.status, 0);
  EXPECT_EQ(millimetres.err, "");
}

// Each run writes the listing it wrote before, byte for byte, and warns on standard error.
TEST(CliNames, WhatAbaqusWouldMisreadIsWrittenAsTypedWithAWarning) {
  const std::string warning = "tessaline-cli: warning: ";
  // The keyword line without its material, "*rebar,element=beam,material=" and ",name=rebar-001",
  // has 29 + 15 = 44 characters, and 44 + 212 = 256. One more character makes the line too long.
  const std::string material212(212, 'M');  // the keyword line of rebar-001 at 256 characters
  const std::string repeats = " among them; ABAQUS refuses a name given twice\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  // A box counts each of n1 and n2 twice, so -3 and 2 leave the next part at 1 - 6 + 4 = -1; its
  // numbers run back over some already given. A pipe of two from 2147483647 wraps to -2147483648
  // for its second fiber, which repeats a name only where another part holds that number.
  // 0x80000000 is read as a negative count, so that circle has no fibers.
  const Case cases[] = {
      {"a comma in the element set",
       {"point", "--element=Set,1"},
       CoreLines("point", {{"element", "Set,1"}}),
       warning + "--element: the name \"Set,1\" holds a comma, where ABAQUS ends the name\n"},
      {"a material outside 7-bit ASCII",
       {"circle", "--n=3", "--material=S355 钢"},
       CoreLines("circle", {{"n", "3"}, {"material", "S355 钢"}}),
       warning + "--material: the name \"S355 钢\" holds characters outside 7-bit ASCII, which ABAQUS may "
                 "not read\n"},
      {"a keyword line of 256 characters",
       {"point", "--material=" + material212},
       CoreLines("point", {{"material", material212}}),
       ""},
      {"a keyword line of 257 characters",
       {"point", "--material=" + material212 + "M"},
       CoreLines("point", {{"material", material212 + "M"}}),
       warning + "the listing has lines longer than ABAQUS's 256 characters, the first for rebar-001\n"},
      {"a negative count repeats names",
       {"box", "--n1=-3", "--n2=2", "+", "point"},
       CoreLines("box", {{"n1", "-3"}, {"n2", "2"}}) + CoreLines("point", {{"start", "-1"}}, false),
       warning + "the listing repeats rebar names, rebar--002" + repeats},
      {"a second part given the first's numbers",
       {"pipe", "--n=4", "+", "point", "--start=3"},
       CoreLines("pipe", {{"n", "4"}}) + CoreLines("point", {{"start", "3"}}, false),
       warning + "the listing repeats rebar names, rebar-003" + repeats},
      {"a part wrapping past 2^31 onto the first part's numbers",
       {"point", "--start=-2147483648", "+", "pipe", "--n=2", "--start=2147483647"},
       CoreLines("point", {{"start", "-2147483648"}}) +
           CoreLines("pipe", {{"n", "2"}, {"start", "2147483647"}}, false),
       warning + "the listing repeats rebar names, rebar--2147483648" + repeats},
      {"wrapping alone repeats nothing",
       {"pipe", "--n=2", "--start=2147483647"},
       CoreLines("pipe", {{"n", "2"}, {"start", "2147483647"}}),
       ""},
      {"no fiber at all",
       {"pipe", "--n=-5"},
       CoreLines("pipe", {{"n", "-5"}}),
       warning + "the listing holds no fiber\n"},
      {"names warned first, then the listing",
       {"pipe", "--n=-1", "--element=E,1", "+", "circle", "--n=0x80000000", "--material=é"},
       CoreLines("pipe", {{"n", "-1"}, {"element", "E,1"}}),
       warning + "part 1 (pipe): --element: the name \"E,1\" holds a comma, where ABAQUS ends the name\n" +
           warning +
           "part 2 (circle): --material: the name \"é\" holds characters outside 7-bit ASCII, which ABAQUS "
           "may "
           "not read\n" +
           warning + "the listing holds no fiber\n"},
      {"CSV writes no names, so none is warned of",
       {"box", "--n1=-3", "--n2=2", "--element=a,b", "--format=csv"},
       "",
       ""},
      {"nor does the properties table alone",
       {"pipe", "--n=-1", "--material=,", "--properties-only"},
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 0);
    // An empty `out` means that the listing is not compared, not that it must be empty: the CSV
    // and properties cases are here for their lack of warnings.
    if (!c.out.empty()) {
      EXPECT_EQ(run.out, c.out);
    }
    EXPECT_EQ(run.err, c.err);
  }
  // A run that fails says only why.
  const CliRun failed = RunCli({"pipe", "--n=0", "--element=a,b"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "tessaline-cli: Floating point division by zero.\n");
}

// The names in a folder, sorted.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  // A directory is listed in no fixed order, so the names are sorted before they can be compared
  // with a written list.
  std::sort(names.begin(), names.end());
  return names;
}

// An empty folder of its own for a test.
std::string Folder(const std::string& name) {
  const std::string folder = TempPath(name);
  // Clears what an earlier run may have left, since the tests compare the folder's whole contents.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  return folder;
}

// A run that fails to write leaves the picture that stood there as it was, and no temporary file.
TEST(CliFiles, AFailingRunLeavesTheOldPicture) {
  const std::string folder = Folder("atomic");
  const std::string path = folder + "/pipe.svg";
  // The picture that must survive. Its mode is then set to 0640 so that the last part of the test
  // can tell a kept mode from a newly made file's.
  ASSERT_EQ(RunCli({"pipe", "--svg=" + path}).status, 0);
  const std::string good = ReadFile(path);
  ASSERT_NE(good.find("</svg>\n"), std::string::npos);
  ::chmod(path.c_str(), 0640);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string outPath;
    int outFd;
    Launch launch;
    std::string err;
  };
  const std::string svg = "--svg=" + path;
  // Each case fails at a different output. In the first three the picture could be finished but
  // standard output fails, so it must not take the old one's place. In the last the picture itself
  // outgrows a limit of 100000 bytes, and the run must report that rather than be ended by the
  // signal that goes with the limit.
  const Case cases[] = {
      {"standard output on a full disk",
       {"pipe", "--n=100000", svg},
       "/dev/full",
       -1,
       {},
       "tessaline-cli: cannot write standard output: No space left on device\n"},
      {"standard output a closed pipe",
       {"pipe", "--n=100000", svg},
       "",
       fds[1],
       {},
       "tessaline-cli: cannot write standard output: Broken pipe\n"},
      {"standard output closed",
       {"pipe", svg},
       "",
       ClosedOutput,
       {},
       "tessaline-cli: cannot write standard output: Bad file descriptor\n"},
      {"the picture past the file size limit",
       {"pipe", "--n=100000", svg},
       "/dev/null",
       -1,
       {{"/usr/bin/prlimit", "--fsize=100000"}, {}},
       "tessaline-cli: cannot write " + path + ": File too large\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wrapper sets a POSIX file size limit, which is not tried under Wine; the cases without a
    // wrapper still run there.
    if (UnderWine() && !c.launch.wrapper.empty()) continue;
    const CliRun run = RunLaunched(c.args, c.outPath, c.outFd, c.launch);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, c.err);
    // Checked after each case, since all of them share the one file: the old bytes are still
    // there, and the folder holds no second file.
    EXPECT_EQ(ReadFile(path), good);
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"pipe.svg"});
  }
  ::close(fds[1]);

  // A run that succeeds replaces it, keeping its permissions.
  ASSERT_EQ(RunCli({"pipe", "--n=4", svg}).status, 0);
  EXPECT_NE(ReadFile(path), good);
  // "</svg>\n" is seven characters long; a file that ends with it was written to its end.
  EXPECT_EQ(ReadFile(path).substr(ReadFile(path).size() - 7), "</svg>\n");
  struct stat file {};
  ASSERT_EQ(::stat(path.c_str(), &file), 0);
  if (!UnderWine()) {
    EXPECT_EQ(file.st_mode & 0777, 0640u);
  }
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"pipe.svg"});
}

TEST(CliFiles, LinksKeepTheirPlaceAndDevicesAreWrittenInPlace) {
  if (UnderWine()) GTEST_SKIP() << "symbolic links and POSIX devices";
  const std::string folder = Folder("links");
  const std::string target = folder + "/target.svg";
  const std::string link = folder + "/link.svg";
  ASSERT_EQ(RunCli({"point", "--svg=" + target}).status, 0);
  // The link's text is relative to its own folder, so the program must resolve it from there and
  // not from the folder that it runs in.
  ASSERT_EQ(::symlink("target.svg", link.c_str()), 0);
  ASSERT_EQ(RunCli({"pipe", "--svg=" + link}).status, 0);
  struct stat entry {};
  // lstat looks at the link itself, where stat would follow it. A picture put in the link's place
  // would make this a plain file and leave the target with the point's picture, which has no
  // strokes.
  ASSERT_EQ(::lstat(link.c_str(), &entry), 0);
  EXPECT_TRUE(S_ISLNK(entry.st_mode));
  EXPECT_EQ(Count(ReadFile(target), "<line"), 20u);  // the pipe's picture, through the link
  EXPECT_EQ(Entries(folder), (std::vector<std::string>{"link.svg", "target.svg"}));
  // A link to nothing yet creates its target, as before.
  ASSERT_EQ(::symlink("later.svg", (folder + "/ahead.svg").c_str()), 0);
  ASSERT_EQ(RunCli({"point", "--svg=" + folder + "/ahead.svg"}).status, 0);
  ASSERT_EQ(::lstat((folder + "/ahead.svg").c_str(), &entry), 0);
  EXPECT_TRUE(S_ISLNK(entry.st_mode));
  EXPECT_EQ(Count(ReadFile(folder + "/later.svg"), "<ellipse"), 1u);

  // A device must be opened and written, never replaced by a finished file. The check afterwards
  // that /dev/null is still a character device would catch a replacement.
  const CliRun device = RunCli({"pipe", "--svg=/dev/null"});
  EXPECT_EQ(device.status, 0);
  EXPECT_EQ(device.err, "");
  struct stat null {};
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));
}

// The streamed picture is the recording's, byte for byte, part after part.
TEST(CliFiles, TheStreamedPictureIsTheRecordedOne) {
  // Goes through the whole table, so a new kind is covered without a change here. The recording
  // holds the drawing of a Print run in the test process, and DiagramSvg turns it into text at the
  // end, while the program writes its picture during the Print.
  for (const SectionKind& kind : SectionKinds()) {
    SCOPED_TRACE(kind.name);
    const std::string path = TempPath("streamed.svg");
    ASSERT_EQ(RunCli({std::string(kind.name), "--svg=" + path}).status, 0);
    std::vector<std::string> texts;
    for (const SectionField& field : kind.fields) texts.emplace_back(field.defaultText);
    RecordingDiagram recording(kind.diagramWidth, kind.diagramHeight);
    LineListing listing;
    RunPrint(kind, texts, listing, recording);
    EXPECT_EQ(ReadFile(path), DiagramSvg(recording));
  }
}

TEST(CliOutput, TheHelpsWriteFailureIsReported) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"pipe", "--help"}}) {
    SCOPED_TRACE(args[0]);
    // The help takes another way through the program than a listing does, so its output errors are
    // checked on their own. Both the general help and one kind's must end with status 3.
    const CliRun full = RunCli(args, "/dev/full");
    EXPECT_EQ(full.status, 3);
    EXPECT_EQ(full.err, "tessaline-cli: cannot write standard output: No space left on device\n");
    const CliRun closed = RunCli(args, "", ClosedOutput);
    EXPECT_EQ(closed.status, 3);
    EXPECT_EQ(closed.err, "tessaline-cli: cannot write standard output: Bad file descriptor\n");
  }
}

TEST(CliOutput, PropertiesAloneTakeTheDefaultFormatByName) {
  // Naming the default format is allowed beside --properties-only, although csv and opensees are
  // refused there because no fibers are written.
  const CliRun named = RunCli({"pipe", "--properties-only", "--format=abaqus"});
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.err, "");
  EXPECT_EQ(named.out, RunCli({"pipe", "--properties-only"}).out);
  EXPECT_NE(named.out.find("pipe, 20 fibers\n"), std::string::npos);
}

// Under a locale that writes ",", a real typed with "." is refused as before, and a second line says
// how the fields are read.
TEST(CliOutput, ARealTypedWithTheOtherDecimalSymbolGetsAHint) {
  // LOCPATH tells the C library where to find the German locale, so the test does not depend on
  // the locales installed. LC_ALL wins over the other locale variables in the test's own
  // environment.
  const Launch comma{{}, {"LOCPATH=" TESSALINE_LOCPATH, "LC_ALL=de_DE.UTF-8"}};
  const Launch point{{}, {"LC_ALL=C.UTF-8"}};
  const std::string toPoint =
      "tessaline-cli: reals are read with the decimal symbol ',' of the locale; for '.', give --decimal=. or "
      "run under a locale that writes '.', such as LC_ALL=C.UTF-8\n";
  const std::string toComma =
      "tessaline-cli: reals are read with the decimal symbol '.' of the locale; for ',', give --decimal=, or "
      "run under a locale that writes ',', such as LC_ALL=de_DE.UTF-8\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    Launch launch;
    std::string err;
  };
  // The hint comes only where the other symbol would make the text a number: "219.1" becomes
  // "219,1", but "2.1.9" would still be none. A whole number has no decimal symbol, so "2.5" gets
  // no hint either.
  const Case cases[] = {
      {"'.' under ','",
       {"pipe", "--D=219.1"},
       comma,
       "tessaline-cli: '219.1' is not a valid floating point value.\n" + toPoint},
      {"',' under '.'",
       {"pipe", "--D=219,1"},
       point,
       "tessaline-cli: '219,1' is not a valid floating point value.\n" + toComma},
      {"in a part, the hint after the part's line",
       {"circle", "--A=490.9", "+", "point"},
       comma,
       "tessaline-cli: part 1 (circle): '490.9' is not a valid floating point value.\n" + toPoint},
      {"no hint where the other symbol does not help either",
       {"pipe", "--D=2.1.9"},
       comma,
       "tessaline-cli: '2.1.9' is not a valid floating point value.\n"},
      {"none for a whole number",
       {"pipe", "--n=2.5"},
       comma,
       "tessaline-cli: '2.5' is not a valid integer value.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = RunLaunched(c.args, "", -1, c.launch);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.err);
  }
  // The locale's own symbol reads as it always did.
  EXPECT_EQ(RunLaunched({"pipe", "--D=219,1"}, "", -1, comma).out, CoreLines("pipe", {{"D", "219.1"}}));
}

// Under a limit on its memory the run either completes or says it ran out, whatever the limit: never
// an abort. The low limits fail at the output's buffers, the higher ones succeed.
TEST(CliOutput, RunningOutOfMemoryIsAMessageAndAFailure) {
  if (UnderWine()) GTEST_SKIP() << "an address-space limit holds Wine's own loader";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
#endif
  const std::string listing = CoreLines("pipe", {{"n", "1000"}});
  bool ranOut = false, completed = false, started = false;
  // From 1 MB to 24 MB in steps of half a megabyte, 47 runs. The shift by 10 turns kilobytes into
  // the bytes that prlimit takes.
  for (int kilobytes = 1024; kilobytes <= 24 * 1024; kilobytes += 512) {
    SCOPED_TRACE(kilobytes);
    const Launch limited{{"/usr/bin/prlimit", "--as=" + std::to_string(kilobytes << 10)}, {}};
    const CliRun run = RunLaunched({"pipe", "--n=1000", "--svg=" + TempPath("limited.svg")}, "", -1, limited);
    // Below some limit the program cannot even be loaded: a dynamic one's loader says so, a static one
    // is stopped by the kernel before it runs a line of its own. Above it, never a signal.
    const bool notLoaded =
        (run.status == 127 && run.err.find("error while loading shared libraries") != std::string::npos) ||
        (run.status == 128 + SIGSEGV && run.out.empty() && run.err.empty());
    // Only limits below the first successful start may be passed over. Once the program has
    // started, a later run that cannot load counts as a failure.
    if (!started && notLoaded) continue;
    started = true;
    ASSERT_TRUE(run.status == 0 || run.status == 1) << run.status << " " << run.err;
    if (run.status == 0) {
      completed = true;
      EXPECT_EQ(run.out, listing);
      EXPECT_EQ(run.err, "");
    } else {
      ranOut = true;
      EXPECT_EQ(run.err, "tessaline-cli: out of memory\n");
      // Holds for an empty output too, so running out before the first line is allowed, but a
      // changed or missing line in the middle is not.
      EXPECT_EQ(listing.rfind(run.out, 0), 0u);  // what was written is the listing's beginning
    }
  }
  // Both ends must have been met. Were all runs to succeed or all to fail, the range of limits
  // would no longer test the border between them.
  EXPECT_TRUE(ranOut);
  EXPECT_TRUE(completed);
}

// Long Prints, long enough for their groups to be composed on several threads.
const std::vector<std::vector<std::string>> LongPrints = {
    {"pipe", "--n=100000"},
    {"box", "--n1=60000", "--n2=49153"},
    {"isection", "--n1=50000", "--n2=1", "--n3=70001"},
    {"plate", "--n=70000", "--theta=33"},
    {"circle", "--n=65537"},
    {"row", "--n=80000", "--theta=-120"},
    {"point"},
    {"pipe", "--n=50000", "--layers=3"},
    {"box", "--n1=50000", "--n2=1", "--layers=2"},
    {"disc", "--nr=2", "--nt=60000"},
    {"rect", "--n1=60000", "--n2=2", "--theta=30"},
    {"pipe", "--n=60000", "--start=2", "--material=" + std::string(300, 'M'), "+", "point", "--start=59999"},
    {"pipe", "--n=100000", "--format=csv"},
    {"box", "--n1=60000", "--format=opensees", "--mattag=-7"},
    {"circle", "--n=70000", "--properties", "--crlf"},
    {"row", "--n=70000", "--properties-only"},
    {"pipe", "--n=60000", "--start=2147483000", "+", "circle", "--n=60000", "+", "point", "+", "row",
     "--n=50000", "--start=-5", "--properties"},
    {"isection", "--n3=100000", "--format=opensees", "--mattag=2", "+", "plate", "--n=60000", "--mattag=3",
     "--crlf"},
    // Parts whose blocks take the texts of the last part's blocks: too short for its longer lines, then
    // long enough.
    {"pipe", "--n=60000", "+", "pipe", "--n=60000", "--material=" + std::string(200, 'M'), "+", "row",
     "--n=60000"},
    // Groups shorter than a block, whose blocks run from one group into the next.
    {"disc", "--nr=300", "--nt=257", "--theta=-400"},
    {"rect", "--n1=333", "--n2=200", "--theta=359.9", "--format=csv"},
    {"box", "--n1=7", "--n2=3", "--layers=3000", "--properties"},
    {"isection", "--n1=5", "--n2=9", "--n3=11", "--layers=2500", "--format=opensees"},
    {"plate", "--n=1", "--layers=60000", "--theta=45"},
    {"pipe", "--n=60", "--layers=1000", "--start=2147450000"},  // the numbers wrap in the middle
    {"perimeter", "--n1=30000", "--n2=20000", "--Acorner=500", "--theta=10"},
    {"arc", "--n=60000", "--from=10", "--to=-250"},
    // Numbers that run back: the groups' runs of numbers overlap, and the warning must say so.
    {"box", "--n1=-3", "--n2=30000"},
};

TEST(CliJobs, EveryThreadCountGivesTheOneThreadOutput) {
  // One of them repeats a rebar name and has long lines: its warnings must come whatever the threads.
  EXPECT_EQ(
      RunCli({"pipe", "--n=60000", "--start=2", "--material=" + std::string(300, 'M'), "+", "point",
              "--start=59999"})
          .err,
      "tessaline-cli: warning: the listing repeats rebar names, rebar-59999 among them; ABAQUS refuses a "
      "name given twice\n"
      "tessaline-cli: warning: the listing has lines longer than ABAQUS's 256 characters, the first for "
      "rebar-002\n");
  for (const std::vector<std::string>& args : LongPrints) {
    std::string name;
    for (const std::string& arg : args) name += arg + " ";
    SCOPED_TRACE(name);
    const CliRun one = RunCli(With(args, {"--jobs=1"}));
    EXPECT_EQ(one.status, 0);
    // Two threads, an odd number that does not divide the work evenly, and no option at all, which
    // leaves the count to the program.
    for (const std::vector<std::string>& jobs :
         std::vector<std::vector<std::string>>{{"--jobs=2"}, {"--jobs=7"}, {}}) {
      SCOPED_TRACE(jobs.empty() ? "one thread per core" : jobs[0]);
      const CliRun many = RunCli(With(args, jobs));
      EXPECT_EQ(many.status, 0);
      EXPECT_EQ(many.err, one.err);  // the warnings too: blocks written by the workers are watched
      // A plain truth check, because EXPECT_EQ would print both texts on a failure, and these run
      // to megabytes.
      EXPECT_TRUE(many.out == one.out)
          << "outputs of " << many.out.size() << " and " << one.out.size() << " bytes differ";
    }
  }
}

// One thread composes a long Print's fibers in blocks of its own; a drawn Print (--svg) keeps to the
// Print's own loop, fiber by fiber through the listing: both give the same bytes and warnings.
TEST(CliJobs, OneThreadsBlocksGiveTheLoopsOutput) {
  const std::string svg = Folder("one-thread-blocks") + "/drawn.svg";
  for (const std::vector<std::string>& args : LongPrints) {
    std::string name;
    for (const std::string& arg : args) name += arg + " ";
    SCOPED_TRACE(name);
    const CliRun blocks = RunCli(With(args, {"--jobs=1"}));
    // --svg is given only to send the run through the other loop. The picture itself is not looked
    // at and is overwritten by each case.
    const CliRun loop = RunCli(With(args, {"--jobs=1", "--svg=" + svg}));
    EXPECT_EQ(blocks.status, 0);
    EXPECT_EQ(loop.status, 0);
    EXPECT_EQ(blocks.err, loop.err);
    EXPECT_TRUE(blocks.out == loop.out)
        << "outputs of " << blocks.out.size() << " and " << loop.out.size() << " bytes differ";
  }
}

// Under a limit on address space the workers that do not fit are not started, or give their blocks back
// to the writer: the listing is the one thread's, whole, with no abort and no temporary file left.
TEST(CliJobs, ALimitOnAddressSpaceMeansFewerWorkersNotAnAbort) {
  if (UnderWine()) GTEST_SKIP() << "an address-space limit holds Wine's own loader";
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
#endif
  const std::string folder = Folder("limited-jobs");
  const std::string path = folder + "/x.inp";
  // The reference is made without a limit and on one thread. -o writes to a file in the test's own
  // folder, where a temporary file left behind would be seen.
  ASSERT_EQ(RunCli({"pipe", "--n=1000000", "--jobs=1", "-o", path}).status, 0);
  const std::string one = ReadFile(path);
  for (const char* megabytes : {"100", "400", "1000"}) {
    // The first entry leaves the thread count to the program; the second asks for 64, more than
    // the tight limits may have room for.
    for (const std::vector<std::string>& jobs : std::vector<std::vector<std::string>>{{}, {"--jobs=64"}}) {
      SCOPED_TRACE(::testing::Message() << megabytes << " MB, " << (jobs.empty() ? "default jobs" : jobs[0]));
      // Without this a run that wrote nothing would be compared with the file of the run before
      // and pass.
      std::filesystem::remove(path);
      // The shift by 20 turns megabytes into bytes: 100 gives 104857600.
      const Launch limited{{"/usr/bin/prlimit", "--as=" + std::to_string(std::stoll(megabytes) << 20)}, {}};
      const CliRun run = RunLaunched(With({"pipe", "--n=1000000", "-o", path}, jobs), "", -1, limited);
      EXPECT_EQ(run.status, 0);
      // Starting fewer workers is no failure and no reason for a message, so standard error stays
      // empty.
      EXPECT_EQ(run.err, "");
      EXPECT_TRUE(ReadFile(path) == one) << "a listing of " << ReadFile(path).size() << " bytes";
      EXPECT_EQ(Entries(folder), std::vector<std::string>{"x.inp"});
    }
  }
}

// A long row whose fibers overflow from one on: at the first fiber, in the middle, next to the last.
TEST(CliJobs, AFailingFiberStopsEveryThreadWhereOneThreadStops) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::size_t lines;  // with one thread
  };
  // The row is centred on --coord1. With a coordinate at the largest double, each fiber on the
  // positive side overflows: after 100000 fibers, so 2 + 2 x 100000 lines, or at once when --d is
  // negative. With 1.79669315e308 there is room for 99998.4 steps of 1e300; the last two fibers
  // lie at 99998.5 and 99999.5, so 199998 are written: 399998 lines. OpenSees has one line per
  // fiber and no header: 100000 + 100000.
  const Case cases[] = {
      {"at the first fiber", {"row", "--n=200000", "--d=-1e300", "--coord1=1.7976931348623157e308"}, 2},
      {"in the middle", {"row", "--n=200000", "--d=1e300", "--coord1=1.7976931348623157e308"}, 200002},
      {"next to the last", {"row", "--n=200000", "--d=1e300", "--coord1=1.79669315e308"}, 399998},
      {"in a later part",
       {"pipe", "--n=100000", "+", "row", "--n=200000", "--d=1e300", "--coord1=1.7976931348623157e308",
        "--format=opensees"},
       200000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun one = RunCli(With(c.args, {"--jobs=1"}));
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(Count(one.out, "\n"), c.lines);
    const std::string part = c.args[0] == "row" ? "" : "part 2 (row): ";
    EXPECT_EQ(one.err, "tessaline-cli: " + part + "Floating point overflow.\n");
    // Threads may already have composed fibers beyond the failing one. None of those may be
    // written, and the message must be that of the first failure.
    for (const char* jobs : {"--jobs=3", "--jobs=16"}) {
      SCOPED_TRACE(jobs);
      const CliRun many = RunCli(With(c.args, {jobs}));
      EXPECT_EQ(many.status, one.status);
      EXPECT_EQ(many.err, one.err);
      EXPECT_TRUE(many.out == one.out)
          << "outputs of " << many.out.size() << " and " << one.out.size() << " bytes differ";
    }
  }
}

TEST(CliJobs, AnOutputThatFailsStopsEveryThread) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  const std::string stdoutBroken = "tessaline-cli: cannot write standard output: ";
  struct Case {
    const char* name;
    std::string outPath;
    int outFd;
    std::string err;
  };
  // The closed pipe's write end is shared by all its runs and closed only after the loop, so its
  // descriptor stays valid for each start.
  const Case cases[] = {
      {"closed pipe", "", fds[1], stdoutBroken + "Broken pipe\n"},
      {"closed standard output", "", ClosedOutput, stdoutBroken + "Bad file descriptor\n"},
      {"full disk", "/dev/full", -1, stdoutBroken + "No space left on device\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A million fibers keep the workers busy when the first write fails. RunCli waits for the
    // child, so a worker that did not stop would hold up the test instead of failing it.
    for (const char* jobs : {"--jobs=1", "--jobs=4", "--jobs=64"}) {
      SCOPED_TRACE(jobs);
      const CliRun run = RunCli({"pipe", "--n=1000000", jobs}, c.outPath, c.outFd);
      EXPECT_EQ(run.status, 3);
      EXPECT_EQ(run.err, c.err);
    }
  }
  ::close(fds[1]);
}

TEST(CliJobs, WrongThreadCountsSayWhy) {
  // Just outside either end of the range, a negative number, an empty text, and the option in two
  // parts, which is refused even though both values agree.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"pipe", "--jobs=0"}, "--jobs needs a whole number from 1 to 1024, not '0'"},
      {{"pipe", "--jobs=1025"}, "--jobs needs a whole number from 1 to 1024, not '1025'"},
      {{"pipe", "--jobs=-2"}, "--jobs needs a whole number from 1 to 1024, not '-2'"},
      {{"pipe", "--jobs="}, "--jobs needs a whole number from 1 to 1024, not ''"},
      {{"pipe", "--jobs=4", "+", "point", "--jobs=4"}, "--jobs is given twice"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tessaline-cli: " + message);
  }
  // The upper end itself is allowed, and so many threads for a pipe of 20 fibers must not change
  // its listing.
  EXPECT_EQ(RunCli({"pipe", "--jobs=1024"}).out, RunCli({"pipe"}).out);
}

}  // namespace
}  // namespace tessaline
