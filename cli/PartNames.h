#pragma once
// The element set and material names of every part of a run, checked before anything is written.

#include <cstddef>
#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace tessaline::cli {

// CheckNameFields on each part, the part named in a composite run. Throws NameError:
//   "part 2 (point): --element: the name \"Set\\n*Evil\" holds a line break or another control ..."
// Gives the warnings when the names are written, in a rebar listing; none for CSV, OpenSees or the
// properties alone.
// `refusedPart`, when given, is set to the index of the part whose name is refused.
std::vector<std::string> CheckPartNames(const CommandLine& line, std::size_t* refusedPart = nullptr);

}  // namespace tessaline::cli
