#pragma once
// A section file: many sections in one CSV table, one row a part, as a spreadsheet writes it. tessaline-cli
// --batch prints every set of it; the window's composer opens and saves the same file.
//
//   set,kind,D,t,n,A,start
//   C1,pipe,406.4,12.5,36,,
//   C1,circle,300,,12,490.9,
//   C2,pipe,"219,1",8,,,101
//
// The table (RFC 4180): cells separated by ",", a cell in double quotes may hold ",", line breaks and
// quotes written twice (""""); lines end in LF or CR LF; a UTF-8 byte-order mark before the header is
// skipped. The header is `set,kind`, then any field symbols of any kinds and `mattag`, each once.
// The row number of a message counts the header as row 1, as a spreadsheet numbers its rows (the line
// number too, unless a quoted cell holds a line break).
//
// A row's cells:
//   set     the section the part belongs to; consecutive rows with the same set are one section of
//           several parts, numbered on from part to part as `tessaline-cli A + B` numbers them. A blank
//           set cell continues the set of the row above, so a spreadsheet may write the name once.
//   kind    the section kind, by its name in the table of kinds (SectionKinds(), as --help lists them).
//   FIELD   the field's text as typed, nothing trimmed. A blank cell takes the kind's default (a blank
//           `start` numbers on from the part before); a quoted empty cell, "", is an empty text.
//   mattag  the OpenSees material tag of the part's fibers, a whole number; blank: 1.
// A row whose cells are all blank is skipped.
//
// Above, C1 is the pipe (D 406.4, t 12.5, n 36, the rest default) with the twelve bars of the circle
// (A 490.9), numbered 37 to 48; C2 a pipe with D "219,1" (read with "," as the decimal symbol) from 101.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "sections/Part.h"
#include "sections/Sections.h"

namespace tessaline {

// What is wrong at a row of a section file; what() is the message without the file and row:
// "circle has no field 't' (column 4)".
class SectionFileError : public std::runtime_error {
 public:
  SectionFileError(std::size_t row, const std::string& message) : std::runtime_error(message), row_(row) {}
  std::size_t Row() const { return row_; }

 private:
  std::size_t row_;
};

struct SectionSet {
  std::string name;
  std::vector<Part> parts;                // each with its row
  std::size_t row = 0;                    // its first row
  std::optional<SectionFileError> error;  // its first bad row; `parts` stops before it
};

// The sets in the order of the file. A bad row spoils its own set alone; the set keeps the error of
// its first bad row (the messages as below, at that row):
//   "no section kind"                        "unknown section kind 'tube'"
//   "circle has no field 't' (column 4)"     "12 cells, the header has 10"
//   "mattag needs a whole number, not 'x' (column 9)"
//   "a blank set continues the set above, and there is none"   (the set is then named "")
//   "set 'C1' is given again (first at row 2): a set's rows follow one another"
// Throws SectionFileError for what spoils the whole file (and for a row or a cell past the caps below):
//   row 1 "the header must begin with 'set,kind'"   "column 5 has no name"
//         "column 5 'x' is not a field of any kind"  "column 7 'D' repeats column 3"
//   the row where the cell begins: "the quoted cell in column 3 is not closed",
//         "a quote inside the unquoted cell in column 3", "text after the closing quote in column 3"
// ReadSectionFile("set,kind,n\nA,pipe,4\nA,circle,\nB,point,\n") -> {A: pipe n "4" row 2, circle row 3
//   (n "20", the default); B: point row 4}
// ReadSectionFile("\xEF\xBB\xBFset,kind\r\n,pipe\r\n") -> one set named "", its error at row 2
// ReadSectionFile("set,kind,D\nA,box,1\n") -> A with no part, its error "box has no field 'D' (column 3)"
std::vector<SectionSet> ReadSectionFile(std::string_view text);

// The longest row and the longest cell a section file may hold, in bytes: past them the file is taken
// for something else (a device, a binary file) and its reading stops.
inline constexpr std::size_t MaxSectionLine = std::size_t{1} << 20;
inline constexpr std::size_t MaxSectionCell = std::size_t{1} << 16;

// A section file read as a stream, one set at a time, with ReadSectionFile's sets, errors and rows: what
// it keeps is one set, one row and the names of the sets before, however long the file. Also thrown,
// for the whole file, at the row:
//   "the row is longer than 1048576 bytes"   "the cell in column 3 is longer than 65536 bytes"
//   SectionFileReader reader(source);   // reads the header: throws SectionFileError as ReadSectionFile
//   while (std::optional<SectionSet> set = reader.Next()) Print(*set);
class SectionFileReader {
 public:
  // Puts up to `size` bytes of the file into `buffer` and gives how many; 0 at its end. What it throws
  // goes through Next.
  using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

  // Reads the header. Throws SectionFileError.
  explicit SectionFileReader(Source source);
  SectionFileReader(const SectionFileReader&) = delete;
  SectionFileReader& operator=(const SectionFileReader&) = delete;
  ~SectionFileReader();

  // The next set, complete once the row after it has been read; nullopt after the last. Throws
  // SectionFileError for what spoils the rest of the file: the sets given before it were read whole, the
  // one that row would have ended is not given.
  std::optional<SectionSet> Next();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The file ReadSectionFile reads back as `sets` (their rows aside): the header `set,kind`, then the
// symbols of the sets' kinds in the order of the table of kinds, and `mattag` when a tag is not 1; then
// one row a part, its set named on every row, every text written out (a blank start when it is not
// given, a blank mattag for 1), cells quoted where they must be and "" for an empty text; lines end in
// CR LF. The sets hold no error, have names that are not empty, and no two adjacent share a name.
// WriteSectionFile({A: pipe with n "4", start not given}) ->
//   "set,kind,D,t,n,coord1,coord2,element,material,start\r\nA,pipe,200,10,4,0,0,_PickedSet2,iSteel01,\r\n"
std::string WriteSectionFile(std::span<const SectionSet> sets);

// A cell as RFC 4180 writes it: in quotes, its quotes doubled, when it holds a "," a quote or a line
// break, and "" for an empty text, which a blank cell would turn into a default.
// CsvCell("C1") -> "C1";  CsvCell("219,1") -> "\"219,1\"";  CsvCell("a\"b") -> "\"a\"\"b\"";  CsvCell("") ->
// "\"\""
std::string CsvCell(std::string_view text);

}  // namespace tessaline
