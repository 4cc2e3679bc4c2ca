#include "composition/Composition.h"

#include <cmath>
#include <functional>

#include "composition/PanelDiagram.h"
#include "core/ListingCheck.h"
#include "core/NumberText.h"
#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "properties/FiberMoments.h"
#include "sections/BlockSpreader.h"
#include "sections/PrintFrame.h"

namespace tessaline {
namespace {

// The sink as the parts' Prints see it: each Print appends its own header, and only the first part's
// reaches the sink.
class PartsListing : public RebarListing {
 public:
  explicit PartsListing(RebarListing& sink) : sink_(sink) {}
  void BeginPart(std::size_t index) { index_ = index; }

  void Clear() override {}
  void AppendLine(std::string_view line) override {
    if (index_ == 0) sink_.AppendLine(line);
  }
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override {
    sink_.AppendFiber(fiber, keywordLine, dataLine);
  }
  void ExpectFibers(std::int64_t count) override { sink_.ExpectFibers(count); }

 private:
  RebarListing& sink_;
  std::size_t index_ = 0;
};

// The fibers that reach a listing, summed by area, and the count the Print announced; the fibers a
// spreader hands to the sink by another way pass it by.
class AreaWatch : public RebarListing {
 public:
  explicit AreaWatch(RebarListing* inner) : inner_(inner) {}
  void Clear() override {
    area_ = 0;
    if (inner_ != nullptr) inner_->Clear();
  }
  void AppendLine(std::string_view line) override {
    if (inner_ != nullptr) inner_->AppendLine(line);
  }
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override {
    area_ += fiber.area;
    if (inner_ != nullptr) inner_->AppendFiber(fiber, keywordLine, dataLine);
  }
  void ExpectFibers(std::int64_t count) override {
    expected_ = count;
    if (inner_ != nullptr) inner_->ExpectFibers(count);
  }
  Extended Area() const { return area_; }
  std::int64_t Expected() const { return expected_; }

 private:
  RebarListing* inner_;
  Extended area_ = 0;
  std::int64_t expected_ = 0;
};

// The listing writes each fiber's area to six decimals, which moves it by up to half a unit of the last.
constexpr Extended MostAreaRounding = 5e-7L;
// A change of the part's area, in per cent, beyond which the rounding is worth a warning.
constexpr Extended NotedAreaChange = 0.01L;

// The warning for a part whose fibers' listed areas add up to more than NotedAreaChange away from its
// exact area: small lengths (metres) make small fibers, which the six decimals round away. `listed`
// gives the listed areas' sum, asked for only where the rounding could reach so far.
std::optional<std::string> AreaRoundingWarning(const SectionKind& kind, const FieldsBySymbol& read,
                                               std::int64_t fibers, const std::function<Extended()>& listed) {
  if (fibers <= 0) return std::nullopt;
  const Extended exact = ExactSection(kind, read).Area();
  if (!(exact > 0) || fibers * MostAreaRounding <= exact * NotedAreaChange / 100) return std::nullopt;
  const Extended change = (listed() - exact) / exact * 100;
  if (!(std::fabs(change) > NotedAreaChange)) return std::nullopt;
  return "the fiber areas, rounded to six decimals in the listing, change the area by " +
         FormatFixed(change) + " %: type lengths in millimetres, or use fewer fibers";
}

std::string FailureText(const std::exception_ptr& cause) {
  try {
    std::rethrow_exception(cause);
  } catch (const InputError& error) {
    return error.what();
  } catch (const PrintError& error) {
    return ErrorDisplayText(error.what());
  }
}

}  // namespace

std::string PartPrefix(std::span<const Part> parts, std::size_t index) {
  if (parts.size() < 2) return "";
  return "part " + std::to_string(index + 1) + " (" + std::string(parts[index].kind->name) + "): ";
}

FiberSpreader* CompositionSink::Spreader(FiberMoments*, ListingCheck&) {
  return nullptr;
}

Composition::Composition(std::span<const Part> parts, const CompositionOptions& options)
    : parts_(parts), options_(options) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    try {
      for (std::string& warning : CheckNameFields(*parts[i].kind, parts[i].texts, options.naming)) {
        nameWarnings_.push_back(PartPrefix(parts, i) + warning);
      }
    } catch (const NameError& error) {
      throw PartNameError(PartPrefix(parts, i) + error.what(), i);
    }
  }
  if (!options.rebarListing) nameWarnings_.clear();
}

CompositionResult Composition::Print(CompositionSink& sink, CheckDiagram* surface) const {
  CompositionResult result;
  PartsListing parts(sink);
  ListingCheck checked(parts);
  int left = 0;
  std::int32_t next = 1;  // the number after the last fiber of the part before
  std::vector<std::string> roundingWarnings;

  for (std::size_t i = 0; i < parts_.size(); ++i) {
    const Part& part = parts_[i];
    const SectionKind& kind = *part.kind;
    std::vector<std::string> texts = part.texts;
    const std::size_t start = StartFieldIndex(kind);
    texts[start] = StartText(part, i, next);

    sink.BeginPart(i, part);
    parts.BeginPart(i);
    FiberMoments moments(&checked);
    AreaWatch watch(options_.properties ? static_cast<RebarListing*>(&moments) : &checked);
    RebarListing& listing = watch;
    NullDiagram unseen(kind.diagramWidth, kind.diagramHeight);
    std::optional<PanelDiagram> panel;
    if (surface != nullptr) panel.emplace(*surface, left, kind.diagramWidth, kind.diagramHeight);
    PrintFrame print(kind.fields, texts, listing, panel ? static_cast<CheckDiagram&>(*panel) : unseen,
                     options_.decimalSeparator, panel.has_value());
    if (!panel) print.SpreadFibers(sink.Spreader(options_.properties ? &moments : nullptr, checked));
    try {
      try {
        kind.generator(print);
      } catch (...) {
        print.FinishFibers();  // the spread fibers before the failure first; a failure among them first
        throw;
      }
      print.FinishFibers();
    } catch (const PrintError&) {
      const std::exception_ptr cause = std::current_exception();
      result.failure.emplace(PartPrefix(parts_, i) + FailureText(cause), i, print.FailedField(), cause);
      return result;
    }
    left += kind.diagramWidth;
    // A part that wrote no fiber leaves the next one its own first number.
    next = sink.LastNumber() ? FiberNumber(*sink.LastNumber(), 1) : ReadInteger(texts[start]);
    const FieldsBySymbol read(kind, texts, options_.decimalSeparator);
    const auto listed = [&] {
      if (options_.properties) return moments.Moments().Area();
      // The long groups went to the sink by the spreader, each of one area: the frame summed them.
      return watch.Area() + print.SpreadArea();
    };
    if (std::optional<std::string> warning = AreaRoundingWarning(kind, read, watch.Expected(), listed))
      roundingWarnings.push_back(PartPrefix(parts_, i) + *warning);
    if (options_.properties) {
      PrintedPart printed{PartProperties(kind, read, moments),
                          {Store(read.Real("coord1")), Store(read.Real("coord2"))},
                          std::nullopt,
                          {}};
      if (kind.outline != nullptr) printed.outline = kind.outline(read);
      if (options_.cellLines && kind.cells != nullptr) printed.cells = kind.cells(read);
      result.whole.Add(printed.properties);
      result.parts.push_back(std::move(printed));
    }
    ++result.printed;
  }
  if (options_.rebarListing) {
    result.warnings = nameWarnings_;
    for (std::string& warning : checked.Warnings()) result.warnings.push_back(std::move(warning));
  }
  for (std::string& warning : roundingWarnings) result.warnings.push_back(std::move(warning));
  return result;
}

std::vector<PropertiesBlock> Composition::PropertiesBlocks(const CompositionResult& result) const {
  const bool several = parts_.size() > 1;
  std::vector<PropertiesBlock> blocks;
  for (std::size_t i = 0; i < result.parts.size(); ++i) {
    const std::string name(parts_[i].kind->name);
    blocks.push_back(
        {several ? "part " + std::to_string(i + 1) + ": " + name : name, result.parts[i].properties});
  }
  if (several && !result.failure) blocks.push_back({"whole", result.whole});
  return blocks;
}

}  // namespace tessaline
