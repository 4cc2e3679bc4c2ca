// tessaline-cli: the rebar listing of a section, or of a section made of several parts, on standard
// output, for scripts and machines without a display.
// Exit status: 0 done, 1 a Print failed, 2 a wrong command line, 3 output failed.

#include <unistd.h>

#include <clocale>
#include <csignal>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/AtomicFile.h"
#include "cli/BatchRun.h"
#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "cli/PanelDiagram.h"
#include "cli/PartsRun.h"
#include "diagram/RecordingDiagram.h"

namespace tessaline::cli {
namespace {

constexpr int ExitPrintFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitOutput = 3;

void Complain(std::string_view message) {
  std::cerr << "tessaline-cli: " << message << '\n';
}

std::string DecimalSeparator(const CommandLine& line) {
  if (line.decimal) return *line.decimal;
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && *point != '\0' ? point : ".";
}

int Run(const CommandLine& line) {
  if (line.help) {
    std::cout << HelpText(line.kind);
    return std::cout.flush() ? 0 : ExitOutput;
  }
  if (line.Batch()) return RunBatch(line, DecimalSeparator(line));
  // The files are created before anything is written, so a bad path fails cleanly; each appears only
  // when complete.
  std::optional<AtomicFile> listing;
  std::optional<AtomicFile> svg;
  try {
    if (line.outputPath) listing.emplace(*line.outputPath);
    if (line.svgPath) svg.emplace(*line.svgPath);
  } catch (const OutputError& error) {
    Complain(error.what());
    return ExitOutput;
  }
  std::optional<OutputStream> standardOutput;
  if (!listing) standardOutput.emplace(STDOUT_FILENO, "standard output");
  OutputStream& out = listing ? listing->Stream() : *standardOutput;
  const SurfaceSize size = PanelsSize(line.parts);
  RecordingDiagram recording(size.width, size.height);

  int status = 0;
  try {
    try {
      PrintParts(line, out, svg ? &recording : nullptr, DecimalSeparator(line));
    } catch (const PartFailure& failure) {
      status = ExitPrintFailed;
      out.Flush();
      Complain(failure.what());
    }
    // A listing on standard output keeps the lines before a failure, and its picture what was drawn
    // before it; a failed listing file leaves both files as they were.
    if (listing && status != 0) return status;
    if (listing) {
      listing->Commit();
    } else {
      out.Flush();
    }
    if (svg) {
      svg->Stream().Write(DiagramSvg(recording));
      svg->Commit();
    }
  } catch (const OutputError& error) {
    Complain(error.what());
    return ExitOutput;
  }
  return status;
}

}  // namespace
}  // namespace tessaline::cli

int main(int argc, char** argv) {
  using namespace tessaline::cli;
  std::signal(SIGPIPE, SIG_IGN);  // a closed pipe is reported as a failed write
  std::setlocale(LC_ALL, "");
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  try {
    return Run(ParseCommandLine(args));
  } catch (const UsageError& error) {
    Complain(error.what());
    std::cerr << UsageText();
    return ExitUsage;
  }
}
