/*
 * Turns CSV text into named sets of parts and writes such sets back. Bytes come from a source in
 * pieces, CsvRecords cuts them into records of cells, Columns checks the header once, and ReadPart
 * makes a part of each data row that is not blank. SectionFileReader::Next gathers those parts
 * into a set until a row names another one, and holds that row over for the next call. A fault in
 * the CSV form or in the header is thrown to the caller, while a fault in what a row says is
 * stored in its set and reading goes on.
 */
#include "sections/SectionFile.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <unordered_map>

#include "sections/Profiles.h"

namespace tessaline {
namespace {

constexpr std::string_view MatTagColumn = "mattag";
// The one field whose blank cell differs from its default text: ReadPart records whether it was
// given, and WriteSectionFile leaves the cell blank when it was not.
constexpr std::string_view StartSymbol = "start";
// A row of kind "profile" names its catalogue profile in this column (sections/Profiles.h).
constexpr std::string_view ProfileColumn = "profile";

// The quotes are gone from `text`, so `quoted` keeps apart two cells that both end up empty:
// nothing between two commas is blank and takes a default, while "" is a given, empty text.
struct Cell {
  std::string text;
  bool quoted = false;
  bool Blank() const { return text.empty() && !quoted; }
};

// The records of an RFC 4180 table, one at a time, read from a source in pieces: what is kept is the
// record being read, never more than MaxSectionLine bytes of it.
class CsvRecords {
 public:
  explicit CsvRecords(SectionFileReader::Source source) : source_(std::move(source)) {
    // Peek consumes nothing, so without the mark these bytes stay to be read as the header's first
    // cell. With the mark left in, that cell would not equal "set".
    if (Peek(0) == 0xEF && Peek(1) == 0xBB && Peek(2) == 0xBF) at_ += 3;
  }

  // After the header: cells past `width` are counted, not kept.
  void KeepCells(std::size_t width) { keep_ = width; }

  // The next record's cells into `cells` (at most the kept ones) and their number into `count`; false
  // after the last. Throws SectionFileError.
  bool Next(std::vector<Cell>& cells, std::size_t& count) {
    cells.clear();
    count = 0;
    // Tested before a record is begun, so a line end at the end of the file does not give one
    // more, empty record.
    if (Peek(0) == End) return false;
    ++row_;
    length_ = 0;
    Cell spare;
    while (true) {
      ++count;
      // Cells past the kept ones go through `spare`: they are still parsed, since only that finds
      // where the record ends, and still held to the caps, but a row of very many cells takes no
      // more memory.
      Cell& cell = cells.size() < keep_ ? cells.emplace_back() : spare;
      cell = Cell();
      if (Peek(0) == '"') {
        ReadQuoted(cell, count);
      } else {
        ReadPlain(cell, count);
      }
      const int next = Peek(0);
      if (next == End) return true;
      Take(1);
      // A comma promises another cell even if nothing follows it: "a," at the end of the source
      // gives two cells, the second blank.
      if (next == ',') continue;
      if (next == '\r') Take(1);  // the record's CR LF; LF alone otherwise
      return true;
    }
  }

  std::size_t Row() const { return row_; }

 private:
  // Outside 0 to 255, the values Peek gives for bytes, so not even a 0xFF byte is taken for the
  // end.
  static constexpr int End = -1;
  static constexpr std::size_t Piece = 1 << 16;

  std::string Column(std::size_t column) const { return "column " + std::to_string(column); }

  // The byte `ahead` of the reading position, End past the end of the source.
  int Peek(std::size_t ahead) {
    // A loop, because a source may give fewer bytes than asked for, and looking two ahead may then
    // need several calls.
    while (at_ + ahead >= buffer_.size()) {
      if (ended_) return End;
      // Bytes already taken are dropped before more are read, so the buffer holds little more than
      // one piece however long the file is.
      if (at_ > 0) {
        buffer_.erase(0, at_);
        at_ = 0;
      }
      const std::size_t size = buffer_.size();
      buffer_.resize(size + Piece);
      const std::size_t got = source_(buffer_.data() + size, Piece);
      buffer_.resize(size + got);
      // Only a count of 0 ends the source; after that it is not called again.
      ended_ = got == 0;
    }
    return static_cast<unsigned char>(buffer_[at_ + ahead]);
  }

  // Every byte of a record passes here, its commas, quotes and line end too, so the cap is on the
  // row as it stands in the file and not on the text of its cells.
  void Take(std::size_t bytes) {
    at_ += bytes;
    length_ += bytes;
    if (length_ > MaxSectionLine)
      throw SectionFileError(row_, "the row is longer than " + std::to_string(MaxSectionLine) + " bytes");
  }

  void Append(Cell& cell, char c, std::size_t column) {
    if (cell.text.size() == MaxSectionCell) {
      throw SectionFileError(row_, "the cell in " + Column(column) + " is longer than " +
                                       std::to_string(MaxSectionCell) + " bytes");
    }
    cell.text += c;
  }

  // A CR without an LF after it ends no line: in an unquoted cell it is kept as text.
  bool AtLineEnd() { return Peek(0) == '\n' || (Peek(0) == '\r' && Peek(1) == '\n'); }

  void ReadQuoted(Cell& cell, std::size_t column) {
    cell.quoted = true;
    Take(1);
    while (true) {
      const int c = Peek(0);
      if (c == End) throw SectionFileError(row_, "the quoted cell in " + Column(column) + " is not closed");
      Take(1);
      if (c == '"') {
        // A quote closes the cell unless another follows at once; of such a pair one is taken here
        // and one is appended. The cell "a""b" thus gives a"b, four bytes inside the quotes and
        // three in the text.
        if (Peek(0) != '"') break;
        Take(1);
      }
      Append(cell, static_cast<char>(c), column);
    }
    // ReadQuoted must stop at a comma, a line end or the end of the source, since Next takes the
    // byte after a cell as a separator without looking further.
    if (Peek(0) != End && Peek(0) != ',' && !AtLineEnd())
      throw SectionFileError(row_, "text after the closing quote in " + Column(column));
  }

  void ReadPlain(Cell& cell, std::size_t column) {
    for (int c = Peek(0); c != End && c != ',' && !AtLineEnd(); c = Peek(0)) {
      if (c == '"') throw SectionFileError(row_, "a quote inside the unquoted cell in " + Column(column));
      Take(1);
      Append(cell, static_cast<char>(c), column);
    }
  }

  SectionFileReader::Source source_;
  std::string buffer_;
  std::size_t at_ = 0;
  bool ended_ = false;
  std::size_t row_ = 0;
  std::size_t length_ = 0;  // of the record being read
  // No limit until KeepCells is called, so the header is kept whole.
  std::size_t keep_ = static_cast<std::size_t>(-1);
};

// The header's columns after set and kind.
struct Columns {
  // Holds mattag and profile too, so that symbols[c - 2] is the name of cell c in every row.
  std::vector<std::string> symbols;  // by column, from the third on
  // Like `profile`, an index into a row's cells, counted from 0; the columns in messages count
  // from 1.
  std::optional<std::size_t> matTag;
  std::optional<std::size_t> profile;

  explicit Columns(const std::vector<Cell>& header) {
    if (header.size() < 2 || header[0].text != "set" || header[1].text != "kind")
      throw SectionFileError(1, "the header must begin with 'set,kind'");
    // Each name with its column, for the message on a repeat: in set,kind,D,t,D the second D is
    // column 5 and repeats column 3. With set and kind entered first, repeats of those are caught
    // as well.
    std::map<std::string, std::size_t> seen{{"set", 1}, {"kind", 2}};
    for (std::size_t c = 2; c < header.size(); ++c) {
      const std::string& symbol = header[c].text;
      const std::string column = "column " + std::to_string(c + 1);
      if (symbol.empty()) throw SectionFileError(1, column + " has no name");
      const auto [at, added] = seen.emplace(symbol, c + 1);
      if (!added) {
        throw SectionFileError(1, column + " '" + symbol + "' repeats column " + std::to_string(at->second));
      }
      if (symbol == MatTagColumn) {
        matTag = c;
      } else if (symbol == ProfileColumn) {
        profile = c;
      } else if (std::none_of(SectionKinds().begin(), SectionKinds().end(), [&](const SectionKind& kind) {
                   return FieldIndex(kind, symbol).has_value();
                 })) {
        throw SectionFileError(1, column + " '" + symbol + "' is not a field of any kind");
      }
      symbols.push_back(symbol);
    }
  }
};

// One data row's part. Throws SectionFileError at `row`.
Part ReadPart(const std::vector<Cell>& cells, std::size_t count, const Columns& columns, std::size_t row) {
  // A row may be shorter than this, as the cells it lacks count as blank, but not longer. Past
  // this check `cells` holds no more than `width` cells, so the lookups in columns.symbols below
  // stay in range.
  const std::size_t width = columns.symbols.size() + 2;
  if (count > width) {
    throw SectionFileError(row, std::to_string(count) + " cells, the header has " + std::to_string(width));
  }
  if (cells.size() < 2 || cells[1].Blank()) throw SectionFileError(row, "no section kind");
  Part part;
  part.row = row;
  // Stays null for a row that names its kind directly; the loop below uses it to tell the two
  // sorts of row apart.
  const ProfileRow* profile = nullptr;
  if (cells[1].text == ProfileColumn) {
    const bool named = columns.profile && *columns.profile < cells.size() && !cells[*columns.profile].Blank();
    if (!named) throw SectionFileError(row, "kind profile needs its name in the profile column");
    const std::string& name = cells[*columns.profile].text;
    profile = FindProfile(name);
    if (profile == nullptr) throw SectionFileError(row, UnknownProfileMessage(name));
    part.kind = &ProfileKind(*profile);
    // The part starts from the profile's texts and is from here on a part of an ordinary kind: the
    // profile's name is not kept, and WriteSectionFile writes the kind with its dimensions.
    part.texts = ProfileTexts(*profile);
  } else {
    part.kind = FindSectionKind(cells[1].text);
    if (part.kind == nullptr) throw SectionFileError(row, "unknown section kind '" + cells[1].text + "'");
    part.texts = DefaultTexts(*part.kind);
  }
  for (std::size_t c = 2; c < cells.size(); ++c) {
    if (cells[c].Blank()) continue;
    const std::string& symbol = columns.symbols[c - 2];
    const std::string column = " (column " + std::to_string(c + 1) + ")";
    // An optional without a value equals no index, so this is false throughout when the header has
    // no such column.
    if (columns.profile == c) {
      if (profile == nullptr) throw SectionFileError(row, "a profile name needs kind profile" + column);
      continue;
    }
    if (profile != nullptr) {
      const auto dimensions = ProfileDimensions(*profile);
      // A dimension the profile sets may not be given again, even with the same value; its other
      // fields may.
      if (std::any_of(dimensions.begin(), dimensions.end(), [&](const auto& d) { return d.first == symbol; }))
        throw SectionFileError(row,
                               "profile " + std::string(profile->designation) + " fixes " + symbol + column);
    }
    if (columns.matTag == c) {
      const std::optional<std::int32_t> tag = ReadTag(cells[c].text);
      if (!tag)
        throw SectionFileError(row, "mattag needs a whole number, not '" + cells[c].text + "'" + column);
      part.matTag = *tag;
      continue;
    }
    const std::optional<std::size_t> field = FieldIndex(*part.kind, symbol);
    if (!field) {
      throw SectionFileError(row, std::string(part.kind->name) + " has no field '" + symbol + "'" + column);
    }
    part.texts[*field] = cells[c].text;
    if (symbol == StartSymbol) part.startGiven = true;
  }
  return part;
}

bool AllBlank(const std::vector<Cell>& cells) {
  return std::all_of(cells.begin(), cells.end(), [](const Cell& cell) { return cell.Blank(); });
}

}  // namespace

struct SectionFileReader::State {
  explicit State(Source source) : records(std::move(source)) {}
  CsvRecords records;
  std::optional<Columns> columns;
  std::vector<Cell> cells;
  std::size_t count = 0;
  // While set, Next must not read another record, which would overwrite `cells`.
  bool pending = false;                                    // `cells` holds a row that begins the next set
  bool first = true;                                       // no set has been given yet
  std::unordered_map<std::string, std::size_t> firstRows;  // the first row of every set name seen
};

SectionFileReader::SectionFileReader(Source source) : state_(std::make_unique<State>(std::move(source))) {
  State& state = *state_;
  if (!state.records.Next(state.cells, state.count))
    throw SectionFileError(1, "the header must begin with 'set,kind'");
  // Columns copies the names it needs, as the next record is read into the same cells.
  state.columns.emplace(state.cells);
  // One cell past the header's shows that a row has too many; its count says how many.
  state.records.KeepCells(state.columns->symbols.size() + 3);
}

SectionFileReader::~SectionFileReader() = default;

std::optional<SectionSet> SectionFileReader::Next() {
  State& state = *state_;
  std::optional<SectionSet> set;
  // The record is read outside the try below, so a CSV fault leaves Next, while ReadPart's errors
  // stay with the set. A pending row skips the read, and Row() still gives its number.
  while (state.pending || state.records.Next(state.cells, state.count)) {
    const std::vector<Cell>& cells = state.cells;
    const std::size_t row = state.records.Row();
    if (!state.pending && AllBlank(cells)) continue;
    state.pending = false;
    if (cells[0].Blank()) {
      // Later calls start with a pending row, which has a name, so a blank name without a set can
      // only come from the first data row.
      if (!set && state.first) {
        set.emplace(SectionSet{
            "", {}, row, SectionFileError(row, "a blank set continues the set above, and there is none")});
      }
    } else if (!set || set->name != cells[0].text) {
      if (set) {
        state.pending = true;  // the next set's first row
        break;
      }
      set.emplace();
      set->name = cells[0].text;
      set->row = row;
      // Catches a name that returns after another set: for rows A, B, A the third begins a new set
      // A that has an error from the start and gets no parts.
      const auto [at, added] = state.firstRows.emplace(set->name, row);
      if (!added) {
        set->error.emplace(row, "set '" + set->name + "' is given again (first at row " +
                                    std::to_string(at->second) + "): a set's rows follow one another");
      }
    }
    state.first = false;
    try {
      // Rows after the first bad one are still read through, to find where the set ends, but their
      // parts and errors are dropped.
      Part part = ReadPart(cells, state.count, *state.columns, row);
      if (!set->error) set->parts.push_back(std::move(part));
    } catch (const SectionFileError& error) {
      if (!set->error) set->error = error;
    }
  }
  return set;
}

std::vector<SectionSet> ReadSectionFile(std::string_view text) {
  // The lambda shortens `text` itself, so each call goes on where the last one stopped and gives 0
  // once it is empty.
  SectionFileReader reader([&text](char* buffer, std::size_t size) {
    const std::size_t given = std::min(size, text.size());
    std::copy_n(text.data(), given, buffer);
    text.remove_prefix(given);
    return given;
  });
  std::vector<SectionSet> sets;
  while (std::optional<SectionSet> set = reader.Next()) sets.push_back(std::move(*set));
  return sets;
}

std::string CsvCell(std::string_view text) {
  if (text.empty()) return "\"\"";
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string cell = "\"";
  for (const char c : text) {
    if (c == '"') cell += '"';
    cell += c;
  }
  return cell + '"';
}

std::string WriteSectionFile(std::span<const SectionSet> sets) {
  std::vector<std::string_view> symbols;
  bool matTags = false;
  for (const SectionKind& kind : SectionKinds()) {
    const bool used = std::any_of(sets.begin(), sets.end(), [&](const SectionSet& set) {
      // Compares addresses, so each part's kind must point into the table of SectionKinds(), not
      // to a copy.
      return std::any_of(set.parts.begin(), set.parts.end(),
                         [&](const Part& part) { return part.kind == &kind; });
    });
    if (!used) continue;
    for (const SectionField& field : kind.fields) {
      // Kinds share a column where they share a symbol: a pipe and a point give the pipe's D to
      // start, then only A for the point.
      if (std::find(symbols.begin(), symbols.end(), field.symbol) == symbols.end())
        symbols.push_back(field.symbol);
    }
  }
  for (const SectionSet& set : sets) {
    for (const Part& part : set.parts) matTags = matTags || part.matTag != 1;
  }

  std::string file = "set,kind";
  for (const std::string_view symbol : symbols) file += "," + CsvCell(symbol);
  if (matTags) file += ",mattag";
  file += "\r\n";
  for (std::size_t s = 0; s < sets.size(); ++s) {
    const SectionSet& set = sets[s];
    // On reading, two adjacent sets of one name would become a single set.
    assert(!set.error && !set.name.empty() && (s == 0 || sets[s - 1].name != set.name));
    for (const Part& part : set.parts) {
      assert(part.kind != nullptr && part.texts.size() == part.kind->fields.size());
      file += CsvCell(set.name) + "," + std::string(part.kind->name);
      for (const std::string_view symbol : symbols) {
        file += ',';
        const std::optional<std::size_t> field = FieldIndex(*part.kind, symbol);
        // The cell must be blank for a field the kind lacks, or ReadPart would reject the row; a
        // blank start lets the part number on.
        if (!field || (symbol == StartSymbol && !part.startGiven)) continue;
        file += CsvCell(part.texts[*field]);
      }
      if (matTags) file += part.matTag == 1 ? "," : "," + std::to_string(part.matTag);
      file += "\r\n";
    }
  }
  return file;
}

}  // namespace tessaline
