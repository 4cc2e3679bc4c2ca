// tessaline-cli: the rebar listing of a section, or of a section made of several parts, on standard
// output, for scripts and machines without a display.
// Exit status: 0 done, 1 a Print failed, a name was refused or memory ran out, 2 a wrong command line,
// 3 output failed.

#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/AtomicFile.h"
#include "cli/BatchRun.h"
#include "cli/CommandLine.h"
#include "cli/OutputStream.h"
#include "cli/PartsRun.h"
#include "cli/Platform.h"
#include "composition/Composition.h"
#include "composition/DrawingParts.h"
#include "composition/PanelDiagram.h"
#include "diagram/SvgDiagram.h"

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

// The parts of a --dxf run from its drawing, with its notes; false after saying why it cannot be read.
bool DrawParts(CommandLine& line, std::string_view decimalSeparator, std::vector<std::string>& notes) {
  std::string text;
  bool regular = false;
  const int fd = OpenInputFile(*line.dxfPath, regular);
  long got = fd < 0 ? -1 : 0;
  char buffer[65536];
  while (fd >= 0 && (got = ReadFromDescriptor(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(got));
  if (got < 0) {
    Complain("cannot read " + *line.dxfPath + ": " + std::strerror(errno));
    if (fd >= 0) CloseDescriptor(fd);
    return false;
  }
  CloseDescriptor(fd);
  try {
    DrawingParts drawing = PartsOfDrawing(text, line.drawing, decimalSeparator);
    line.parts = std::move(drawing.parts);
    notes = std::move(drawing.notes);
    return true;
  } catch (const DxfError& error) {
    Complain(*line.dxfPath + ": " + error.what());
    return false;
  }
}

int Run(CommandLine line) {
  if (line.help || line.profileList) {
    OutputStream out(STDOUT_FILENO, "standard output");
    try {
      out.Write(line.profileList ? ProfileListText(*line.profileList) : HelpText(line.kind));
      out.Flush();
      return 0;
    } catch (const OutputError& error) {
      Complain(error.what());
      return ExitOutput;
    }
  }
  const std::string decimalSeparator = DecimalSeparator(line);
  if (line.Batch()) return RunBatch(line, decimalSeparator);
  std::vector<std::string> notes;
  if (line.dxfPath && !DrawParts(line, decimalSeparator, notes)) return ExitPrintFailed;
  RunOutput output = RunOutputOf(line);
  if (line.SectionBlock() && line.properties != PropertiesOutput::Only) {
    try {
      // Fields that do not read make no block: the Print fails on them as it would without one.
      if (const std::optional<Extended> gj = BlockRigidity(line, decimalSeparator))
        output.block = SectionBlock{line.sectionTag.value_or(1), *gj};
    } catch (const UsageError& error) {
      Complain(error.what());
      return ExitUsage;
    }
  }
  std::optional<Composition> composition;
  try {
    composition.emplace(line.parts, CompositionOptionsOf(output, decimalSeparator));
  } catch (const PartNameError& error) {
    Complain(error.what());
    return ExitPrintFailed;
  }
  // The files are created before anything is written, so a bad path fails cleanly; each takes the place
  // of an older one only once it is whole.
  if (line.outputPath && line.svgPath && SameOutputFile(*line.outputPath, *line.svgPath))
    throw UsageError("--svg names the file of --output: the picture would take the listing's place");
  std::optional<AtomicFile> listing;
  std::optional<AtomicFile> picture;
  try {
    if (line.outputPath) listing.emplace(*line.outputPath);
    if (line.svgPath) picture.emplace(*line.svgPath);
  } catch (const OutputError& error) {
    Complain(error.what());
    return ExitOutput;
  }
  std::optional<OutputStream> standardOutput;
  if (!listing) standardOutput.emplace(STDOUT_FILENO, "standard output");
  OutputStream& out = listing ? listing->Stream() : *standardOutput;

  int status = 0;
  std::vector<std::string> warnings;
  try {
    std::optional<SvgDiagram> svg;
    if (picture) {
      const SurfaceSize size = PanelsSize(line.parts);
      svg.emplace(size.width, size.height,
                  [&stream = picture->Stream()](std::string_view text) { stream.Write(text); });
    }
    const CompositionResult result = PrintParts(*composition, output, out, svg ? &*svg : nullptr);
    if (result.failure) {
      status = ExitPrintFailed;
      out.Flush();
      Complain(result.failure->what());
      const std::string hint = FailureHint(*result.failure, decimalSeparator, line.decimal.has_value());
      if (!hint.empty()) Complain(hint);
    }
    warnings = result.warnings;
    // A listing on standard output keeps the lines before a failure, and its picture what was drawn
    // before it; a failed listing file leaves both files as they were.
    if (listing && status != 0) return status;
    if (listing) {
      listing->Commit();
    } else {
      out.Flush();
    }
    if (svg) {
      svg->Finish();
      picture->Commit();
    }
  } catch (const OutputError& error) {
    Complain(error.what());
    return ExitOutput;
  }
  if (status == 0) {
    for (const std::string& note : notes) Complain("note: " + note);
    for (const std::string& warning : warnings) Complain("warning: " + warning);
  }
  return status;
}

}  // namespace

int Main(int argc, char** argv) {
  PrepareStandardStreams();
  RemoveTemporariesOnSignals();
  std::setlocale(LC_ALL, "");
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  // Only alone: after a kind it is an unknown option like any other.
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "tessaline-cli " TESSALINE_VERSION "\n";
    return std::cout.flush() ? 0 : ExitOutput;
  }
  try {
    return Run(ParseCommandLine(args));
  } catch (const UsageError& error) {
    Complain(error.what());
    std::cerr << UsageText();
    return ExitUsage;
  } catch (const std::bad_alloc&) {
    // Written as it stands: no memory is left to compose a message.
    constexpr std::string_view message = "tessaline-cli: out of memory\n";
    [[maybe_unused]] const long written = WriteToDescriptor(2, message.data(), message.size());
    return ExitPrintFailed;
  }
}

}  // namespace tessaline::cli
