/*
 * Runs the name check over each part in order, putting the part's prefix before every warning; the
 * first refused name ends the loop as a NameError with the same prefix.
 */
#include "cli/PartNames.h"

#include "sections/NameFields.h"

namespace tessaline::cli {

std::vector<std::string> CheckPartNames(const CommandLine& line, std::size_t* refusedPart) {
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < line.parts.size(); ++i) {
    const PartLine& part = line.parts[i];
    try {
      for (const std::string& warning : CheckNameFields(*part.kind, part.texts, FieldNaming::Option)) {
        warnings.push_back(PartPrefix(line, i) + warning);
      }
    } catch (const NameError& error) {
      if (refusedPart != nullptr) *refusedPart = i;
      throw NameError(PartPrefix(line, i) + error.what());
    }
  }
  // Dropped only after the loop, so a refused name throws whatever the output format.
  if (line.format != OutputFormat::Abaqus || line.properties == PropertiesOutput::Only) warnings.clear();
  return warnings;
}

}  // namespace tessaline::cli
