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
      {"picture on a full disk", {"box", "--n1=50000", "--svg=/dev/full"}, "/dev/null", -1,
       "tessaline-cli: cannot write /dev/full: No space left on device\n"},
      {"picture in a folder", {"pipe", "--n=100000", "--svg=" + ::testing::TempDir()}, "/dev/null", -1,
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

}  // namespace
}  // namespace tessaline
