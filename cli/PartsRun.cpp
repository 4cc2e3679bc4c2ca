#include "cli/PartsRun.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <string>
#include <vector>

#include "cli/DecimalHint.h"
#include "cli/FiberOutput.h"
#include "cli/PanelDiagram.h"
#include "cli/Platform.h"
#include "core/ListingCheck.h"
#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "properties/FiberMoments.h"
#include "properties/PropertiesTable.h"
#include "properties/SectionProperties.h"

namespace tessaline::cli {
namespace {

// Comment lines keep a listing or a script readable by the program it is for.
std::string_view TablePrefix(const CommandLine& line) {
  if (line.properties == PropertiesOutput::Only) return "";
  return line.format == OutputFormat::OpenSees ? "# " : "** ";
}

// Only a rebar listing goes to ABAQUS.
std::vector<std::string> ListingWarnings(const CommandLine& line, const ListingCheck& checked) {
  if (line.format != OutputFormat::Abaqus || line.properties == PropertiesOutput::Only) return {};
  return checked.Warnings();
}

}  // namespace

int DefaultJobs(bool toRegularFile) {
  // Into a file the writer copies a fiber in about the time a worker takes for a quarter of one
  // (measured: 30 ns against 105), so more than a few workers only take its core from it.
  constexpr int MostWorkersIntoAFile = 8;
  return toRegularFile ? std::min(WorkerCount(), MostWorkersIntoAFile) : WorkerCount();
}

std::vector<std::string> PrintParts(const CommandLine& line, OutputStream& out, CheckDiagram* surface,
                                    std::string_view decimalSeparator, SectionProperties* sum) {
  const bool properties = line.properties != PropertiesOutput::None || sum != nullptr;
  const int jobs = line.jobs ? *line.jobs : DefaultJobs(out.ToRegularFile());
  if (jobs > 1) SmallThreadStacks();
  FiberOutput output(out, line.format, line.properties != PropertiesOutput::Only, line.crlf);
  ListingCheck checked(output);
  std::vector<PropertiesBlock> blocks;
  SectionProperties whole;
  int left = 0;
  std::int32_t next = 1;  // the number a part without --start begins with

  for (std::size_t i = 0; i < line.parts.size(); ++i) {
    const PartLine& part = line.parts[i];
    const SectionKind& kind = *part.kind;
    const std::size_t start = *FieldIndex(kind, "start");  // every kind has one: SectionsTest
    std::vector<std::string> texts = part.texts;
    if (i > 0 && !part.startGiven) texts[start] = std::to_string(next);

    output.BeginPart(part.matTag);
    FiberMoments moments(&checked);
    RebarListing& listing =
        properties ? static_cast<RebarListing&>(moments) : checked;  // sums only when asked
    OutputBlocks outputBlocks(output, properties ? &moments : nullptr, &checked);
    BlockSpreader spreader(outputBlocks, {.threads = jobs});
    try {
      if (surface != nullptr) {
        PanelDiagram panel(*surface, left, kind.diagramWidth, kind.diagramHeight);
        RunPrint(kind, texts, listing, panel, decimalSeparator);
      } else {
        RunPrint(kind, texts, listing, decimalSeparator, &spreader);
      }
      // A part that wrote no fiber leaves the next one its own first number.
      next = output.LastNumber() ? FiberNumber(*output.LastNumber(), 1) : ReadInteger(texts[start]);
      if (properties) {
        const SectionProperties section{moments.Moments(), ExactMoments(kind, texts, decimalSeparator),
                                        moments.FiberCount()};
        blocks.push_back({line.Composite() ? "part " + std::to_string(i + 1) + ": " + std::string(kind.name)
                                           : std::string(kind.name),
                          section});
        whole.Add(section);
      }
    } catch (const InputError& error) {
      throw PartFailure(PartPrefix(line, i) + error.what(), i);
    } catch (const ConversionError& error) {
      throw PartFailure(
          PartPrefix(line, i) + ErrorDisplayText(error.what()), i,
          error.real() ? DecimalHint(error.text(), decimalSeparator, line.decimal.has_value()) : "");
    } catch (const PrintError& error) {
      throw PartFailure(PartPrefix(line, i) + ErrorDisplayText(error.what()), i);
    }
    left += kind.diagramWidth;
  }

  if (sum != nullptr) *sum = whole;
  if (line.properties == PropertiesOutput::None) return ListingWarnings(line, checked);
  if (line.Composite()) blocks.push_back({"whole", whole});
  const std::string_view prefix = TablePrefix(line);
  for (const std::string& row : PropertiesTable(blocks)) output.WriteLine(std::string(prefix) + row);
  return ListingWarnings(line, checked);
}

}  // namespace tessaline::cli
