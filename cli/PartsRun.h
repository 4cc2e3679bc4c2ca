#pragma once
// The parts of one section through the core's composition into tessaline-cli's output: the fibers in
// the run's format, on as many threads as the run allows, then the properties table when it is asked for.

#include <string>
#include <string_view>

#include "cli/CommandLine.h"
#include "cli/FiberOutput.h"
#include "cli/OutputStream.h"
#include "composition/Composition.h"
#include "diagram/CheckDiagram.h"

namespace tessaline::cli {

// What a run's output needs to know of its command line; a batch gives the same for each set.
struct RunOutput {
  OutputFormat format = OutputFormat::Abaqus;
  PropertiesOutput properties = PropertiesOutput::None;
  bool crlf = false;
  int jobs = 1;  // threads that may compose a long Print's fibers; 0: DefaultJobs for the output
  // The run wants the sum of the properties though it writes none (a batch's summary).
  bool wholeProperties = false;
  std::optional<SectionBlock> block;  // the OpenSees section around the fibers
};
RunOutput RunOutputOf(const CommandLine& line);

// The workers a long Print is composed on without --jobs, into a regular file or into anything else.
int DefaultJobs(bool toRegularFile);

// The composition's options for a run with `output`, its reals read with `decimalSeparator`.
CompositionOptions CompositionOptionsOf(const RunOutput& output, std::string_view decimalSeparator);

// Prints the composition into `out` (and `surface`, PanelsSize(parts) large, when someone sees the
// drawing), then, when every part printed and the properties are asked for, their table as comment lines.
// What was written and drawn before a failure stays. Throws OutputError when `out` cannot be written.
CompositionResult PrintParts(const Composition& composition, const RunOutput& output, OutputStream& out,
                             CheckDiagram* surface = nullptr);

// The -GJ of the command line's section block: --GJ as given, or --shear-modulus times the J of its one
// part (0 for bars, which carry no torsion in a fiber model). nullopt when the part's fields do not read
// (its Print then fails as it would without the block); throws UsageError when its outline has no J here.
std::optional<Extended> BlockRigidity(const CommandLine& line, std::string_view decimalSeparator);

// The second line standard error gets after a failed part, or "": DecimalHint's for a real that reads
// with the other decimal symbol. `decimalGiven`: the symbol came from --decimal.
std::string FailureHint(const PartFailure& failure, std::string_view decimalSeparator, bool decimalGiven);

}  // namespace tessaline::cli
