#include "sections/SectionFile.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "sections/Profiles.h"

namespace tessaline {
namespace {

constexpr std::string_view MatTagColumn = "mattag";
constexpr std::string_view StartSymbol = "start";
// A row of kind "profile" names its catalogue profile in this column (sections/Profiles.h).
constexpr std::string_view ProfileColumn = "profile";

struct Cell {
  std::string text;
  bool quoted = false;
  bool Blank() const { return text.empty() && !quoted; }
};

// The records of an RFC 4180 table, one at a time.
class CsvRecords {
 public:
  explicit CsvRecords(std::string_view text) : text_(text) {
    if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
  }

  // The next record's cells into `cells`; false after the last. Throws SectionFileError.
  bool Next(std::vector<Cell>& cells) {
    cells.clear();
    if (at_ >= text_.size()) return false;
    ++row_;
    while (true) {
      Cell& cell = cells.emplace_back();
      if (at_ < text_.size() && text_[at_] == '"') {
        ReadQuoted(cell, cells.size());
      } else {
        ReadPlain(cell, cells.size());
      }
      if (at_ >= text_.size()) return true;
      if (text_[at_] == ',') {
        ++at_;
        continue;
      }
      at_ += text_[at_] == '\r' ? 2 : 1;  // the record's CR LF or LF
      return true;
    }
  }

  std::size_t Row() const { return row_; }

 private:
  std::string Column(std::size_t column) const { return "column " + std::to_string(column); }

  bool AtLineEnd(std::size_t at) const {
    return text_[at] == '\n' || (text_[at] == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n');
  }

  void ReadQuoted(Cell& cell, std::size_t column) {
    cell.quoted = true;
    ++at_;
    while (true) {
      const std::size_t quote = text_.find('"', at_);
      if (quote == std::string_view::npos)
        throw SectionFileError(row_, "the quoted cell in " + Column(column) + " is not closed");
      cell.text.append(text_.substr(at_, quote - at_));
      at_ = quote + 1;
      if (at_ < text_.size() && text_[at_] == '"') {
        cell.text += '"';
        ++at_;
        continue;
      }
      break;
    }
    if (at_ < text_.size() && text_[at_] != ',' && !AtLineEnd(at_))
      throw SectionFileError(row_, "text after the closing quote in " + Column(column));
  }

  void ReadPlain(Cell& cell, std::size_t column) {
    std::size_t stop = at_;
    while (stop < text_.size() && text_[stop] != ',' && !AtLineEnd(stop)) {
      if (text_[stop] == '"')
        throw SectionFileError(row_, "a quote inside the unquoted cell in " + Column(column));
      ++stop;
    }
    cell.text.assign(text_.substr(at_, stop - at_));
    at_ = stop;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t row_ = 0;
};

// The header's columns after set and kind.
struct Columns {
  std::vector<std::string> symbols;  // by column, from the third on
  std::optional<std::size_t> matTag;
  std::optional<std::size_t> profile;

  explicit Columns(const std::vector<Cell>& header) {
    if (header.size() < 2 || header[0].text != "set" || header[1].text != "kind")
      throw SectionFileError(1, "the header must begin with 'set,kind'");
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
Part ReadPart(const std::vector<Cell>& cells, const Columns& columns, std::size_t row) {
  const std::size_t width = columns.symbols.size() + 2;
  if (cells.size() > width) {
    throw SectionFileError(row,
                           std::to_string(cells.size()) + " cells, the header has " + std::to_string(width));
  }
  if (cells.size() < 2 || cells[1].Blank()) throw SectionFileError(row, "no section kind");
  Part part;
  part.row = row;
  const ProfileRow* profile = nullptr;
  if (cells[1].text == ProfileColumn) {
    const bool named = columns.profile && *columns.profile < cells.size() && !cells[*columns.profile].Blank();
    if (!named) throw SectionFileError(row, "kind profile needs its name in the profile column");
    const std::string& name = cells[*columns.profile].text;
    profile = FindProfile(name);
    if (profile == nullptr) throw SectionFileError(row, UnknownProfileMessage(name));
    part.kind = &ProfileKind(*profile);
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
    if (columns.profile == c) {
      if (profile == nullptr) throw SectionFileError(row, "a profile name needs kind profile" + column);
      continue;
    }
    if (profile != nullptr) {
      const auto dimensions = ProfileDimensions(*profile);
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

std::vector<SectionSet> ReadSectionFile(std::string_view text) {
  CsvRecords records(text);
  std::vector<Cell> cells;
  if (!records.Next(cells)) throw SectionFileError(1, "the header must begin with 'set,kind'");
  const Columns columns(cells);

  std::vector<SectionSet> sets;
  std::map<std::string, std::size_t> firstRows;  // the first row of every set name seen
  while (records.Next(cells)) {
    const std::size_t row = records.Row();
    if (AllBlank(cells)) continue;
    if (cells[0].Blank()) {
      if (sets.empty()) {
        sets.push_back(
            {"", {}, row, SectionFileError(row, "a blank set continues the set above, and there is none")});
      }
    } else if (sets.empty() || sets.back().name != cells[0].text) {
      SectionSet& set = sets.emplace_back();
      set.name = cells[0].text;
      set.row = row;
      const auto [at, added] = firstRows.emplace(set.name, row);
      if (!added) {
        set.error.emplace(row, "set '" + set.name + "' is given again (first at row " +
                                   std::to_string(at->second) + "): a set's rows follow one another");
      }
    }
    SectionSet& set = sets.back();
    try {
      Part part = ReadPart(cells, columns, row);
      if (!set.error) set.parts.push_back(std::move(part));
    } catch (const SectionFileError& error) {
      if (!set.error) set.error = error;
    }
  }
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
      return std::any_of(set.parts.begin(), set.parts.end(),
                         [&](const Part& part) { return part.kind == &kind; });
    });
    if (!used) continue;
    for (const SectionField& field : kind.fields) {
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
    assert(!set.error && !set.name.empty() && (s == 0 || sets[s - 1].name != set.name));
    for (const Part& part : set.parts) {
      assert(part.kind != nullptr && part.texts.size() == part.kind->fields.size());
      file += CsvCell(set.name) + "," + std::string(part.kind->name);
      for (const std::string_view symbol : symbols) {
        file += ',';
        const std::optional<std::size_t> field = FieldIndex(*part.kind, symbol);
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
