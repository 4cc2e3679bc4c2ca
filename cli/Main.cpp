// tessaline-cli: the rebar listing of a section, or of a section made of several parts, on standard
// output, for scripts and machines without a display.
// Exit status: 0 done, 1 a Print failed, 2 a wrong command line, 3 output failed.

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "cli/PanelDiagram.h"
#include "cli/PartsRun.h"
#include "cli/Platform.h"
#include "diagram/RecordingDiagram.h"

namespace tessaline::cli {
namespace {

constexpr int ExitPrintFailed = 1;
constexpr int ExitUsage = 2;
constexpr int ExitOutput = 3;

void Complain(std::string_view message) {
  std::cerr << "tessaline-cli: " << message << '\n';
}

std::string DecimalSeparator() {
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && *point != '\0' ? point : ".";
}

int Run(const CommandLine& line) {
  if (line.help) {
    std::cout << HelpText(line.kind);
    return std::cout.flush() ? 0 : ExitOutput;
  }
  // The picture's file is created before anything is written, so a bad path fails cleanly.
  std::optional<OutputStream> svg;
  if (line.svgPath) {
    const int fd = CreateOutputFile(*line.svgPath);
    if (fd < 0) {
      Complain("cannot create " + *line.svgPath + ": " + std::strerror(errno));
      return ExitOutput;
    }
    svg.emplace(fd, *line.svgPath);
  }
  OutputStream out(STDOUT_FILENO, "standard output");
  const SurfaceSize size = PanelsSize(line.parts);
  RecordingDiagram recording(size.width, size.height);

  int status = 0;
  try {
    try {
      PrintParts(line, out, svg ? &recording : nullptr, DecimalSeparator());
    } catch (const PartFailure& failure) {
      status = ExitPrintFailed;
      out.Flush();
      Complain(failure.what());
    }
    out.Flush();
    if (svg) {
      svg->Write(DiagramSvg(recording));
      svg->Close();
    }
  } catch (const OutputError& error) {
    Complain(error.what());
    return ExitOutput;
  }
  return status;
}

}  // namespace

int Main(int argc, char** argv) {
  PrepareStandardStreams();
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

}  // namespace tessaline::cli
