#pragma once
// The command line of tessaline-cli:
//   tessaline-cli PART [+ PART ...]          PART: KIND [--FIELD=TEXT ...] [--mattag=N] [GLOBAL ...]
//   tessaline-cli --batch=FILE --out-dir=DIR [GLOBAL ...]
//   tessaline-cli --dxf=FILE [--layer=LAYER=MATERIAL ...] [--bars=LAYER ...] [--bar-area=A] [--scale=F]
//                 [--n1=N] [--n2=N] [GLOBAL ...]
//   tessaline-cli --help      tessaline-cli KIND --help
//   tessaline-cli profile --name=NAME [--FIELD=TEXT ...] ...: a catalogue profile as a PART
//   tessaline-cli profile --list[=FILTER]
// GLOBAL options may stand in any part and hold for the whole run: --crlf, --svg=FILE, --properties,
// --properties-only, --format=abaqus|csv|opensees, -o FILE (--output=FILE), --decimal=.|,, --jobs=N

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "composition/DrawingParts.h"
#include "composition/FiberRows.h"
#include "sections/Part.h"
#include "sections/Sections.h"

namespace tessaline::cli {

// A command line that does not parse; the message says why, the usage follows it.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using tessaline::OutputFormat;
enum class PropertiesOutput { None, AfterFibers, Only };

struct CommandLine {
  bool help = false;
  const SectionKind* kind = nullptr;  // the kind whose help is asked; nullptr: the general help
  std::vector<Part> parts;            // the section's parts, each with the defaults of the fields not given
  bool crlf = false;
  std::optional<std::string> svgPath;
  OutputFormat format = OutputFormat::Abaqus;
  PropertiesOutput properties = PropertiesOutput::None;
  std::optional<std::string> outputPath;  // the listing into this file instead of standard output
  std::optional<std::string> decimal;     // "." or ",": fields are read with it, not the locale's
  std::optional<std::string> batchPath;   // the section file of a batch run; then `parts` is empty
  std::optional<std::string> outDir;      // where a batch run writes its files
  std::optional<int> jobs;                // threads that compose a long Print's fibers; nullopt: one per core
  std::optional<std::string> dxfPath;     // the drawing the parts come from; then `parts` is empty
  DrawingOptions drawing;                 // how its layers become parts
  // The OpenSees section block around the fibers: its tag (--section-tag; 1 for openseespy), and its
  // -GJ, given (--GJ) or G times the section's J (--shear-modulus), as typed.
  std::optional<std::int32_t> sectionTag;
  std::optional<std::string> shearModulus;
  std::optional<std::string> torsionalRigidity;

  // The fibers go out inside an OpenSees section block.
  bool SectionBlock() const { return format == OutputFormat::OpenSeesPy || sectionTag.has_value(); }
  std::optional<std::string> profileList;  // profile --list[=FILTER]: the profiles to list, nothing else

  bool Composite() const { return parts.size() > 1; }
  bool Batch() const { return batchPath.has_value(); }
};

// Throws UsageError.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

std::string UsageText();
std::string HelpText(const SectionKind* kind);
// profile --list=FILTER: a line a profile, its name, kind and dimensions:
// "HE 300 B  ibeam  h=300 b=300 tw=11.0 tf=19.0 r=27\n".
std::string ProfileListText(std::string_view filter);

}  // namespace tessaline::cli
