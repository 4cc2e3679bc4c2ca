// tessaline-cli as a script sees it: its standard output, standard error and exit status.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "diagram/RecordingDiagram.h"
#include "generators/Sections.h"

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
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv{const_cast<char*>(TESSALINE_CLI)};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  CliRun run;
  if (posix_spawn(&pid, TESSALINE_CLI, &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  if (outFd < 0 && outPath.empty()) run.out = ReadFile(out);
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
      {"box", 82, "width=\"220\" height=\"250\"", 2, 42, 0,
       {"<rect x=\"10\" y=\"25\" width=\"200\" height=\"200\"", "<rect x=\"25\" y=\"40\" width=\"170\" height=\"170\"",
        "<line x1=\"10\" y1=\"210\" x2=\"209\" y2=\"210\" stroke=\"#0000ff\" stroke-width=\"5\"/>",
        "<line x1=\"210\" y1=\"40\" x2=\"195\" y2=\"40\" stroke=\"#0000ff\" stroke-width=\"2\"/>"}},
      {"isection", 62, "width=\"220\" height=\"267\"", 3, 30, 0,
       {"<rect x=\"10\" y=\"18\" width=\"200\" height=\"15\"", "<rect x=\"102\" y=\"33\" width=\"16\" height=\"200\"",
        "<line x1=\"102\" y1=\"213\" x2=\"118\" y2=\"213\" stroke=\"#0000ff\" stroke-width=\"2\"/>"}},
      {"plate", 22, "width=\"220\" height=\"250\"", 0, 14, 0,
       {"<line x1=\"10\" y1=\"140\" x2=\"210\" y2=\"140\" stroke=\"#0000ff\" stroke-width=\"5\"/>",
        "<line x1=\"190\" y1=\"140\" x2=\"190\" y2=\"110\" stroke=\"#0000ff\" stroke-width=\"2\"/>"}},
      {"circle", 42, "width=\"220\" height=\"250\"", 0, 0, 20,
       {"<ellipse cx=\"210\" cy=\"125\" rx=\"2\" ry=\"2\"", "<ellipse cx=\"110\" cy=\"225\" rx=\"2\" ry=\"2\""}},
      {"row", 22, "width=\"220\" height=\"250\"", 0, 0, 10,
       {"<ellipse cx=\"10\" cy=\"125\" rx=\"2\" ry=\"2\"", "<ellipse cx=\"77\" cy=\"125\" rx=\"2\" ry=\"2\""}},
      {"point", 4, "width=\"220\" height=\"250\"", 0, 0, 1,
       {"<ellipse cx=\"110\" cy=\"125\" rx=\"5\" ry=\"5\" fill=\"#f0f0f0\" stroke=\"#0000ff\" stroke-width=\"10\"/>"}},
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
  const CliRun run = RunCli({"pipe", "--D=219.1", "--t=8", "--n=6", "--coord1=100", "--coord2=-50", "--start=101",
                             "--element=Set 1", "--material=iSteel02"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("*rebar,element=beam,material=iSteel02,name=rebar-101\nSet 1,884.253612,191.408981,2.775000\n"),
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
      {}, {"tube"}, {"pipe", "--x=1"}, {"pipe", "--n=1", "--n=2"}, {"pipe", "n=1"}, {"pipe", "--n"}, {"pipe", "--svg="},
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
  for (const SectionKind& kind : SectionKinds()) EXPECT_NE(all.out.find(std::string(kind.name) + " ("), std::string::npos);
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

  const CliRun failed = RunCli({"pipe", "--D=1e300", "--n=4", "--coord1=-1.7976931348623157e308", "--svg=" + path});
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
  EXPECT_EQ(svg.err, "tessaline-cli: cannot create /nonexistent-folder/pipe.svg: No such file or directory\n");
}

}  // namespace
}  // namespace tessaline
