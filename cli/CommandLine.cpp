#include "cli/CommandLine.h"

#include <algorithm>

namespace tessaline::cli {
namespace {

std::string KindNames() {
  std::string names;
  for (const SectionKind& kind : SectionKinds()) {
    if (!names.empty()) names += ' ';
    names += kind.name;
  }
  return names;
}

}  // namespace

std::string UsageText() {
  return "usage: tessaline-cli KIND [--FIELD=TEXT ...] [--crlf] [--svg=FILE]\n"
         "       tessaline-cli --help | KIND --help\n"
         "KIND is one of: " +
         KindNames() + "\n";
}

std::string HelpText(const SectionKind* kind) {
  if (kind == nullptr) {
    std::string text = UsageText();
    text +=
        "\nWrites the ABAQUS rebar listing of one section to standard output, as the window's Print does.\n"
        "Every field is given as the text typed into the window's field (nothing is trimmed); an omitted field\n"
        "takes the window's default. Reals are read with the decimal symbol of the current locale.\n\n"
        "  --crlf        end every line with CR LF instead of LF\n"
        "  --svg=FILE    also write the check diagram as an SVG picture\n\n"
        "Exit status: 0 done; 1 the Print failed (the message is on standard error, the lines written before it\n"
        "stay on standard output); 2 a wrong command line; 3 the output could not be written.\n\nFields:\n";
    for (const SectionKind& k : SectionKinds()) text += "\n" + HelpText(&k);
    return text;
  }
  std::string text = std::string(kind->name) + " (" + std::string(kind->caption) + "):\n";
  for (const SectionField& field : kind->fields) {
    std::string option = "  --" + std::string(field.symbol) + "=TEXT";
    option.resize(std::max<std::size_t>(option.size() + 2, 20), ' ');
    text += option + std::string(field.label) + " (default \"" + std::string(field.defaultText) + "\")\n";
  }
  return text;
}

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
  CommandLine line;
  if (args.empty()) throw UsageError("no section kind given");
  if (args[0] == "--help" || args[0] == "-h") {
    line.help = true;
    return line;
  }
  line.kind = FindSectionKind(args[0]);
  if (line.kind == nullptr) throw UsageError("unknown section kind '" + std::string(args[0]) + "'");
  const std::span<const SectionField> fields = line.kind->fields;
  std::vector<bool> given(fields.size(), false);
  for (const SectionField& field : fields) line.texts.emplace_back(field.defaultText);

  for (const std::string_view arg : args.subspan(1)) {
    if (arg == "--help" || arg == "-h") {
      line.help = true;
    } else if (arg == "--crlf") {
      line.crlf = true;
    } else if (arg.starts_with("--svg=")) {
      if (line.svgPath) throw UsageError("--svg is given twice");
      line.svgPath = std::string(arg.substr(6));
      if (line.svgPath->empty()) throw UsageError("--svg needs a file name");
    } else if (arg.starts_with("--") && arg.find('=') != std::string_view::npos) {
      const std::size_t equals = arg.find('=');
      const std::string_view symbol = arg.substr(2, equals - 2);
      const auto field = std::find_if(fields.begin(), fields.end(),
                                      [&](const SectionField& f) { return f.symbol == symbol; });
      if (field == fields.end()) {
        throw UsageError(std::string(line.kind->name) + " has no field '" + std::string(symbol) + "'");
      }
      const std::size_t index = static_cast<std::size_t>(field - fields.begin());
      if (given[index]) throw UsageError("field '" + std::string(symbol) + "' is given twice");
      given[index] = true;
      line.texts[index] = std::string(arg.substr(equals + 1));
    } else {
      throw UsageError("unknown option '" + std::string(arg) + "'");
    }
  }
  return line;
}

}  // namespace tessaline::cli
