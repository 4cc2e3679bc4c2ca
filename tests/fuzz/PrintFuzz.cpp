// Fuzzed field texts through a whole Print of every section kind, into a line listing and a recording
// surface. Only the three failures of a Print may end it; a conversion failure names the first field
// that does not read; whatever the ending, the listing is a prefix of a well-formed listing and the
// marks follow its fibers; the Print for the listing alone ends the same way with the same lines, and
// so does that Print spread over threads in small blocks.
//
// Input: a kind's name on the first line ("pipe", or "pipe," to read reals with ","), then one field
// text a line in the kind's reading order; fields without a line keep the window's defaults.

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Extended.h"
#include "core/NumberText.h"
#include "core/OutlineCells.h"
#include "core/PolygonText.h"
#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "core/RebarListing.h"
#include "diagram/CheckDiagram.h"
#include "diagram/RecordingDiagram.h"
#include "sections/BlockSpreader.h"
#include "sections/PrintFrame.h"
#include "sections/Sections.h"
#include "tests/LineBlocks.h"
#include "tests/fuzz/FuzzCheck.h"

namespace tessaline::fuzz {
namespace {

// Prints of more fibers are stopped before their header: the checks need no more, and runs stay fast.
constexpr std::int64_t MaxFibers = 256;
struct TooManyFibers {};

class CheckedListing : public LineListing {
 public:
  void ExpectFibers(std::int64_t count) override {
    told = count;
    if (count > MaxFibers) throw TooManyFibers{};
  }
  std::optional<std::int64_t> told;
};

using tessaline::testing::LineBlock;
using tessaline::testing::LineBlocks;

using Reader = FieldReader;

// How one field reads on its own: its value, or the failure it stops the Print with.
struct FieldReading {
  bool ok = true;
  std::string failure;  // "conversion" or "arithmetic"
  std::string message;
  double real = 0;
  std::int32_t integer = 0;
};

FieldReading ReadField(Reader reader, const std::string& text, std::string_view separator) {
  FieldReading reading;
  try {
    if (reader == Reader::Real) reading.real = Store(ReadReal(text, separator));
    if (reader == Reader::Integer) reading.integer = ReadInteger(text);
  } catch (const ConversionError& error) {
    reading = {false, "conversion", error.what()};
  } catch (const ArithmeticError& error) {
    reading = {false, "arithmetic", error.what()};
  }
  return reading;
}

struct Group {
  std::int64_t offset;
  std::int32_t count;
};

// The counts that shape a kind's groups, as read.
struct Counts {
  std::int32_t n = 0, n1 = 0, n2 = 0, n3 = 0, nr = 0, nt = 0, layers = 1;
};

// The fiber groups of a kind in the order they are written, from its counts: layer by layer, ring by
// ring, row by row; as many as hold the first `upTo` fibers. Also gives the whole count, held at the
// largest 64-bit count as the Print holds it.
std::vector<Group> GroupsOf(std::string_view kind, const Counts& c, std::int64_t upTo, std::int64_t& total) {
  std::vector<Group> one;
  std::int32_t layers = c.layers;
  if (kind == "point") {
    one = {{0, 1}};
    layers = 1;
  } else if (kind == "box") {
    one = {{0, c.n1}, {c.n1, c.n2}, {std::int64_t{c.n1} + c.n2, c.n1}, {2 * std::int64_t{c.n1} + c.n2, c.n2}};
  } else if (kind == "perimeter") {
    // Each side: its corner, then the bars up to the next corner.
    layers = 1;
    std::int64_t offset = 0;
    for (const std::int32_t onSide : {c.n1, c.n2, c.n1, c.n2}) {
      one.push_back({offset, 1});
      one.push_back({offset + 1, onSide - 2});
      offset += onSide - 1;
    }
  } else if (kind == "isection") {
    one = {{0, c.n1}, {c.n1, c.n2}, {std::int64_t{c.n1} + c.n2, c.n3}};
  } else if (kind == "disc" || kind == "rect") {
    // Rings or rows, each one group: as layers of one group.
    layers = kind == "disc" ? c.nr : c.n2;
    one = {{0, kind == "disc" ? c.nt : c.n1}};
  } else {
    one = {{0, c.n}};
  }
  std::int64_t perLayer = 0;
  for (const Group& group : one) perLayer += group.count > 0 ? group.count : 0;
  total = Layered(layers, perLayer);
  std::vector<Group> groups;
  for (std::int32_t j = 0; j < layers && (perLayer == 0 ? j == 0 : j * perLayer < upTo); ++j) {
    for (const Group& group : one) groups.push_back({j * perLayer + group.offset, group.count});
  }
  return groups;
}

// Drawing operations that are fiber marks: what is drawn once per fiber, less the outline's share.
std::int64_t MarksOf(std::string_view kind, const std::vector<DrawOp>& ops, bool annulus) {
  std::int64_t lines = 0, ellipses = 0;
  for (const DrawOp& op : ops) {
    lines += op.kind == DrawOp::Kind::LineTo ? 1 : 0;
    ellipses += op.kind == DrawOp::Kind::Ellipse ? 1 : 0;
  }
  if (kind == "circle" || kind == "row" || kind == "point" || kind == "rect" || kind == "arc" ||
      kind == "perimeter")
    return ellipses;
  if (kind == "disc") return ellipses - (annulus ? 2 : 1);  // the outline's circles
  if (kind == "box") return lines - 2;                      // the two joints
  if (kind == "plate") return lines - 4;                    // the outline's four sides
  return lines;
}

std::optional<Extended> TryRead(std::string_view text) {
  try {
    return ReadReal(text);
  } catch (const ConversionError&) {
    return std::nullopt;
  }
}

// A number text of the listing that reads back to itself through its own format.
bool IsOwnFixedText(std::string_view text) {
  const auto value = TryRead(text);
  // The text of a stored double may lie a little beyond the double range; storing it rounds back in.
  return value && std::isfinite(static_cast<double>(*value)) && FormatFixed(*value) == text;
}

bool IsOwnGeneralText(std::string_view text) {
  const auto value = TryRead(text);
  return value && FormatGeneral(*value) == text;
}

// Runs one Print into a listing that holds a line from before; gives how it ended and its message.
template <class Print>
std::pair<std::string, std::string> Run(const Print& print, CheckedListing& listing) {
  listing.AppendLine("left over from an earlier Print");
  try {
    print();
  } catch (const InputError& error) {
    return {"input", error.what()};
  } catch (const ConversionError& error) {
    return {"conversion", error.what()};
  } catch (const ArithmeticError& error) {
    return {"arithmetic", error.what()};
  } catch (const TooManyFibers&) {
    return {"too many", ""};
  }
  return {"", ""};
}

// The pipe's and the circle's fibers and marks by their plain formulas, with the library's Cos and Sin:
// whatever way the Print computes them, it must give these coordinates and pixels.
void CheckRing(std::string_view kind, double D, double t, std::int32_t n, ReferencePoint origin,
               const std::vector<std::string>& lines, const std::vector<DrawOp>& ops,
               const std::string& ending) {
  const bool pipe = kind == "pipe";
  const Extended radius = pipe ? Store((Extended(D) - t) / 2) : Store(Extended(D) / 2);
  const Extended step = Store(Divide(TwoPi, n));
  const int xc = 110, yc = 125;
  std::vector<const DrawOp*> marks;  // the pipe's move-to of each mark, the circle's dots
  for (const DrawOp& op : ops) {
    if (op.kind == (pipe ? DrawOp::Kind::MoveTo : DrawOp::Kind::Ellipse)) marks.push_back(&op);
  }
  const std::size_t written = (lines.size() - 2) / 2;
  for (std::size_t k = 0; k < written; ++k) {
    const std::string where = ending + ", fiber " + std::to_string(k);
    const auto i = static_cast<std::int32_t>(k);
    const Extended angle = pipe ? i * step + step / 2 : i * step;
    std::string expected;
    try {
      expected = FormatFixed(Store(Cos(angle) * radius + origin.coord1)) + "," +
                 FormatFixed(Store(Sin(angle) * radius + origin.coord2));
    } catch (const ArithmeticError& error) {
      Fail("a fiber written that its formula cannot store", where + ": " + error.what(), __FILE__, __LINE__);
    }
    const std::string& data = lines[3 + 2 * k];
    FUZZ_CHECK(data.ends_with("," + expected), where + ": " + Quote(data) + ", not " + expected);
    if (k >= marks.size()) continue;
    const DrawOp& mark = *marks[k];
    if (pipe) {
      const Extended phi = i * -step;
      FUZZ_CHECK(mark.a == rnd(xc + 100 * Cos(phi)) && mark.b == rnd(yc - 100 * Sin(phi)), where + ": mark");
      const DrawOp& to = (&mark)[1];
      FUZZ_CHECK(to.kind == DrawOp::Kind::LineTo && to.a == rnd(xc + 90 * Cos(phi)) &&
                     to.b == rnd(yc - 90 * Sin(phi)),
                 where + ": mark");
    } else {
      const Extended xd = 100 * Cos(i * -step) + xc, yd = yc - 100 * Sin(i * -step);
      FUZZ_CHECK(
          mark.a == rnd(xd + 2) && mark.b == rnd(yd + 2) && mark.c == rnd(xd - 2) && mark.d == rnd(yd - 2),
          where + ": dot");
    }
  }
}

// A polygon's or a rolled profile's fibers, one a covered cell of its outline, each its own area:
// numbered on from the start, as many as told, one mark each, their areas adding up to the outline's
// exact area.
void CheckOutlineCells(const Outline& outline, std::int32_t start, const std::string& keywordStart,
                       const std::optional<std::int64_t>& told, const std::vector<std::string>& lines,
                       const std::vector<DrawOp>& ops, const std::string& failure,
                       const std::string& ending) {
  FUZZ_CHECK(told.has_value(), ending + ": no count told");
  if (failure == "too many") {
    FUZZ_CHECK(lines.empty(), ending);
    return;
  }
  FUZZ_CHECK(lines.size() >= 2 && lines[0] == HeaderLine1 && lines[1] == HeaderLine2, ending + ": header");
  const std::int64_t written = static_cast<std::int64_t>(lines.size() - 2) / 2;
  FUZZ_CHECK(written <= *told && (!failure.empty() || written == *told), ending + ": fibers against told");
  Extended sum = 0;
  for (std::int64_t k = 0; k < written; ++k) {
    FUZZ_CHECK(lines[2 + 2 * k] == keywordStart + FormatFiberNumber(FiberNumber(start, k)),
               ending + ", fiber " + std::to_string(k));
    const std::string& data = lines[3 + 2 * k];
    const std::size_t comma = data.find(',');
    FUZZ_CHECK(comma != std::string::npos, ending + ", fiber " + std::to_string(k));
    sum += ReadReal(data.substr(comma + 1, data.find(',', comma + 1) - comma - 1));
  }
  std::int64_t marks = 0;
  for (const DrawOp& op : ops) marks += op.kind == DrawOp::Kind::Ellipse ? 1 : 0;
  if (!failure.empty()) return;
  FUZZ_CHECK(marks == written, ending + ": " + std::to_string(marks) + " marks");
  const std::optional<CentralMoments> exact = OutlineMoments(outline).Central();
  if (exact && exact->area > 1e-3L && exact->area < 1e12L) {
    FUZZ_CHECK(std::fabs(sum - exact->area) <= written * 5e-7L + 1e-12L * exact->area,
               ending + ": fibers of area " + FormatFixed(sum) + " for " + FormatFixed(exact->area));
  }
}

void CheckPrint(const SectionKind& kind, const std::vector<std::string>& texts, std::string_view separator) {
  const std::string context = std::string(kind.name) + " " + Quote(separator);

  // The fields one by one, as the Print reads them, and the first that stops it.
  std::vector<FieldReading> readings;
  std::optional<std::size_t> firstBad;
  Counts counts;
  std::int32_t start = 0;
  std::string element, material;
  double area = 0, D = 0, t = 0, Di = 0, coord1 = 0, coord2 = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string_view symbol = kind.fields[i].symbol;
    const FieldReading reading = ReadField(kind.fields[i].reader, texts[i], separator);
    if (!reading.ok && !firstBad) firstBad = i;
    if (symbol == "n") counts.n = reading.integer;
    if (symbol == "n1") counts.n1 = reading.integer;
    if (symbol == "n2") counts.n2 = reading.integer;
    if (symbol == "n3") counts.n3 = reading.integer;
    if (symbol == "nr") counts.nr = reading.integer;
    if (symbol == "nt") counts.nt = reading.integer;
    if (symbol == "layers") counts.layers = reading.integer;
    if (symbol == "D") D = reading.real;
    if (symbol == "t") t = reading.real;
    if (symbol == "Di") Di = reading.real;
    if (symbol == "coord1") coord1 = reading.real;
    if (symbol == "coord2") coord2 = reading.real;
    if (symbol == "start") start = reading.integer;
    if (symbol == "A") area = reading.real;
    if (symbol == "element") element = ReadName(texts[i]);
    if (symbol == "material") material = ReadName(texts[i]);
    readings.push_back(reading);
  }

  CheckedListing listing;
  RecordingDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  const auto [failure, message] = Run([&] { RunPrint(kind, texts, listing, diagram, separator); }, listing);
  // The Print for the listing alone ends exactly as the Print with a diagram.
  CheckedListing alone;
  const auto [aloneFailure, aloneMessage] = Run([&] { RunPrint(kind, texts, alone, separator); }, alone);
  FUZZ_CHECK(aloneFailure == failure && aloneMessage == message && alone.lines() == listing.lines(),
             context + " without a diagram ended " + aloneFailure + " " + Quote(aloneMessage) + " after " +
                 std::to_string(alone.lines().size()) + " lines, with one " + failure + " " + Quote(message) +
                 " after " + std::to_string(listing.lines().size()));
  // Spread over threads in blocks of a few fibers, it ends the same way again.
  CheckedListing spread;
  LineBlocks blocks(spread);
  BlockSpreader spreader(blocks, {.threads = 3, .blockFibers = 5, .leastFibers = 0});
  const auto [spreadFailure, spreadMessage] =
      Run([&] { RunPrint(kind, texts, spread, separator, &spreader); }, spread);
  FUZZ_CHECK(spreadFailure == failure && spreadMessage == message && spread.lines() == listing.lines(),
             context + " spread over threads ended " + spreadFailure + " " + Quote(spreadMessage) +
                 " after " + std::to_string(spread.lines().size()) + " lines, in one loop " + failure + " " +
                 Quote(message) + " after " + std::to_string(listing.lines().size()));
  const std::vector<std::string>& lines = listing.lines();
  const std::vector<DrawOp>& ops = diagram.ops();
  const std::string ending =
      context + " ended " + (failure.empty() ? "well" : failure + " " + Quote(message));

  // Every field is read before anything is written, so a field that does not read ends every Print.
  if (firstBad) {
    FUZZ_CHECK(!failure.empty() && failure != "too many", ending);
    if (failure == "conversion") {
      FUZZ_CHECK(readings[*firstBad].failure == "conversion" && message == readings[*firstBad].message,
                 ending + ", first bad field " + std::string(kind.fields[*firstBad].symbol));
    }
  }
  if (failure == "conversion" || failure == "input") {
    FUZZ_CHECK(lines.empty(), ending + " with lines written");
    FUZZ_CHECK(ops.size() == 1 && ops[0].kind == DrawOp::Kind::Erase, ending + " with a drawing");
  }
  if (failure == "arithmetic") {
    FUZZ_CHECK(message == "Floating point division by zero" ||
                   message == "Invalid floating point operation" || message == "Floating point overflow",
               ending);
  }

  FUZZ_CHECK(!ops.empty() && ops[0].kind == DrawOp::Kind::Erase,
             ending + ": the diagram is not erased first");
  for (std::size_t i = 1; i < ops.size(); ++i) {
    FUZZ_CHECK(ops[i].kind != DrawOp::Kind::Erase, ending + ": erased twice");
    if (ops[i].kind == DrawOp::Kind::PenColor) FUZZ_CHECK(ops[i].color == clBlue, ending);
    if (ops[i].kind == DrawOp::Kind::PenWidth) {
      FUZZ_CHECK(ops[i].a == 2 || ops[i].a == 5 || ops[i].a == 10,
                 ending + ": pen width " + std::to_string(ops[i].a));
    }
  }

  if (lines.empty() && failure != "too many") return;
  const std::string keywordStart = "*rebar,element=beam,material=" + material + ",name=rebar-";
  if (kind.name == "polygon") {
    const OutlineRing outer = ReadOuterRing(texts[0], separator);
    Outline outline{{outer}};
    for (OutlineRing& hole : ReadHoles(texts[1], outer, separator)) outline.rings.push_back(hole);
    CheckOutlineCells(outline, start, keywordStart, listing.told, lines, ops, failure, ending);
    return;
  }
  if (kind.name == "ibeam" || kind.name == "rhs" || kind.name == "angle" || kind.name == "channel") {
    const Outline outline = kind.outline(FieldsBySymbol(kind, texts, separator));
    CheckOutlineCells(outline, start, keywordStart, listing.told, lines, ops, failure, ending);
    return;
  }
  if (kind.name == "bars") {
    // One bar a listed point, numbered on, its own area or A's, at the point moved by the reference
    // point, one dot each.
    const std::vector<ListedPoint> points = ReadPointList(texts[0], "points", separator);
    FUZZ_CHECK(listing.told == static_cast<std::int64_t>(points.size()), ending + ": told");
    const std::int64_t written = static_cast<std::int64_t>(lines.size() - 2) / 2;
    FUZZ_CHECK(lines.size() >= 2 && lines[0] == HeaderLine1 && written <= listing.told, ending + ": header");
    if (failure.empty()) FUZZ_CHECK(written == listing.told, ending + ": fewer bars than points");
    for (std::int64_t k = 0; k < written; ++k) {
      const ListedPoint& point = points[static_cast<std::size_t>(k)];
      const Fiber bar{FiberNumber(start, k), RoundArea(Store(point.third ? *point.third : area)),
                      Store(point.x1 + coord1), Store(point.x2 + coord2)};
      const auto [keyword, data] = FiberLines(bar, {element, material, start});
      FUZZ_CHECK(lines[2 + 2 * k] == keyword && lines[3 + 2 * k] == data,
                 ending + ", bar " + std::to_string(k));
    }
    const std::int64_t dots = MarksOf("point", ops, false);
    FUZZ_CHECK(failure.empty() ? dots == written : dots <= written,
               ending + ": " + std::to_string(dots) + " dots");
    return;
  }
  // Past the fields: the header, the counts told and the fibers written must all match the groups.
  FUZZ_CHECK(!firstBad, ending + " after a field that does not read");
  // A count of layers, rings, sectors or cells below 1 is refused before anything is written.
  FUZZ_CHECK(counts.layers >= 1 && (kind.name != "disc" || (counts.nr >= 1 && counts.nt >= 1)) &&
                 (kind.name != "rect" || (counts.n1 >= 1 && counts.n2 >= 1)) &&
                 (kind.name != "perimeter" || (counts.n1 >= 2 && counts.n2 >= 2)),
             ending + " with a count below 1");
  std::int64_t total = 0;
  const std::vector<Group> groups =
      GroupsOf(kind.name, counts, static_cast<std::int64_t>(lines.size() / 2) + 1, total);
  FUZZ_CHECK(listing.told == total, ending + ": told " + std::to_string(listing.told.value_or(-1)) +
                                        " fibers of " + std::to_string(total));
  if (failure == "too many") {
    FUZZ_CHECK(lines.empty(), ending);
    return;
  }
  FUZZ_CHECK(lines.size() >= 2 && lines[0] == HeaderLine1 && lines[1] == HeaderLine2, ending + ": header");
  FUZZ_CHECK(lines.size() % 2 == 0, ending + ": a fiber with one line");
  const std::int64_t written = static_cast<std::int64_t>(lines.size() - 2) / 2;
  FUZZ_CHECK(written <= total, ending + ": more fibers than its counts");
  if (failure.empty()) FUZZ_CHECK(written == total, ending + ": fewer fibers than its counts");

  const std::string dataStart = element + ",";
  std::int64_t k = 0;
  for (const Group& group : groups) {
    std::string groupArea;
    for (std::int32_t i = 0; i < group.count && k < written; ++i, ++k) {
      const std::string where = ending + ", fiber " + std::to_string(k);
      const std::string& keyword = lines[2 + 2 * k];
      const std::string& data = lines[3 + 2 * k];
      FUZZ_CHECK(keyword == keywordStart + FormatFiberNumber(FiberNumber(start, group.offset + i)),
                 where + ": " + Quote(keyword));
      FUZZ_CHECK(data.starts_with(dataStart), where + ": " + Quote(data));
      const std::string_view numbers = std::string_view(data).substr(dataStart.size());
      const std::size_t comma1 = numbers.find(','), comma2 = numbers.find(',', comma1 + 1);
      FUZZ_CHECK(comma1 != std::string_view::npos && comma2 != std::string_view::npos &&
                     numbers.find(',', comma2 + 1) == std::string_view::npos,
                 where + ": " + Quote(data));
      const std::string_view areaText = numbers.substr(0, comma1);
      FUZZ_CHECK(IsOwnGeneralText(areaText), where + ": area " + Quote(areaText));
      FUZZ_CHECK(IsOwnFixedText(numbers.substr(comma1 + 1, comma2 - comma1 - 1)), where + ": " + Quote(data));
      FUZZ_CHECK(IsOwnFixedText(numbers.substr(comma2 + 1)), where + ": " + Quote(data));
      if (i == 0) groupArea = areaText;
      FUZZ_CHECK(areaText == groupArea, where + ": the area changes within a group");
      if (kind.name == "circle" || kind.name == "row" || kind.name == "point" || kind.name == "arc") {
        FUZZ_CHECK(areaText == FormatGeneral(RoundArea(area)), where + ": area " + Quote(areaText));
      }
    }
  }

  if ((kind.name == "pipe" && counts.layers == 1) || kind.name == "circle") {
    CheckRing(kind.name, D, t, counts.n, {coord1, coord2}, lines, ops, ending);
  }

  // Each fiber's mark follows its lines; a failure may come between the two.
  const std::int64_t marks = MarksOf(kind.name, ops, Di > 0);
  if (failure.empty())
    FUZZ_CHECK(marks == written, ending + ": " + std::to_string(marks) + " marks");
  else
    FUZZ_CHECK(marks <= written && marks >= written - 1, ending + ": " + std::to_string(marks) + " marks");
}

}  // namespace
}  // namespace tessaline::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaline;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  // A line ends at "\n" or at the end of the input; nothing after the last "\n" is no line.
  const auto nextLine = [&input]() -> std::optional<std::string_view> {
    if (input.empty()) return std::nullopt;
    const std::size_t end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    return line;
  };

  std::string_view name = nextLine().value_or("");
  const bool comma = name.ends_with(',');
  if (comma) name.remove_suffix(1);
  const SectionKind* kind = FindSectionKind(name);
  if (kind == nullptr) {
    unsigned sum = 0;
    for (const char c : name) sum += static_cast<unsigned char>(c);
    kind = &SectionKinds()[sum % SectionKinds().size()];
  }
  std::vector<std::string> texts;
  for (const SectionField& field : kind->fields) texts.emplace_back(nextLine().value_or(field.defaultText));
  fuzz::CheckPrint(*kind, texts, comma ? "," : ".");
  return 0;
}
