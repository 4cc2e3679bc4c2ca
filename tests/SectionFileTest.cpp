// The section file: its CSV as spreadsheets write it, its sets and parts, what spoils a set and what
// spoils the file, and writing it back.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sections/SectionFile.h"
#include "tests/TestSupport.h"

namespace tessaline {
namespace {

// "A@2: pipe@2 n=4, circle@3; B@4: point@4": every set at its row, its parts with the texts that are not
// the default (a given start always), then "! ROW message" for its error.
std::string Describe(const std::vector<SectionSet>& sets) {
  // Sets are joined by "; " and parts by ", ", and only what departs from the defaults is shown,
  // so a field that the reader fills wrongly turns up as an extra symbol=text in the comparison.
  std::string text;
  for (const SectionSet& set : sets) {
    if (!text.empty()) text += "; ";
    text += set.name + "@" + std::to_string(set.row) + ":";
    for (std::size_t p = 0; p < set.parts.size(); ++p) {
      const Part& part = set.parts[p];
      text += (p == 0 ? " " : ", ") + std::string(part.kind->name) + "@" + std::to_string(part.row);
      for (std::size_t f = 0; f < part.texts.size(); ++f) {
        // The texts of a part run parallel to the fields of its kind, so the output follows the
        // kind's order and not the header's: the columns n,D come out as D first, then n.
        const SectionField& field = part.kind->fields[f];
        const bool start = field.symbol == "start";
        // A start is judged by startGiven and not by its text, since a typed start that equals the
        // default must still count as given.
        if (start ? part.startGiven : part.texts[f] != field.defaultText)
          text += " " + std::string(field.symbol) + "=" + part.texts[f];
        if (start && !part.startGiven) {
          // Being in the helper, this check runs for each set that a test describes: a start that
          // was not given must still hold the default text. A mismatch is reported and the string
          // is built to its end.
          EXPECT_EQ(part.texts[f], field.defaultText);
        }
      }
      // A blank mattag cell leaves 1, so 1 is left out, and a typed 1 would look the same here.
      if (part.matTag != 1) text += " mattag=" + std::to_string(part.matTag);
    }
    // The error stands after the parts because a set keeps those read before its bad row: a good
    // row 2 and a bad row 3 give "A@2: point@2 ! 3 ...".
    if (set.error) text += " ! " + std::to_string(set.error->Row()) + " " + set.error->what();
  }
  return text;
}

struct Case {
  const char* name;
  std::string file;
  std::string sets;
};

TEST(SectionFile, ReadsTheTableAsASpreadsheetWritesIt) {
  const std::string threeRows = "set,kind,n\nA,pipe,4\nA,circle,\nB,point,\n";
  const std::string threeSets = "A@2: pipe@2 n=4, circle@3; B@4: point@4";
  // Rows are numbered from 1 with the header as row 1, and a row is a CSV record, not a line of
  // text. A quoted line break in row 2 therefore leaves the next record at row 3, while a skipped
  // blank row still uses up a number.
  const Case cases[] = {
      {"rows of one set are one section", threeRows, threeSets},
      {"byte-order mark and CR LF", "\xEF\xBB\xBFset,kind,n\r\nA,pipe,4\r\nA,circle,\r\nB,point,\r\n",
       threeSets},
      {"no line end after the last row", "set,kind,n\nA,pipe,4\nA,circle,\nB,point,", threeSets},
      {"quoted cells, separators and doubled quotes in them",
       "\"set\",\"kind\",D,element\nA,pipe,\"219,1\",\"Set \"\"1\"\"\"\n",
       "A@2: pipe@2 D=219,1 element=Set \"1\""},
      {"a line break in a quoted cell is kept, and the rows are counted as records",
       "set,kind,element\nA,point,\"a\r\nb\"\nB,point,\n", "A@2: point@2 element=a\r\nb; B@3: point@3"},
      {"a quoted empty cell is an empty text, a blank cell the default",
       "set,kind,n,material\nA,pipe,\"\",\n", "A@2: pipe@2 n="},
      {"cells are taken as typed", "set,kind,n,D\nA,pipe, 4,1e3 \n", "A@2: pipe@2 D=1e3  n= 4"},
      {"a blank set continues the set above", "set,kind\nA,pipe\n,circle\n,point\nB,pipe\n",
       "A@2: pipe@2, circle@3, point@4; B@5: pipe@5"},
      {"blank rows are skipped but counted", "set,kind,n\nA,pipe,4\n,,\n\nB,point,\n",
       "A@2: pipe@2 n=4; B@5: point@5"},
      {"missing cells at the end of a row are blank", "set,kind,n,D\nA,pipe\nB,circle,3\n",
       "A@2: pipe@2; B@3: circle@3 n=3"},
      {"a given start, also the default's text", "set,kind,start\nA,point,1\nA,point,\nA,point,$10\n",
       "A@2: point@2 start=1, point@3, point@4 start=$10"},
      {"mattag", "set,kind,mattag\nA,point,7\nA,point,\nA,point,-2147483648\n",
       "A@2: point@2 mattag=7, point@3, point@4 mattag=-2147483648"},
      {"only the header", "set,kind,D\n", ""},
      {"a set name with blanks, quoted or not", "set,kind\n C1 ,point\n\"C 2\",point\n",
       " C1 @2: point@2; C 2@3: point@3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ReadSectionFile(c.file)), c.sets);
  }
}

TEST(SectionFile, ABadRowSpoilsItsOwnSetAlone) {
  // A set stops taking parts at its first bad row, and its later rows are passed over until
  // another name begins. That is why a second bad row of A leaves no trace while B after it reads
  // normally. The two mattag limits are tested apart: -2147483648 is accepted above, and
  // 2147483648, one past the largest 32-bit integer, is refused here.
  const Case cases[] = {
      {"a cell in a column the kind lacks", "set,kind,D,t\nA,pipe,1,2\nA,circle,1,2\nB,point\n",
       "A@2: pipe@2 D=1 t=2 ! 3 circle has no field 't' (column 4); B@4: point@4"},
      {"a quoted empty cell in such a column is a cell", "set,kind,theta\nA,pipe,\"\"\n",
       "A@2: ! 2 pipe has no field 'theta' (column 3)"},
      {"the first bad row is the set's error", "set,kind,theta\nA,pipe,1\nA,tube\nB,plate,30\n",
       "A@2: ! 2 pipe has no field 'theta' (column 3); B@4: plate@4 theta=30"},
      {"unknown kind", "set,kind\nA,point\nA,Pipe\n", "A@2: point@2 ! 3 unknown section kind 'Pipe'"},
      {"no kind", "set,kind,n\nA,,4\nB,point\n", "A@2: ! 2 no section kind; B@3: point@3"},
      {"a row of only a set name", "set,kind\nA\n", "A@2: ! 2 no section kind"},
      {"more cells than the header", "set,kind,n\nA,pipe,4,\nB,point\n",
       "A@2: ! 2 4 cells, the header has 3; B@3: point@3"},
      {"mattag not a whole number", "set,kind,n,mattag\nA,point,,x\nB,point,,+1\nC,point,,2147483648\n",
       "A@2: ! 2 mattag needs a whole number, not 'x' (column 4); "
       "B@3: ! 3 mattag needs a whole number, not '+1' (column 4); "
       "C@4: ! 4 mattag needs a whole number, not '2147483648' (column 4)"},
      {"a blank set in the first row", "set,kind\n,pipe\n,point\nB,point\n",
       "@2: ! 2 a blank set continues the set above, and there is none; B@4: point@4"},
      {"a blank set in the first row of a spreadsheet's file", "\xEF\xBB\xBFset,kind\r\n,pipe\r\n",
       "@2: ! 2 a blank set continues the set above, and there is none"},
      {"a set of one bad row has no part", "set,kind,D\nA,box,1\n",
       "A@2: ! 2 box has no field 'D' (column 3)"},
      {"a set given again after another", "set,kind\nA,point\nB,point\nA,point\n",
       "A@2: point@2; B@3: point@3; A@4: ! 4 set 'A' is given again (first at row 2): a set's rows follow "
       "one "
       "another"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Describe(ReadSectionFile(c.file)), c.sets);
  }
}

TEST(SectionFile, WhatSpoilsTheWholeFileIsThrownWithItsRow) {
  struct Failure {
    std::string file;
    std::size_t row;
    std::string message;
  };
  const std::string header = "the header must begin with 'set,kind'";
  // Names are matched with their case: in "set,kind,d,D,T" both d and D pass and only T is
  // refused. An unclosed quote is reported at the row where its cell began, and a doubled quote
  // does not close a cell, so "a"" runs on to the end of the file. A lone CR after a closing quote
  // is text, not a line end.
  const Failure cases[] = {
      {"", 1, header},
      {"\xEF\xBB\xBF", 1, header},
      {"\n", 1, header},
      {"kind,set\n", 1, header},
      {"set\n", 1, header},
      {"Set,kind\n", 1, header},
      {"set,kind,,D\n", 1, "column 3 has no name"},
      {"set,kind,D,\n", 1, "column 4 has no name"},
      {"set,kind,x\n", 1, "column 3 'x' is not a field of any kind"},
      {"set,kind,d,D,T\n", 1, "column 5 'T' is not a field of any kind"},
      {"set,kind,D,t,D\n", 1, "column 5 'D' repeats column 3"},
      {"set,kind,kind\n", 1, "column 3 'kind' repeats column 2"},
      {"set,kind,mattag,mattag\n", 1, "column 4 'mattag' repeats column 3"},
      {"set,kind,element\nA,point,x\nA,point,\"a\n", 3, "the quoted cell in column 3 is not closed"},
      {"set,kind,element\nA,point,\"a\"\"\n", 2, "the quoted cell in column 3 is not closed"},
      {"set,kind,element\nA,point,a\"b\n", 2, "a quote inside the unquoted cell in column 3"},
      {"set,kind,element\nA,point,\"a\"b\n", 2, "text after the closing quote in column 3"},
      {"set,kind,element\nA,point,\"a\"\rb\n", 2, "text after the closing quote in column 3"},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_THROW_MSG(ReadSectionFile(c.file), SectionFileError, c.message);
    // The macro is given only the type and the message, so the file is read a second time to get
    // at the row of the error.
    try {
      ReadSectionFile(c.file);
    } catch (const SectionFileError& error) {
      EXPECT_EQ(error.Row(), c.row);
    }
  }
}

// A source that gives `text` in pieces of at most `piece` bytes, then `tail` for ever when it is not
// empty; `given` counts the bytes it gave.
SectionFileReader::Source Pieces(std::string text, std::size_t piece, std::size_t& given,
                                 std::string tail = "") {
  // The position and the texts live in the closure, which is why it is mutable. The count is held
  // by reference, so the caller's variable must outlive the reader that owns this source.
  return [text = std::move(text), tail = std::move(tail), piece, &given, at = std::size_t{0}](
             char* buffer, std::size_t size) mutable {
    std::size_t n = std::min(size, piece);
    for (std::size_t i = 0; i < n; ++i, ++at) {
      // With no tail the piece is cut short at the end of the text, and later calls return 0,
      // which marks the end of the input. The test for an empty tail also keeps the remainder
      // below from dividing by zero.
      if (at >= text.size() && tail.empty()) {
        n = i;
        break;
      }
      // Past the text the tail repeats: with a text of 2 bytes and the tail "y\n", positions 2, 3
      // and 4 give 'y', '\n' and 'y'.
      buffer[i] = at < text.size() ? text[at] : tail[(at - text.size()) % tail.size()];
    }
    // The count is added to and not reset, so a caller who wants the bytes of one reading must set
    // it to zero first.
    given += n;
    return n;
  };
}

std::vector<SectionSet> ReadAll(SectionFileReader& reader) {
  std::vector<SectionSet> sets;
  while (std::optional<SectionSet> set = reader.Next()) sets.push_back(std::move(*set));
  return sets;
}

TEST(SectionFile, AStreamReadInAnyPiecesGivesTheSetsOfTheWholeText) {
  // These files hold the sequences that a cut can split: the three-byte mark, CR LF, doubled
  // quotes, and a last row without a line end. Two of them also hold bad sets, so errors must
  // survive the cuts too.
  const std::string files[] = {
      "\xEF\xBB\xBFset,kind,n,element\r\nA,pipe,4,\"a\r\nb\"\"c\"\r\n,circle,,\r\n\r\nB,point,,\"x,y\"\r\n",
      "set,kind\n,pipe\n,point\nB,point\nA,point\nB,point",
      "set,kind,n\nA,pipe,4,\nA,tube\nC,point,\"\"\n",
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string whole = Describe(ReadSectionFile(file));
    // Pieces of one byte cut at each possible place, and 64 bytes take in a good stretch of rows
    // at once.
    for (const std::size_t piece : {1, 2, 3, 5, 64}) {
      SCOPED_TRACE(piece);
      std::size_t given = 0;
      SectionFileReader reader(Pieces(file, piece, given));
      EXPECT_EQ(Describe(ReadAll(reader)), whole);
      // The reader must have drawn the source dry, no byte left behind.
      EXPECT_EQ(given, file.size());
    }
  }
}

// A file that is not a section file (a device, a binary file, endless text) is found out from its
// first row, or from its first row or cell past the caps, however long it would go on.
TEST(SectionFile, TheHeaderComesFirstAndARowOrCellPastItsCapStopsTheReading) {
  // One counter serves all the readings below, but it is compared just once, after the first of
  // them, while it still holds that reading's bytes alone.
  std::size_t given = 0;
  // The constructor itself must throw, before any call of Next, so the header is read there. The
  // bound below allows 131072 bytes, or 32 pieces of 4096, where the source would go on for ever.
  EXPECT_THROW_MSG(SectionFileReader(Pieces("", 4096, given, "y\n")), SectionFileError,
                   "the header must begin with 'set,kind'");
  EXPECT_LE(given, std::size_t{1} << 17);
  // A zero byte ends neither a cell nor a row, so nothing but the cell's cap can stop this
  // reading.
  EXPECT_THROW_MSG(SectionFileReader(Pieces("", 4096, given, std::string(1, '\0'))), SectionFileError,
                   "the cell in column 1 is longer than 65536 bytes");

  struct Failure {
    const char* name;
    std::string file;
    std::string tail;  // for ever after the file when not empty
    std::size_t row;
    std::string message;
  };
  // The caps are spelled out in these messages while the cases are built from the constants, so a
  // changed constant needs new texts here.
  const std::string cellCap = "the cell in column 3 is longer than 65536 bytes";
  const std::string rowCap = "the row is longer than 1048576 bytes";
  const std::string head = "set,kind,element\nA,point,x\nB,point,y\n";
  // "C,point" is 7 bytes. With MaxSectionLine - 7 commas the row fills the cap, and its line end
  // is the one byte too many.
  const Failure cases[] = {
      {"a cell one byte too long", head + "C,point," + std::string(MaxSectionCell + 1, 'a') + "\n", "", 4,
       cellCap},
      {"a quoted cell one byte too long", head + "C,point,\"" + std::string(MaxSectionCell + 1, 'b') + "\"\n",
       "", 4, cellCap},
      {"a cell that never ends", head + "C,point,", "a", 4, cellCap},
      {"a row one byte too long, its line end counted",
       head + "C,point" + std::string(MaxSectionLine - 7, ',') + "\n", "", 4, rowCap},
      {"a row that never ends", head + "C,point,", ",", 4, rowCap},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.name);
    SectionFileReader reader(Pieces(c.file, 1 << 16, given, c.tail));
    // A is complete at B's row; B would be at the next row, which stops the reading.
    const std::optional<SectionSet> first = reader.Next();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->name, "A");
    try {
      reader.Next();
      // Reached only when Next returns normally; without it a reader that ignored the cap would
      // pass.
      ADD_FAILURE() << "no error";
    } catch (const SectionFileError& error) {
      EXPECT_EQ(error.what(), c.message);
      EXPECT_EQ(error.Row(), c.row);
    }
  }
  // At the caps themselves.
  const std::vector<SectionSet> cell =
      ReadSectionFile(head + "C,point," + std::string(MaxSectionCell, 'a') + "\n");
  ASSERT_EQ(cell.size(), 3u);
  EXPECT_EQ(cell[2].parts.at(0).texts.size(), FindSectionKind("point")->fields.size());
  // 7 bytes, MaxSectionLine - 8 commas and the line end make exactly the cap, so nothing is
  // thrown. The row has MaxSectionLine - 7 commas in all and so one cell more, MaxSectionLine - 6,
  // which is an error of the set C alone.
  const std::vector<SectionSet> row =
      ReadSectionFile(head + "C,point" + std::string(MaxSectionLine - 8, ',') + "\n");
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[2].error->what(), std::to_string(MaxSectionLine - 6) + " cells, the header has 3");
}

TEST(SectionFile, CellsAreQuotedWhereTheyMustBe) {
  // Outer blanks need no quotes because cells are read as typed. An empty text does need them,
  // since a blank cell would read back as the default. A single quote becomes four: one opens, two
  // stand for the quote, one closes.
  const std::pair<std::string, std::string> cases[] = {
      {"C1", "C1"},         {"219,1", "\"219,1\""}, {"a\"b", "\"a\"\"b\""}, {"", "\"\""},
      {"a\nb", "\"a\nb\""}, {"a\rb", "\"a\rb\""},   {" x ", " x "},         {"\"", "\"\"\"\""},
  };
  for (const auto& [text, cell] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(CsvCell(text), cell);
    // Read back as it was written.
    const std::vector<SectionSet> sets = ReadSectionFile("set,kind,element\nA,point," + cell + "\n");
    ASSERT_EQ(sets.size(), 1u);
    ASSERT_EQ(sets[0].parts.size(), 1u);
    // Index 3 is the place of element among the fields of a point; a field put in before it would
    // shift this.
    EXPECT_EQ(sets[0].parts[0].texts[3], text);
  }
}

TEST(SectionFile, WritesWhatItReadsBack) {
  const SectionKind& pipe = *FindSectionKind("pipe");
  Part tube{&pipe, {}, false, 1, 0};
  for (const SectionField& field : pipe.fields) tube.texts.emplace_back(field.defaultText);
  // Index 2 is n, after D and t.
  tube.texts[2] = "4";
  // Defaults are written out in full, so the file does not depend on them later. The start was not
  // given and stays blank although its text is filled in, and no mattag column appears while the
  // tag is 1.
  EXPECT_EQ(WriteSectionFile(std::vector<SectionSet>{{"A", {tube}, 0, std::nullopt}}),
            "set,kind,D,t,n,layers,coord1,coord2,element,material,start\r\nA,pipe,200,10,4,1,0,0,_PickedSet2,"
            "iSteel01,\r\n");

  const std::string file =
      "set,kind,D,A,n,start,element,mattag\n"
      "\"C,1\",circle,300,490.9,12,,,\n"
      ",pipe,\"406,4\",,36,101,\"Set \"\"1\"\"\",3\n"
      "C2,point,,,,,\"\",\n"
      "C3,row,,1e-5,,7,\"a\r\nb\",-1\n";
  const std::vector<SectionSet> sets = ReadSectionFile(file);
  ASSERT_EQ(Describe(sets),
            "C,1@2: circle@2 D=300 A=490.9 n=12, pipe@3 D=406,4 n=36 element=Set \"1\" start=101 mattag=3; "
            "C2@4: point@4 element=; C3@5: row@5 A=1e-5 element=a\r\nb start=7 mattag=-1");
  const std::string written = WriteSectionFile(sets);
  // The columns now cover the fields of all four kinds, with a blank where a kind lacks the field.
  // The continued row gets its set name back, and a field left blank in the input shows its
  // default, such as the row's n of 10. Two tags other than 1 bring in the mattag column, where a
  // tag of 1 is blank.
  EXPECT_EQ(written,
            "set,kind,D,t,n,layers,coord1,coord2,element,material,start,A,d,theta,mattag\r\n"
            "\"C,1\",circle,300,,12,,0,0,_PickedSet2,iSteel01,,490.9,,,\r\n"
            "\"C,1\",pipe,\"406,4\",10,36,1,0,0,\"Set \"\"1\"\"\",iSteel01,101,,,,3\r\n"
            "C2,point,,,,,0,0,\"\",iSteel01,,20,,,\r\n"
            "C3,row,,,10,,0,0,\"a\r\nb\",iSteel01,7,1e-5,20,0,-1\r\n");
  const std::vector<SectionSet> again = ReadSectionFile(written);
  EXPECT_EQ(Describe(again), Describe(sets));
  // Writing what was read back must give the same bytes, so repeated saving changes nothing.
  EXPECT_EQ(WriteSectionFile(again), written);
}

}  // namespace
}  // namespace tessaline
