#include "cli/PartsRun.h"

#include "cli/DecimalHint.h"
#include "cli/FiberOutput.h"
#include "cli/Platform.h"
#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "properties/PropertiesTable.h"
#include "properties/Torsion.h"

namespace tessaline::cli {
namespace {

// Comment lines keep a listing or a script readable by the program it is for.
std::string_view TablePrefix(const RunOutput& output) {
  if (output.properties == PropertiesOutput::Only) return "";
  const bool openSees = output.format == OutputFormat::OpenSees || output.format == OutputFormat::OpenSeesPy;
  return openSees ? "# " : "** ";
}

}  // namespace

int DefaultJobs(bool toRegularFile) {
  // Into a file the writer copies a fiber in about the time a worker takes for a quarter of one
  // (measured: 30 ns against 105), so more than a few workers only take its core from it.
  constexpr int MostWorkersIntoAFile = 8;
  return toRegularFile ? std::min(WorkerCount(), MostWorkersIntoAFile) : WorkerCount();
}

RunOutput RunOutputOf(const CommandLine& line) {
  return {line.format, line.properties, line.crlf, line.jobs ? *line.jobs : 0, false, std::nullopt};
}

CompositionOptions CompositionOptionsOf(const RunOutput& output, std::string_view decimalSeparator) {
  // Only a rebar listing goes to ABAQUS, whose names and lines the warnings are about.
  const bool rebarListing =
      output.format == OutputFormat::Abaqus && output.properties != PropertiesOutput::Only;
  return {decimalSeparator, FieldNaming::Option, rebarListing,
          output.properties != PropertiesOutput::None || output.wholeProperties};
}

CompositionResult PrintParts(const Composition& composition, const RunOutput& output, OutputStream& out,
                             CheckDiagram* surface) {
  const int jobs = output.jobs > 0 ? output.jobs : DefaultJobs(out.ToRegularFile());
  if (jobs > 1) SmallThreadStacks();
  FiberOutput fibers(out, output.format, output.properties != PropertiesOutput::Only, output.crlf, jobs,
                     output.block);
  CompositionResult result = composition.Print(fibers, surface);
  if (!result.failure) fibers.CloseBlock();
  if (result.failure || output.properties == PropertiesOutput::None) return result;
  const std::string_view prefix = TablePrefix(output);
  for (const std::string& row : PropertiesTable(composition.PropertiesBlocks(result))) {
    fibers.WriteLine(std::string(prefix) + row);
  }
  return result;
}

std::optional<Extended> BlockRigidity(const CommandLine& line, std::string_view decimalSeparator) {
  if (line.torsionalRigidity) return ReadReal(*line.torsionalRigidity, ".");
  if (!line.shearModulus || line.parts.size() != 1) return std::nullopt;
  const Part& part = line.parts[0];
  std::optional<Extended> j;
  try {
    const FieldsBySymbol read(*part.kind, part.texts, decimalSeparator);
    if (part.kind->outline == nullptr) {
      j = 0;
    } else if (const std::optional<TorsionProperties> torsion = OutlineTorsion(part.kind->outline(read))) {
      j = torsion->j;
    }
  } catch (const PrintError&) {
    return std::nullopt;
  }
  if (!j)
    throw UsageError(
        "the section block cannot be made: no J is known here for this outline; give --GJ=VALUE");
  return ReadReal(*line.shearModulus, ".") * *j;
}

std::string FailureHint(const PartFailure& failure, std::string_view decimalSeparator, bool decimalGiven) {
  try {
    std::rethrow_exception(failure.Cause());
  } catch (const ConversionError& error) {
    if (error.real()) return DecimalHint(error.text(), decimalSeparator, decimalGiven);
  } catch (...) {
  }
  return "";
}

}  // namespace tessaline::cli
