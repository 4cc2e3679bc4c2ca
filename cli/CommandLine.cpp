/*
 * Turns the arguments of a run into a CommandLine, or throws UsageError with the reason, and
 * builds the usage, help and profile-list texts. ParseCommandLine first joins "-o FILE" into one
 * argument, then gives the whole line to the batch or the drawing reader when --batch= or --dxf=
 * stands anywhere in it, and otherwise splits it at lone "+" into parts. The kinds of the parts
 * are settled in a first pass and their options read in a second. The three ways share
 * ParseRunOption for the run-wide options and CheckCombination for rules that need the complete
 * line. A request for help skips those closing checks, so help can be asked on an incomplete line.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <list>

#include "composition/Composition.h"
#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "sections/Profiles.h"

namespace tessaline::cli {
namespace {

// Built from the table of kinds, so the usage text follows the table without an edit here.
std::string KindNames() {
  std::string names;
  for (const SectionKind& kind : SectionKinds()) {
    if (!names.empty()) names += ' ';
    names += kind.name;
  }
  return names;
}

// The window's English label without the blank some carry at their end ("Web Height ").
std::string_view HelpLabel(const SectionField& field) {
  // Only the view is narrowed, nothing is copied, so the result lives as long as the field's text.
  // A label of blanks alone shrinks to an empty view, where ends_with is false and the loop stops.
  std::string_view label = field.english;
  while (label.ends_with(' ')) label.remove_suffix(1);
  return label;
}

// `text` cut into lines of at most `width` characters at its blanks, each line ended by "\n" but the last.
std::string Wrapped(std::string_view text, std::size_t width) {
  // Greedy filling: a word stays on the current line while it fits. With "aa bb cc" and width 5,
  // "bb" gives 2 + 1 + 2 = 5 and stays, "cc" gives 5 + 1 + 2 = 8 and starts a new line: "aa
  // bb\ncc".
  std::string wrapped;
  // Index in `wrapped` where the current line starts, so wrapped.size() - lineStart is that line's
  // length so far.
  std::size_t lineStart = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    // For the last word find gives npos, which min brings down to the text's end; begin then
    // becomes size + 1 and the loop ends.
    const std::size_t blank = std::min(text.find(' ', begin), text.size());
    const std::string_view word = text.substr(begin, blank - begin);
    // The first test keeps a word longer than `width` from leaving an empty line before it: at the
    // start of a line it is placed whole, never cut.
    if (wrapped.size() > lineStart && wrapped.size() - lineStart + 1 + word.size() > width) {
      wrapped += '\n';
      lineStart = wrapped.size();
    } else if (wrapped.size() > lineStart) {
      wrapped += ' ';
    }
    wrapped += word;
    begin = blank + 1;
  }
  return wrapped;
}

// "a, b and c"
std::string Enumerated(const std::vector<std::string>& items, std::string_view last) {
  // `last` stands only before the final item, so one item gives no separator at all. Passing ", "
  // as `last` makes a plain comma list, as the list of walls does.
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? std::string(last) : ", ";
    text += items[i];
  }
  return text;
}

// The paragraph on the kinds whose walls divide into layers and on the solid regions, from the table.
std::string LayersAndRegions() {
  // The two tests are independent: a kind can come into both lists or into neither.
  std::vector<std::string> walls;
  std::vector<std::string> regions;
  for (const SectionKind& kind : SectionKinds()) {
    if (FieldIndex(kind, "layers")) walls.emplace_back(kind.name);
    if (!kind.layout.empty())
      regions.push_back(std::string(kind.name) + " (" + std::string(kind.layout) + ")");
  }
  // The paragraph is joined first and wrapped as a whole, because where its lines break depends on
  // the lengths of the names put into it.
  return Wrapped(
      "Walls in layers: --layers=N (" + Enumerated(walls, ", ") +
          ") makes the wall N walls of a thickness t/N, each divided as the single wall is, on its "
          "own centre line. The fibers run layer by layer from the outer face inwards (the "
          "I-section's web from the side of negative coordinate 1, the plate from its face away "
          "from the turned coordinate-2 axis), each layer in the single wall's order, numbered on. "
          "Solid regions: " +
          Enumerated(regions, " and ") + ", one fiber at each cell's centroid with the cell's area.",
      95);
}

// The highest value --jobs takes, itself included. The error message prints this constant, so
// limit and message stay in step.
constexpr int MaxJobs = 1024;

bool IsHelp(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

// The match is exact, case included. An unknown name gives nullopt and leaves the message to the
// caller, which still has the argument.
std::optional<OutputFormat> ParseFormat(std::string_view name) {
  if (name == "abaqus") return OutputFormat::Abaqus;
  if (name == "csv") return OutputFormat::Csv;
  if (name == "opensees") return OutputFormat::OpenSees;
  if (name == "openseespy") return OutputFormat::OpenSeesPy;
  return std::nullopt;
}

// A real as ReadReal reads it with ".", finite and above 0.
bool PositiveReal(const std::string& text) {
  // A PrintError from the reader counts as "not a positive number", so the caller can report a
  // usage error that names the option.
  try {
    const Extended value = ReadReal(text, ".");
    // The comparison alone would let infinity through; isfinite turns away infinity and NaN.
    return std::isfinite(value) && value > 0;
  } catch (const PrintError&) {
    return false;
  }
}

// What the parts share while their options are read.
struct GlobalsSeen {
  // Needed because line.format starts as Abaqus: its value cannot tell --format=abaqus from no
  // --format. One object serves the whole line, so a second --format in a later part is caught
  // too.
  bool format = false;
};

// A file name given with an option, as "--NAME=TEXT"; throws when it is given twice or empty.
void SetPath(std::string_view arg, std::string_view name, std::string_view what,
             std::optional<std::string>& path) {
  // The caller has already matched "--NAME=", so skipping the option's length and one more
  // character lands on the text: for "--svg=a.svg" that is 5 + 1 = 6, leaving "a.svg".
  const std::string option = "--" + std::string(name);
  // A path that holds a value is itself the mark that the option was seen, so no separate flag is
  // kept.
  if (path) throw UsageError(option + " is given twice");
  path = std::string(arg.substr(option.size() + 1));
  if (path->empty()) throw UsageError(option + " needs a " + std::string(what));
}

// An option that holds for the whole run; false when `arg` is none.
bool ParseRunOption(std::string_view arg, CommandLine& line, GlobalsSeen& seen) {
  // Gives true when the argument was used up. As a plain switch, --crlf may be repeated without an
  // error.
  if (arg == "--crlf") {
    line.crlf = true;
  } else if (arg.starts_with("--svg=")) {
    SetPath(arg, "svg", "file name", line.svgPath);
  } else if (arg.starts_with("--output=")) {
    // "-o FILE" arrives here as well, already rewritten by JoinOutputOption, so using both
    // spellings counts as giving the option twice.
    SetPath(arg, "output", "file name", line.outputPath);
  } else if (arg.starts_with("--decimal=")) {
    if (line.decimal) throw UsageError("--decimal is given twice");
    line.decimal = std::string(arg.substr(10));
    // An empty text equals neither symbol and is refused here too.
    if (*line.decimal != "." && *line.decimal != ",")
      throw UsageError("--decimal needs '.' or ',', not '" + *line.decimal + "'");
  } else if (arg.starts_with("--jobs=")) {
    if (line.jobs) throw UsageError("--jobs is given twice");
    const std::optional<std::int32_t> jobs = ReadTag(arg.substr(7));
    // The test for a missing value must come first, since the range tests read the value. 0 and
    // 1025 are both refused.
    if (!jobs || *jobs < 1 || *jobs > MaxJobs) {
      throw UsageError("--jobs needs a whole number from 1 to " + std::to_string(MaxJobs) + ", not '" +
                       std::string(arg.substr(7)) + "'");
    }
    line.jobs = *jobs;
  } else if (arg.starts_with("--section-tag=")) {
    if (line.sectionTag) throw UsageError("--section-tag is given twice");
    // The result goes straight into the line: the check for a second use is already done, so an
    // empty optional can now only mean text that is no tag.
    line.sectionTag = ReadTag(arg.substr(14));
    if (!line.sectionTag)
      throw UsageError("--section-tag needs a whole number, not '" + std::string(arg.substr(14)) + "'");
  } else if (arg.starts_with("--shear-modulus=") || arg.starts_with("--GJ=")) {
    const bool modulus = arg.starts_with("--shear-modulus=");
    // A reference to the chosen member, so the checks below serve both options and store into the
    // right one.
    std::optional<std::string>& value = modulus ? line.shearModulus : line.torsionalRigidity;
    const std::string option(arg.substr(0, arg.find('=')));
    if (value) throw UsageError(option + " is given twice");
    value = std::string(arg.substr(option.size() + 1));
    // The number is only tested here; the line keeps the text as typed.
    if (!PositiveReal(*value)) throw UsageError(option + " needs a positive number, not '" + *value + "'");
  } else if (arg == "--properties" || arg == "--properties-only") {
    const PropertiesOutput wanted =
        arg == "--properties" ? PropertiesOutput::AfterFibers : PropertiesOutput::Only;
    // Repeating the same option passes; only a change from one to the other is an error, in either
    // order.
    if (line.properties != PropertiesOutput::None && line.properties != wanted) {
      throw UsageError("--properties and --properties-only exclude each other");
    }
    line.properties = wanted;
  } else if (arg.starts_with("--format=")) {
    if (seen.format) throw UsageError("--format is given twice");
    seen.format = true;
    const std::optional<OutputFormat> format = ParseFormat(arg.substr(9));
    if (!format) {
      throw UsageError("unknown format '" + std::string(arg.substr(9)) + "' (abaqus, csv or opensees)");
    }
    line.format = *format;
  } else {
    // Neither `line` nor `seen` has been touched at this point, so the caller can go on to try its
    // own options.
    return false;
  }
  return true;
}

// Reads one part's arguments after its kind: its fields and --mattag, and the global options.
void ParsePart(std::span<const std::string_view> args, const std::string& prefix, Part& part,
               CommandLine& line, GlobalsSeen& seen) {
  // Runs parallel to the kind's fields, so part.kind must be set before this call.
  std::vector<bool> given(part.kind->fields.size(), false);
  bool tagGiven = false;
  // ProfilePart has already filled a profile's texts; taking the defaults regardless would wipe
  // out the catalogue's dimensions.
  if (part.texts.empty()) part.texts = DefaultTexts(*part.kind);  // a profile's come with it

  for (const std::string_view arg : args) {
    // The loop goes on after a help request, so a wrong option later in the line still throws.
    // When several parts ask for help, the last one's kind is kept.
    if (IsHelp(arg)) {
      line.help = true;
      line.kind = part.kind;
    } else if (ParseRunOption(arg, line, seen)) {
    } else if (arg.starts_with("--mattag=")) {
      // The tag belongs to one part, so this flag is local to the call and each part may give its
      // own.
      if (tagGiven) throw UsageError(prefix + "--mattag is given twice");
      tagGiven = true;
      const std::optional<std::int32_t> tag = ReadTag(arg.substr(9));
      if (!tag)
        throw UsageError(prefix + "--mattag needs a whole number, not '" + std::string(arg.substr(9)) + "'");
      part.matTag = *tag;
    } else if (arg.starts_with("--") && arg.find('=') != std::string_view::npos) {
      // Run options and --mattag= must be tried before this branch, as they share the --NAME=TEXT
      // shape and would be looked up as fields. The first '=' splits, so the text may hold more of
      // them: "--tw=11" has it at 4, giving "tw" and "11".
      const std::size_t equals = arg.find('=');
      const std::string_view symbol = arg.substr(2, equals - 2);
      const std::optional<std::size_t> index = FieldIndex(*part.kind, symbol);
      if (!index) {
        throw UsageError(prefix + std::string(part.kind->name) + " has no field '" + std::string(symbol) +
                         "'");
      }
      // `given` is needed because a text equal to the default would not show that the field was
      // typed.
      if (given[*index]) throw UsageError(prefix + "field '" + std::string(symbol) + "' is given twice");
      given[*index] = true;
      // Stored untouched, blanks and empty text included; whether it reads as a number is not
      // checked here.
      part.texts[*index] = std::string(arg.substr(equals + 1));
      // The text alone cannot show this, as the default may have been typed. Without a given start
      // a part's fibers are numbered on from the part before.
      if (symbol == "start") part.startGiven = true;
    } else {
      // A bare word ends up here as well, for instance a second kind whose "+" was left out.
      throw UsageError(prefix + "unknown option '" + std::string(arg) + "'");
    }
  }
}

// A part "profile --name=NAME ...": its kind and texts are the profile's, its other arguments left in
// `rest` after a stand-in for the kind; a dimension the profile fixes is refused. "profile --list" sets
// line.profileList and gives true: nothing else is read.
bool ProfilePart(std::span<const std::string_view> args, const std::string& number, Part& part,
                 CommandLine& line, std::vector<std::string_view>& rest) {
  std::optional<std::string_view> name;
  // ParseCommandLine drops the first element of every segment before reading options, so `rest`
  // needs one to lose; without it the first real option would vanish.
  rest.push_back(args[0]);
  for (const std::string_view arg : args.subspan(1)) {
    if (arg == "--list" || arg.starts_with("--list=")) {
      // Two arguments are "profile" and this one, so nothing else may stand in the part.
      if (args.size() != 2) throw UsageError("profile --list goes alone");
      // "--list" has 6 characters and "--list=" 7, so both leave an empty filter when no text
      // follows.
      line.profileList = std::string(arg.substr(arg == "--list" ? 6 : 7));
      if (ProfilesHolding(*line.profileList).empty())
        throw UsageError("no profile's name holds '" + *line.profileList + "'");
      // This also destroys the element that `part` refers to, so `part` must not be used
      // afterwards.
      line.parts.clear();
      return true;
    }
    if (!arg.starts_with("--name=")) {
      // Everything but the name is passed on unjudged; ParsePart checks it later against the kind
      // found for the profile.
      rest.push_back(arg);
    } else if (name) {
      throw UsageError(number + "--name is given twice");
    } else {
      name = arg.substr(7);
    }
  }
  if (!name) throw UsageError(number + "profile needs --name=NAME or --list");
  const ProfileRow* row = FindProfile(*name);
  if (row == nullptr) throw UsageError(number + UnknownProfileMessage(*name));
  part.kind = &ProfileKind(*row);
  part.texts = ProfileTexts(*row);
  for (const auto& [symbol, text] : ProfileDimensions(*row)) {
    // The closing "=" keeps a short symbol from matching a longer one: "--t" would also fit
    // "--tw=11", "--t=" does not.
    const std::string option = "--" + std::string(symbol) + "=";
    if (std::any_of(rest.begin(), rest.end(), [&](std::string_view arg) { return arg.starts_with(option); }))
      throw UsageError(number + "profile " + std::string(row->designation) + " fixes " + std::string(symbol));
  }
  return false;
}

// The options that only make sense together.
void CheckCombination(const CommandLine& line, bool formatGiven, bool anyTag) {
  // Naming the default format is harmless, so --properties-only with --format=abaqus passes while
  // --format=csv is refused.
  if (line.properties == PropertiesOutput::Only && formatGiven && line.format != OutputFormat::Abaqus) {
    throw UsageError("--properties-only writes no fibers, so --format does not apply");
  }
  if (line.properties == PropertiesOutput::AfterFibers && line.format == OutputFormat::Csv) {
    // A batch refuses --properties-only: its summary.csv holds every set's properties already.
    throw UsageError(line.Batch()
                         ? "a CSV table has no room for the properties; a batch's summary.csv holds them"
                         : "a CSV table has no room for the properties; use --properties-only for them");
  }
  // Both OpenSees forms are treated alike for material tags and block options.
  const bool openSees = line.format == OutputFormat::OpenSees || line.format == OutputFormat::OpenSeesPy;
  if (anyTag && !openSees) throw UsageError("--mattag needs --format=opensees");
  // This asks whether the options were given, not what they hold, so a section tag of 0 counts.
  const bool blockOption = line.sectionTag || line.shearModulus || line.torsionalRigidity;
  if (blockOption && !openSees) {
    throw UsageError("--section-tag, --shear-modulus and --GJ need --format=opensees or --format=openseespy");
  }
  // With a block option the format is OpenSees by now, and openseespy makes a block by itself.
  // What remains is plain --format=opensees with a modulus or a rigidity but no tag.
  if (blockOption && !line.SectionBlock())
    throw UsageError("--shear-modulus and --GJ make the section block, which needs --section-tag=N");
  // A given --GJ settles the matter for any number of parts. Otherwise a shear modulus is needed,
  // and it is accepted only while there are not several parts.
  if (line.SectionBlock() && line.properties != PropertiesOutput::Only && !line.torsionalRigidity) {
    if (!line.shearModulus) {
      throw UsageError(
          "the section block cannot be made without its -GJ: give --shear-modulus=G (GJ = G J of "
          "the section) or --GJ=VALUE");
    }
    if (line.parts.size() > 1) {
      throw UsageError(
          "a section of several parts has no single J (its parts may be of different materials): "
          "give --GJ=VALUE");
    }
  }
}

// "-o FILE" is "--output=FILE".
std::vector<std::string> JoinOutputOption(std::span<const std::string_view> args) {
  // Strings rather than views, because the joined "--output=FILE" exists nowhere in the caller's
  // arguments.
  std::vector<std::string> joined;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "-o") {
      joined.emplace_back(args[i]);
    } else if (i + 1 == args.size()) {
      throw UsageError("-o needs a file name");
    } else {
      // The word after -o is taken whatever it looks like. "-o +" becomes "--output=+", which no
      // longer splits parts, and "-o --batch=x" does not start a batch; that is why joining comes
      // before those searches.
      joined.push_back("--output=" + std::string(args[++i]));
    }
  }
  return joined;
}

// A batch run: the sections come from the file, the command line holds only options for the run.
void ParseBatch(std::span<const std::string_view> args, CommandLine& line) {
  GlobalsSeen seen;
  for (const std::string_view arg : args) {
    if (IsHelp(arg)) {
      line.help = true;
    } else if (arg.starts_with("--batch=")) {
      SetPath(arg, "batch", "file name", line.batchPath);
    } else if (arg.starts_with("--out-dir=")) {
      SetPath(arg, "out-dir", "folder name", line.outDir);
    } else if (!ParseRunOption(arg, line, seen)) {
      // Kinds, fields, "+", --mattag and --dxf all end here, since ParseRunOption knows none of
      // them.
      throw UsageError("with --batch the sections come from its file: '" + std::string(arg) +
                       "' does not apply");
    }
  }
  // Leaving here makes --batch=FILE --help work without --out-dir.
  if (line.help) return;
  if (!line.outDir) throw UsageError("--batch needs --out-dir=DIR");
  // ParseRunOption accepts --svg, --output and --properties-only without knowing the mode, so the
  // ones that do not fit a batch have to be turned away afterwards.
  if (line.svgPath) throw UsageError("--svg does not go with --batch");
  if (line.outputPath) throw UsageError("--output does not go with --batch: the files go into --out-dir");
  if (line.properties == PropertiesOutput::Only)
    throw UsageError("--properties-only does not go with --batch: summary.csv holds the properties");
  // SectionBlock() is also true for openseespy without any tag, so --format=openseespy is refused
  // in a batch.
  if (line.SectionBlock() || line.shearModulus || line.torsionalRigidity)
    throw UsageError("the OpenSees section block does not go with --batch: each set's fibers go bare");
  // No tag can have been given, as the loop refuses --mattag. Of the shared rules, the one on CSV
  // with --properties still matters here.
  CheckCombination(line, seen.format, false);
}

// A section drawn in CAD: the parts come from the drawing, the command line holds how its layers become
// parts and the options for the run.
void ParseDrawing(std::span<const std::string_view> args, CommandLine& line) {
  GlobalsSeen seen;
  // Mark the options as seen, so that a second use is refused whatever value the first one stored.
  bool barArea = false, scale = false;
  for (const std::string_view arg : args) {
    if (IsHelp(arg)) {
      line.help = true;
    } else if (arg.starts_with("--dxf=")) {
      SetPath(arg, "dxf", "file name", line.dxfPath);
    } else if (arg.starts_with("--layer=")) {
      const std::string_view mapping = arg.substr(8);
      // The first '=' divides layer from material: "WALL=3" has it at 4 and gives "WALL" and "3".
      // Both sides must hold something. Repeated mappings are added in the order given, without a
      // check for duplicates.
      const std::size_t equals = mapping.find('=');
      if (equals == std::string_view::npos || equals == 0 || equals + 1 == mapping.size())
        throw UsageError("--layer needs LAYER=MATERIAL, not '" + std::string(mapping) + "'");
      line.drawing.materials.emplace_back(mapping.substr(0, equals), mapping.substr(equals + 1));
    } else if (arg.starts_with("--bars=")) {
      if (arg.size() == 7) throw UsageError("--bars needs a layer name");
      line.drawing.barLayers.emplace_back(arg.substr(7));
    } else if (arg.starts_with("--bar-area=")) {
      if (barArea) throw UsageError("--bar-area is given twice");
      barArea = true;
      // Kept as typed; unlike --scale, the text is not read as a number here.
      line.drawing.barArea = std::string(arg.substr(11));
    } else if (arg.starts_with("--scale=")) {
      if (scale) throw UsageError("--scale is given twice");
      scale = true;
      const std::string_view text = arg.substr(8);
      double factor = 0;
      // from_chars ignores the locale and --decimal, so the symbol is '.'. It stops at the first
      // character it cannot use, hence the test that it reached the end: "2x" reads 2 and is
      // refused.
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
      // from_chars also accepts "inf" and "nan"; the negated comparison turns away NaN and
      // isfinite turns away infinity.
      if (error != std::errc() || end != text.data() + text.size() || !(factor > 0) || !std::isfinite(factor))
        throw UsageError("--scale needs a number above 0, not '" + std::string(text) + "'");
      line.drawing.scale = factor;
    } else if (arg.starts_with("--n1=") || arg.starts_with("--n2=")) {
      // Both option names have two letters, so fixed offsets do: "--n1=4" gives "n1" from 2 and
      // "4" from 5.
      const std::string symbol(arg.substr(2, 2));
      for (const auto& [given, text] : line.drawing.regionFields) {
        if (given == symbol) throw UsageError("--" + symbol + " is given twice");
      }
      line.drawing.regionFields.emplace_back(symbol, arg.substr(5));
    } else if (!ParseRunOption(arg, line, seen)) {
      throw UsageError("with --dxf the parts come from the drawing: '" + std::string(arg) +
                       "' does not apply");
    }
  }
  if (line.help) return;
  // Checked after the loop because --bars may stand behind --bar-area.
  if (barArea && line.drawing.barLayers.empty()) throw UsageError("--bar-area needs --bars=LAYER");
  CheckCombination(line, seen.format, false);
}

}  // namespace

std::string UsageText() {
  return "usage: tessaline-cli KIND [--FIELD=TEXT ...] [OPTION ...] [+ KIND [--FIELD=TEXT ...] ...]\n"
         "       tessaline-cli --batch=FILE --out-dir=DIR [OPTION ...]\n"
         "       tessaline-cli --dxf=FILE [--layer=LAYER=MATERIAL ...] [--bars=LAYER ...] [OPTION ...]\n"
         "       tessaline-cli profile --name=NAME [--FIELD=TEXT ...] [OPTION ...] | profile "
         "--list[=FILTER]\n"
         "       tessaline-cli --help | KIND --help | --version\n"
         "KIND is one of: " +
         KindNames() + "\n";
}

std::string HelpText(const SectionKind* kind) {
  // With no kind this builds the general help and then calls itself once for each kind to add the
  // fields; those calls pass a real kind, so the recursion is one level deep.
  if (kind == nullptr) {
    std::string text = UsageText();
    text +=
        "\nWrites the ABAQUS rebar listing of one section to standard output, as the window's Print does.\n"
        "Every field is given as the text typed into the window's field (nothing is trimmed); an omitted "
        "field\n"
        "takes the window's default. Reals are read with the decimal symbol of the current locale, or the "
        "one\n"
        "--decimal gives.\n\n"
        "A section made of several parts: the parts one after the other, separated by a lone '+'. The "
        "listing\n"
        "has one header; a part without --start numbers its fibers on from the last fiber of the part "
        "before.\n\n";
    // The wrapped paragraph carries no line end of its own, so the text added after it starts with
    // two.
    text += LayersAndRegions();
    text +=
        "\n\n"
        "Options for the whole run (in any part):\n"
        "  --crlf             end every line on standard output with CR LF instead of LF\n"
        "  --svg=FILE         also write the check diagram as an SVG picture, the parts side by side\n"
        "  --format=abaqus    the rebar listing (the default)\n"
        "  --format=csv       a row 'number,area,coord1,coord2' per fiber, after that header row\n"
        "  --format=opensees  a command 'fiber y z A matTag' per fiber (y = coord1, z = coord2)\n"
        "  --properties       after the fibers, the table of the section properties as comment lines\n"
        "                     ('** ' in a listing, '# ' among OpenSees commands); not with CSV\n"
        "  --properties-only  the table alone\n"
        "  -o FILE            the listing into FILE instead of standard output (also --output=FILE); it is\n"
        "                     written beside FILE and renamed into place when complete: a failed run\n"
        "                     leaves FILE as it was\n"
        "  --decimal=.|,      read reals with '.' or ',' as the decimal symbol, whatever the locale\n"
        "  --jobs=N           compose a long Print's fibers on N threads (default: one per core; 1: one\n"
        "                     thread); the output is the same whatever N; with --svg, one thread\n"
        "Option of one part:\n"
        "  --mattag=N         the OpenSees material tag of the part's fibers (default 1)\n\n"
        "The table gives the area, the centroid and the second moments about the centroid from the fibers "
        "and\n"
        "from the section as typed, and their difference in per cent of the exact value ('-' where the "
        "exact\n"
        "value is 0 or a value has no meaning). I11 = integral of (x2 - c2)^2 dA, I22 = integral of (x1 - "
        "c1)^2 dA,\n"
        "I12 = integral of (x1 - c1)(x2 - c2) dA. A composite section adds each part and the whole.\n\n"
        "A batch: --batch=FILE reads a section file (CSV: a header 'set,kind,' then field symbols and "
        "'mattag',\n"
        "one row a part; a blank cell takes the default, a blank set continues the set above) and writes\n"
        "DIR/SET.inp (.csv, .tcl) for every set into --out-dir=DIR, and DIR/summary.csv with one row of\n"
        "properties a set. A set that fails writes no file and is named by FILE:ROW; the others go on.\n"
        "With --batch: --format, --properties, --crlf, --decimal. On a terminal a long run shows its "
        "progress.\n\n"
        "A drawing: --dxf=FILE composes the section from an ASCII DXF drawing. Each closed outline (a\n"
        "polyline, a chain of lines and arcs, a circle) with the outlines inside it on its layer as holes is "
        "a\n"
        "polygon part whose material is the layer's name (--layer=LAYER=MATERIAL gives another); circles on\n"
        "a layer of --bars=LAYER are bars, their area from the diameter or --bar-area=A, numbered on after\n"
        "the regions. --scale=F multiplies the drawing's coordinates; --n1=N and --n2=N divide every "
        "region.\n"
        "Blocks, texts, dimensions and hatches are skipped with one note; an open chain or a spline on a\n"
        "layer of outlines is refused, naming its line in the file.\n\n"
        "A catalogue profile: profile --name=NAME is the part of that rolled profile (European I and H\n"
        "sections, hot-finished and cold-formed hollow sections) as its kind, ibeam, rhs or pipe, with the\n"
        "catalogue's dimensions and counts that put two cells or more through its thinnest wall; the other\n"
        "fields as given. NAME as makers print it, whatever the case, spaces and hyphens (HEB300, he 300 "
        "b);\n"
        "an unknown one is refused with the three nearest. profile --list[=FILTER] lists the profiles whose\n"
        "names hold FILTER. In a section file: kind 'profile' and the name in a column 'profile'.\n\n"
        "Exit status: 0 done; 1 the Print failed (the message is on standard error, the lines written before "
        "it\n"
        "stay on standard output, a file of -o is left as it was; in a batch, a set or the section file\n"
        "failed); 2 a wrong command line; 3 the output could not be written.\n\nFields:\n";
    for (const SectionKind& k : SectionKinds()) {
      text += '\n';
      text += HelpText(&k);
    }
    return text;
  }
  std::string text = std::string(kind->name) + " (" + std::string(kind->caption) + "):\n";
  for (const SectionField& field : kind->fields) {
    std::string option = "  --";
    option += field.symbol;
    option += "=TEXT";
    // Pads to column 20 but keeps at least two blanks before the label: "  --tw=TEXT" has 11
    // characters and grows to 20, an option of 19 grows to 21.
    option.resize(std::max<std::size_t>(option.size() + 2, 20), ' ');
    text +=
        option + std::string(HelpLabel(field)) + " (default \"" + std::string(field.defaultText) + "\")\n";
  }
  return text;
}

std::string ProfileListText(std::string_view filter) {
  std::string text;
  for (const ProfileRow* row : ProfilesHolding(filter)) {
    // The single blank after the kind and the one before each dimension together set the
    // dimensions off by two.
    text += std::string(row->designation) + "  " + std::string(row->kind) + " ";
    for (const auto& [symbol, value] : ProfileDimensions(*row))
      text += " " + std::string(symbol) + "=" + value;
    text += "\n";
  }
  return text;
}

CommandLine ParseCommandLine(std::span<const std::string_view> givenArgs) {
  CommandLine line;
  // Must stand before the first argument is looked at, which would not exist on an empty line.
  if (givenArgs.empty()) throw UsageError("no section kind given");
  // Only help in first place gives the general text at once; further on it belongs to a part, a
  // batch or a drawing.
  if (IsHelp(givenArgs[0])) {
    line.help = true;
    return line;
  }
  // The views below point into these strings, and the segments into the views, so neither vector
  // may change or go away before parsing ends.
  const std::vector<std::string> joined = JoinOutputOption(givenArgs);
  const std::vector<std::string_view> argViews(joined.begin(), joined.end());
  const std::span<const std::string_view> args = argViews;
  // Searched over the whole line, so the option may stand anywhere. Batch is tried before --dxf=,
  // which ParseBatch then refuses.
  if (std::any_of(args.begin(), args.end(),
                  [](std::string_view arg) { return arg.starts_with("--batch="); })) {
    ParseBatch(args, line);
    return line;
  }
  // Past this point --out-dir= would be taken for a kind, a field or a drawing option and draw a
  // misleading message.
  if (std::any_of(args.begin(), args.end(),
                  [](std::string_view arg) { return arg.starts_with("--out-dir="); }))
    throw UsageError("--out-dir needs --batch=FILE");
  if (std::any_of(args.begin(), args.end(), [](std::string_view arg) { return arg.starts_with("--dxf="); })) {
    ParseDrawing(args, line);
    return line;
  }
  // The parts' arguments, split at each lone "+".
  std::vector<std::span<const std::string_view>> segments;
  std::size_t begin = 0;
  // Runs one step past the end so that the last part is closed like the others; the end test comes
  // first, as args[i] is not valid there. "ibeam --h=300 + pipe" gives (0, 2) and (3, 1), and a
  // trailing "+" gives an empty segment.
  for (std::size_t i = 0; i <= args.size(); ++i) {
    if (i == args.size() || args[i] == "+") {
      segments.push_back(args.subspan(begin, i - begin));
      begin = i + 1;
    }
  }
  const bool composite = segments.size() > 1;
  // A list does not move its elements when it grows, so the spans stored in `segments` stay valid
  // as more profile parts are added.
  std::list<std::vector<std::string_view>> profileArgs;  // a profile part's arguments without --name
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::string number = composite ? "part " + std::to_string(i + 1) + ": " : "";
    if (segments[i].empty())
      throw UsageError(number + "no section kind " + (i == 0 ? "before '+'" : "after '+'"));
    // This reference holds only until the next part is appended, so it is not kept beyond the
    // round.
    Part& part = line.parts.emplace_back();
    if (segments[i][0] == "profile") {
      // True means a profile list was asked for: the line goes back at once, without reading
      // further parts or checking combinations.
      if (ProfilePart(segments[i], number, part, line, profileArgs.emplace_back())) return line;
      // From here on the segment stands for the arguments without --name, which ParsePart would
      // refuse as an unknown field.
      segments[i] = profileArgs.back();
      continue;
    }
    part.kind = FindSectionKind(segments[i][0]);
    if (part.kind == nullptr)
      throw UsageError(number + "unknown section kind '" + std::string(segments[i][0]) + "'");
  }
  GlobalsSeen seen;
  bool anyTag = false;
  // A second pass, because PartPrefix is given the list of parts and that list is complete only
  // now.
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const std::span<const std::string_view> options = segments[i].subspan(1);
    ParsePart(options, PartPrefix(line.parts, i), line.parts[i], line, seen);
    // Looks at the arguments rather than at matTag, since a typed --mattag=1 equals the default
    // and must still count as given.
    anyTag = anyTag || std::any_of(options.begin(), options.end(),
                                   [](std::string_view arg) { return arg.starts_with("--mattag="); });
  }
  if (!line.help) CheckCombination(line, seen.format, anyTag);
  return line;
}

}  // namespace tessaline::cli
