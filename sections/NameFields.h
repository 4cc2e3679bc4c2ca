#pragma once
// The name fields of a Print checked before it runs, the same way in the window and in tessaline-cli.

#include <span>
#include <string>
#include <vector>

#include "core/NameCheck.h"
#include "sections/Sections.h"

namespace tessaline {

// How the messages name a field: by its option ("--material") or by its label ("Fiber Material Name").
enum class FieldNaming { Option, Label };

// Runs CheckName on every name field of `kind` (`texts` in its reading order), in reading order.
// Throws NameError for the first name that holds a control character; gives every warning.
// CheckNameFields(point, {"20", "0", "0", "Set\n*Evil", "iSteel01", "1"}, FieldNaming::Option) -> throws
//   "--element: the name \"Set\\n*Evil\" holds a line break or another control character; ..."
// CheckNameFields(point, {..., "Set,1", "iSteel01", "1"}, FieldNaming::Label) ->
//   {"Element Name: the name \"Set,1\" holds a comma, where ABAQUS ends the name"}
std::vector<std::string> CheckNameFields(const SectionKind& kind, std::span<const std::string> texts,
                                         FieldNaming naming);

}  // namespace tessaline
