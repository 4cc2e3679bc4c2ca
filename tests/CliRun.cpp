/*
 * Starts the program under test as a child process and turns what it did into a CliRun. RunCli
 * sends the child's streams to files or given descriptors, waits for it to end, and reads the
 * files back; StartCli starts it and returns at once. Both take the program from CliProgram. The
 * temporary files have fixed names within a test process, so each run overwrites the last one's
 * and two RunCli calls must not overlap.
 */
#include "tests/CliRun.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

extern char** environ;

namespace tessaline {

// Binary mode keeps "\r\n" as written. A file that cannot be opened gives "", the same as an empty
// one.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "tessaline-cli-" + std::to_string(::getpid()) + "-" + name;
}

// Counts without overlap: "aa" is found twice in "aaaa". `what` must not be empty, or the search
// would never advance.
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The program under test: the one built beside the tests, or the command TESSALINE_CLI_UNDER_TEST names
// (a cross build's .exe under Wine).
const char* CliProgram() {
  // Looked up once and kept; a variable that is set but empty counts as not set.
  static const char* const program = [] {
    const char* named = std::getenv("TESSALINE_CLI_UNDER_TEST");
    return named != nullptr && *named != '\0' ? named : TESSALINE_CLI;
  }();
  return program;
}

bool UnderWine() {
  return CliProgram() != std::string_view(TESSALINE_CLI);
}

CliRun RunCli(const std::vector<std::string>& args, const std::string& outPath, int outFd) {
  CliOptions options;
  options.outPath = outPath;
  options.outFd = outFd;
  return RunCli(args, options);
}

CliRun RunCli(const std::vector<std::string>& args, const CliOptions& options) {
  const std::string out = options.outPath.empty() ? TempPath("out") : options.outPath;
  const std::string err = TempPath("err");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // A descriptor wins over ClosedOutput and over a path.
  if (options.outFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, options.outFd, STDOUT_FILENO);
  } else if (options.outFd == ClosedOutput) {
    posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  if (options.errFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, options.errFd, STDERR_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
  }
  // posix_spawn searches no PATH, so argv[0], the wrapper's first word if there is one, must be a
  // path.
  std::vector<char*> argv;
  for (const std::string& arg : options.wrapper) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(const_cast<char*>(CliProgram()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    // The name keeps its '=', so "LC_ALL=C" replaces LC_ALL but no longer name that merely begins
    // with it.
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& given : options.environment) replaced = replaced || given.rfind(name, 0) == 0;
    if (!replaced) variables.push_back(text);
  }
  variables.insert(variables.end(), options.environment.begin(), options.environment.end());
  // Pointers are taken only now that `variables` has stopped growing, since growth would move the
  // strings.
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  CliRun run;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A signal is told as a shell tells it: 128 plus its number. If the start failed, status stays
    // -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // Read only when this run wrote it, or an earlier run's output would be taken for this one's.
  if (options.outFd == -1 && options.outPath.empty()) run.out = ReadFile(out);
  if (options.errFd < 0) run.err = ReadFile(err);
  return run;
}

int StartCli(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // An ignored signal stays ignored in a started program, so these three are set back to their
  // defaults.
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv = {const_cast<char*>(CliProgram())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void ExpectUsageErrors(std::span<const UsageCase> cases) {
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.message);
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tessaline-cli: " + c.message);
    EXPECT_NE(run.err.find("usage: tessaline-cli KIND"), std::string::npos);
  }
}

}  // namespace tessaline
