#pragma once
// A batch run of tessaline-cli: every set of a section file (sections/SectionFile.h) printed into a
// file of its own, as a single run of the set's parts prints it, and a summary of their properties.
//
//   $ tessaline-cli --batch=columns.csv --out-dir=out
//   out/C1.inp  out/C2.inp  out/summary.csv
//   tessaline-cli: columns.csv:5: part 2 (circle): Floating point division by zero.

#include <string>
#include <string_view>

#include "cli/CommandLine.h"

namespace tessaline::cli {

// Prints every set of the file line.batchPath into the folder line.outDir, which is made when missing:
// SET.inp (SET.csv with --format=csv, SET.tcl with --format=opensees) holding what `tessaline-cli` with
// the set's parts and the run's options writes, then summary.csv: the header
// "set,parts,fibers," + SummaryColumns(), and one row a set that was
// written. A part's mattag is used by --format=opensees alone. Every file is written beside its name and
// renamed into place when complete.
// A set that fails (a bad row, a name that is no plain file name, a Print failure) writes no file and is
// reported on standard error by the file and the row of its failing part:
//   "tessaline-cli: columns.csv:5: part 2 (circle): Floating point division by zero."
// and the other sets go on. On a terminal, a run longer than half a second shows its progress on standard
// error, on one line redrawn in place and erased at the end.
// The section file is read through once before anything is written (a pipe's bytes are kept for the
// second reading), so that a bad header, a bad quote or a row or cell past the caps of SectionFile.h
// writes nothing; then it is read again set by set, a few sets a worker in memory at a time. Sets are
// composed side by side, each into memory and its own file, and named, said and summed up in the
// order of the file.
// Returns the exit status: 0 done; 1 a set failed, or the file could not be read or has a bad header or
// quote (then nothing is written); 3 a file could not be written (the run stops there, and summary.csv
// says what was written before; when it cannot be written either, an earlier run's is removed).
int RunBatch(const CommandLine& line, std::string_view decimalSeparator);

// Why a set named `name` cannot have a file `name` + `extension` in the out folder, or "" when it can:
//   SetNameProblem("C1", ".inp") -> ""
//   SetNameProblem("", ".inp") -> "the set has no name"
//   SetNameProblem("../x", ".inp") -> "set '../x' is not a plain file name: it holds a '/'"
//   SetNameProblem(".x", ".inp") -> "set '.x' is not a plain file name: it begins with a '.'"
//   SetNameProblem("a\tb", ".inp") -> "the set's name is not a plain file name: it holds a control character"
//   SetNameProblem(252 x "b", ".inp") -> "set 'bb...b' is not a plain file name: with .inp it is longer than
//                                          255 bytes"
//   SetNameProblem("a\\b", ".inp") -> "set 'a\\b' is not a plain file name: it holds a '\\'"
//   SetNameProblem("C1.", ".inp") -> "set 'C1.' is not a plain file name: it ends in a '.'"
//   SetNameProblem("com1.x", ".inp") -> "set 'com1.x' is not a plain file name: Windows keeps the name for a
//                                       device"
//   SetNameProblem("Summary", ".csv") -> "set 'Summary' would overwrite summary.csv"
std::string SetNameProblem(std::string_view name, std::string_view extension);

}  // namespace tessaline::cli
