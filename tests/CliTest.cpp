// tessaline-cli as a script sees it: its standard output, standard error and exit status.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "diagram/RecordingDiagram.h"
#include "properties/SectionProperties.h"
#include "sections/Sections.h"

extern char** environ;

namespace tessaline {
namespace {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "tessaline-cli-" + std::to_string(::getpid()) + "-" + name;
}

// The program under test: the one built beside the tests, or the command TESSALINE_CLI_UNDER_TEST names
// (a cross build's .exe under Wine).
const char* CliProgram() {
  static const char* const program = [] {
    const char* named = std::getenv("TESSALINE_CLI_UNDER_TEST");
    return named != nullptr && *named != '\0' ? named : TESSALINE_CLI;
  }();
  return program;
}

// For RunCli's outFd: standard output closed.
constexpr int ClosedOutput = -2;

// Runs tessaline-cli with `args`; standard output goes to a temporary file that `out` holds afterwards,
// or to the file `outPath`, or to the descriptor `outFd` when it is not -1.
CliRun RunCli(const std::vector<std::string>& args, const std::string& outPath = "", int outFd = -1) {
  const std::string out = outPath.empty() ? TempPath("out") : outPath;
  const std::string err = TempPath("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
  } else if (outFd == ClosedOutput) {
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv{const_cast<char*>(CliProgram())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  CliRun run;
  if (posix_spawn(&pid, CliProgram(), &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (outFd == -1 && outPath.empty()) run.out = ReadFile(out);
  run.err = ReadFile(err);
  return run;
}

std::string CoreListing(std::string_view kindName, std::string_view lineEnd = "\n") {
  const SectionKind& kind = *FindSectionKind(kindName);
  std::vector<std::string> texts;
  for (const SectionField& field : kind.fields) texts.emplace_back(field.defaultText);
  LineListing listing;
  NullDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  RunPrint(kind, texts, listing, diagram);
  return listing.Text(lineEnd);
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(Cli, DefaultListingIsTheCoresListing) {
  const CliRun run = RunCli({"pipe"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, CoreListing("pipe"));
  EXPECT_EQ(Count(run.out, "\n"), 42u);
  EXPECT_EQ(RunCli({"pipe", "--crlf"}).out, CoreListing("pipe", "\r\n"));
}

struct KindCase {
  const char* kind;
  std::size_t lines;
  const char* size;  // the surface's size in the SVG
  std::size_t rects, strokes, ellipses;
  std::vector<std::string> elements;  // a few of the drawn elements, from the kind's default diagram
};

TEST(Cli, EveryKindPrintsItsDefaultListingAndDrawsItsDiagram) {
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
  const CliRun run = RunCli({"pipe", "--D=219.1", "--t=8", "--n=6", "--coord1=100", "--coord2=-50",
                             "--start=101", "--element=Set 1", "--material=iSteel02"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(
      run.out.find(
          "*rebar,element=beam,material=iSteel02,name=rebar-101\nSet 1,884.253612,191.408981,2.775000\n"),
      std::string::npos);
  const CliRun empty = RunCli({"pipe", "--n="});
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err, "tessaline-cli: '' is not a valid integer value.\n");
}

TEST(Cli, PrintFailuresGoToStandardErrorAfterTheLinesWrittenBeforeThem) {
  const CliRun zero = RunCli({"pipe", "--n=0"});
  EXPECT_EQ(zero.status, 1);
  EXPECT_EQ(zero.out, "");
  EXPECT_EQ(zero.err, "tessaline-cli: Floating point division by zero.\n");

  const CliRun check = RunCli({"pipe", "--t=300"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.out, "");
  EXPECT_EQ(check.err, "tessaline-cli: 请输入正确数据 Please input the right data\n");

  const CliRun overflow = RunCli({"pipe", "--D=1e300", "--n=4", "--coord1=-1.7976931348623157e308"});
  EXPECT_EQ(overflow.status, 1);
  EXPECT_EQ(Count(overflow.out, "\n"), 4u);
  EXPECT_EQ(overflow.err, "tessaline-cli: Floating point overflow.\n");
}

TEST(Cli, WrongCommandLinesShowTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"tube"},
      {"pipe", "--x=1"},
      {"pipe", "--n=1", "--n=2"},
      {"pipe", "n=1"},
      {"pipe", "--n"},
      {"pipe", "--svg="},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(none)" : args.back());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("tessaline-cli: ", 0), 0u);
    EXPECT_NE(run.err.find("usage: tessaline-cli KIND"), std::string::npos);
  }
}

TEST(Cli, HelpListsTheFieldsWithTheirDefaults) {
  const CliRun all = RunCli({"--help"});
  EXPECT_EQ(all.status, 0);
  for (const SectionKind& kind : SectionKinds())
    EXPECT_NE(all.out.find(std::string(kind.name) + " ("), std::string::npos);
  const CliRun pipe = RunCli({"pipe", "--help"});
  EXPECT_EQ(pipe.status, 0);
  EXPECT_NE(pipe.out.find("--D=TEXT"), std::string::npos);
  EXPECT_NE(pipe.out.find("(default \"_PickedSet2\")"), std::string::npos);
}

TEST(Cli, SvgHoldsTheCheckDiagramAlsoWhenThePrintFails) {
  const std::string path = TempPath("pipe.svg");
  const CliRun run = RunCli({"pipe", "--svg=" + path});
  EXPECT_EQ(run.status, 0);
  const std::string svg = ReadFile(path);
  EXPECT_NE(svg.find("width=\"220\" height=\"250\""), std::string::npos);
  EXPECT_EQ(Count(svg, "<ellipse"), 2u);
  EXPECT_EQ(Count(svg, "<line"), 20u);
  EXPECT_NE(svg.find("<ellipse cx=\"110\" cy=\"125\" rx=\"100\" ry=\"100\""), std::string::npos);

  const CliRun failed =
      RunCli({"pipe", "--D=1e300", "--n=4", "--coord1=-1.7976931348623157e308", "--svg=" + path});
  EXPECT_EQ(failed.status, 1);
  const std::string partial = ReadFile(path);
  EXPECT_EQ(Count(partial, "<ellipse"), 2u);
  EXPECT_EQ(Count(partial, "<line"), 1u);
}

TEST(Cli, OutputThatCannotBeWrittenFailsWithAMessage) {
  const CliRun full = RunCli({"pipe", "--n=100000"}, "/dev/full");
  EXPECT_EQ(full.status, 3);
  EXPECT_EQ(full.err, "tessaline-cli: cannot write standard output: No space left on device\n");

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  ::close(fds[0]);
  const CliRun closed = RunCli({"pipe", "--n=100000"}, "", fds[1]);
  ::close(fds[1]);
  EXPECT_EQ(closed.status, 3);
  EXPECT_EQ(closed.err, "tessaline-cli: cannot write standard output: Broken pipe\n");

  const CliRun svg = RunCli({"pipe", "--svg=/nonexistent-folder/pipe.svg"});
  EXPECT_EQ(svg.status, 3);
  EXPECT_EQ(svg.out, "");
  EXPECT_EQ(svg.err,
            "tessaline-cli: cannot create /nonexistent-folder/pipe.svg: No such file or directory\n");
}

// Large listings, and the picture beside them: whichever output fails, the run says so and fails.
TEST(Cli, EveryOutputFailureOfALargePrintWithItsPictureIsReported) {
  const std::string svg = "--svg=" + TempPath("large.svg");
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
  const std::string picture = ReadFile(TempPath("large.svg"));
  EXPECT_EQ(picture.find("*Transverse Shear"), std::string::npos);
}

// The texts of `kind` with some fields changed, by symbol.
std::vector<std::string> KindTexts(const SectionKind& kind,
                                   const std::vector<std::pair<std::string, std::string>>& fields) {
  std::vector<std::string> texts;
  for (const SectionField& field : kind.fields) texts.emplace_back(field.defaultText);
  for (const auto& [symbol, text] : fields) {
    for (std::size_t i = 0; i < kind.fields.size(); ++i) {
      if (kind.fields[i].symbol == symbol) texts[i] = text;
    }
  }
  return texts;
}

// The core's listing of one section, without its two header lines when `header` is false.
std::string CoreLines(std::string_view kindName,
                      const std::vector<std::pair<std::string, std::string>>& fields, bool header = true) {
  const SectionKind& kind = *FindSectionKind(kindName);
  LineListing listing;
  NullDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  RunPrint(kind, KindTexts(kind, fields), listing, diagram);
  std::string text;
  for (std::size_t i = header ? 0 : 2; i < listing.lines().size(); ++i) text += listing.lines()[i] + "\n";
  return text;
}

std::string Table(const std::vector<PropertiesBlock>& blocks, const std::string& prefix) {
  std::string text;
  for (const std::string& line : PropertiesTable(blocks)) text += prefix + line + "\n";
  return text;
}

const std::vector<std::string> IssueExample = {
    "pipe",   "--D=406.4", "--t=12.5",  "--n=36", "+",
    "circle", "--D=300",   "--A=490.9", "--n=12", "--material=iSteel02"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

TEST(CliParts, NumbersRunOnFromPartToPartUnderOneHeader) {
  const CliRun run = RunCli(IssueExample);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Count(run.out, "*Transverse Shear"), 1u);
  EXPECT_EQ(Count(run.out, "\n"), 2u + 2 * 48);
  EXPECT_EQ(
      run.out,
      CoreLines("pipe", {{"D", "406.4"}, {"t", "12.5"}, {"n", "36"}}) +
          CoreLines("circle",
                    {{"D", "300"}, {"A", "490.9"}, {"n", "12"}, {"material", "iSteel02"}, {"start", "37"}},
                    false));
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
      PrintProperties(pipe, KindTexts(pipe, {{"D", "406.4"}, {"t", "12.5"}, {"n", "36"}}));
  const SectionProperties bars = PrintProperties(
      circle, KindTexts(circle, {{"D", "300"}, {"A", "490.9"}, {"n", "12"}, {"start", "37"}}));
  SectionProperties whole = tube;
  whole.Add(bars);
  const std::string table =
      Table({{"part 1: pipe", tube}, {"part 2: circle", bars}, {"whole", whole}}, "** ");
  ASSERT_GE(run.out.size(), table.size());
  EXPECT_EQ(run.out.substr(run.out.size() - table.size()), table);
  EXPECT_EQ(run.out.substr(0, run.out.size() - table.size()), RunCli(IssueExample).out);

  // By hand: the ring pi/64 (406.4^4 - 381.4^4) = 300306667.287052 and twelve bars 12 x 490.9 x 150^2 / 2.
  const auto rows = PropertyRows(whole);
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
  EXPECT_EQ(run.out, Table({{"plate", PrintProperties(plate, KindTexts(plate, {{"theta", "30"}}))}}, ""));

  const CliRun crlf = RunCli({"pipe", "--properties", "--crlf"});
  EXPECT_EQ(Count(crlf.out, "\n"), 42u + 8);
  EXPECT_EQ(Count(crlf.out, "\r\n"), 42u + 8);
  EXPECT_NE(crlf.out.find("\r\n** pipe, 20 fibers\r\n"), std::string::npos);
}

TEST(CliFormats, CsvAndOpenSeesCarryTheListingsNumberTexts) {
  const CliRun csv =
      RunCli({"pipe", "--n=4", "--format=csv", "+", "point", "--A=314.15926535", "--coord1=-5"});
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out,
            "number,area,coord1,coord2\n"
            "001,1492.25651,67.175144,67.175144\n"
            "002,1492.25651,-67.175144,67.175144\n"
            "003,1492.25651,-67.175144,-67.175144\n"
            "004,1492.25651,67.175144,-67.175144\n"
            "005,314.159265,-5.000000,0.000000\n");
  EXPECT_EQ(RunCli({"point", "--format=csv", "--crlf"}).out,
            "number,area,coord1,coord2\r\n001,20,0.000000,0.000000\r\n");

  const CliRun tcl =
      RunCli({"row", "--n=2", "--format=opensees", "--mattag=3", "+", "point", "--A=1e-5", "--coord2=2"});
  EXPECT_EQ(tcl.status, 0);
  EXPECT_EQ(tcl.out,
            "fiber -10.000000 0.000000 314.2 3\n"
            "fiber 10.000000 0.000000 314.2 3\n"
            "fiber 0.000000 2.000000 1E-5 1\n");
  const CliRun commented = RunCli({"point", "--format=opensees", "--properties"});
  EXPECT_EQ(commented.out.rfind("fiber 0.000000 0.000000 20 1\n", 0), 0u);
  EXPECT_EQ(Count(commented.out, "\n# "), 8u);  // every line of the table is a Tcl comment

  // A failure keeps the rows before it, as the listing does.
  const CliRun failed = RunCli({"pipe", "--n=4", "--format=csv", "+", "circle", "--n=0"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(Count(failed.out, "\n"), 5u);
}

TEST(CliParts, FailuresNameThePart) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  const std::string pipe4 = CoreLines("pipe", {{"n", "4"}});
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
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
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
      {{"pipe", "--properties-only", "--format=abaqus"},
       "--properties-only writes no fibers, so --format does not apply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tessaline-cli: " + c.message);
    EXPECT_NE(run.err.find("usage: tessaline-cli KIND"), std::string::npos);
  }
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
  EXPECT_NE(svg.find("<rect x=\"230\" y=\"18\" width=\"200\" height=\"15\""), std::string::npos);
  EXPECT_NE(svg.find("<ellipse cx=\"550\" cy=\"125\" rx=\"5\" ry=\"5\""), std::string::npos);
  EXPECT_EQ(Count(svg, "<ellipse"), 3u);
  EXPECT_EQ(Count(svg, "<rect"), 1u + 3);
  EXPECT_EQ(Count(svg, "<line"), 4u + 30);

  // A failing part leaves the earlier panels and what it drew itself.
  const CliRun failed = RunCli({"pipe", "--n=4", "+", "pipe", "--D=1e300", "--n=4",
                                "--coord1=-1.7976931348623157e308", "--svg=" + path});
  EXPECT_EQ(failed.status, 1);
  const std::string partial = ReadFile(path);
  EXPECT_EQ(Count(partial, "<ellipse"), 4u);
  EXPECT_EQ(Count(partial, "<line"), 4u + 1);
  EXPECT_NE(partial.find("<line x1=\"430\" y1=\"125\" x2=\"420\" y2=\"125\""), std::string::npos);
}

}  // namespace
}  // namespace tessaline
