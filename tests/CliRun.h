#pragma once
// tessaline-cli run as a script runs it, for the CLI tests: its standard output, standard error and exit
// status.

#include <span>
#include <string>
#include <vector>

namespace tessaline {

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// For RunCli's outFd: standard output closed.
inline constexpr int ClosedOutput = -2;

struct CliOptions {
  std::string outPath;                   // standard output into this file; "" a temporary one read back
  int outFd = -1;                        // else into this descriptor, or ClosedOutput
  int errFd = -1;                        // standard error into this descriptor (a terminal) instead of a file
  std::vector<std::string> environment;  // "NAME=VALUE" set over the test's own environment
  std::vector<std::string> wrapper;      // a program that starts it: {"/usr/bin/prlimit", "--as=N"}
};

// Runs tessaline-cli with `args`; standard output goes to a temporary file that `out` holds afterwards,
// or to the file `outPath`, or to the descriptor `outFd` when it is not -1. Standard input is /dev/null.
CliRun RunCli(const std::vector<std::string>& args, const std::string& outPath = "", int outFd = -1);
CliRun RunCli(const std::vector<std::string>& args, const CliOptions& options);

// Starts tessaline-cli with `args` and does not wait for it: standard input, output and error on
// /dev/null, SIGINT, SIGTERM and SIGHUP at their default actions (whatever the test was started with).
// Returns its process id, or -1.
int StartCli(const std::vector<std::string>& args);

// True when the program under test is the Windows build under Wine: what only POSIX has (permission
// bits, symbolic links, a file size limit, an address-space limit, a terminal) is not tried on it.
bool UnderWine();

// A command line that is refused as wrong, and the first line of what it says.
struct UsageCase {
  std::vector<std::string> args;
  std::string message;  // after "tessaline-cli: "
};
// Each exits 2 with nothing on standard output, its message, then the usage.
void ExpectUsageErrors(std::span<const UsageCase> cases);

std::string ReadFile(const std::string& path);
// A path in the test's temporary folder, unique to the test process.
std::string TempPath(const std::string& name);
std::size_t Count(const std::string& text, const std::string& what);

}  // namespace tessaline
