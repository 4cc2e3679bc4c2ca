/*
 * Turns a kind's name fields into warnings by running CheckName on each, and lets what CheckName
 * throws pass through to the caller.
 */
#include "sections/NameFields.h"

#include <cassert>

namespace tessaline {

std::vector<std::string> CheckNameFields(const SectionKind& kind, std::span<const std::string> texts,
                                         FieldNaming naming) {
  // The loop pairs texts[i] with fields[i] by position alone, so both must keep the same order.
  assert(texts.size() == kind.fields.size());
  std::vector<std::string> warnings;
  for (std::size_t i = 0; i < kind.fields.size(); ++i) {
    const SectionField& field = kind.fields[i];
    if (field.reader != FieldReader::Name) continue;
    const std::string name =
        naming == FieldNaming::Option ? "--" + std::string(field.symbol) : std::string(field.english);
    for (std::string& warning : CheckName(name, texts[i])) warnings.push_back(std::move(warning));
  }
  return warnings;
}

}  // namespace tessaline
