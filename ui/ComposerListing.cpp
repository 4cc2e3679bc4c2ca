#include "ui/ComposerListing.h"

#include <algorithm>

#include "core/Extended.h"
#include "core/PrintErrors.h"
#include "core/Readers.h"
#include "properties/FiberMoments.h"
#include "properties/SectionProperties.h"
#include "ui/MemoListing.h"

namespace tessaline::ui {
namespace {

// Fibers between two looks at the window; a power of two.
constexpr std::size_t PaceEvery = 256;

// Every kind has a start field (SectionsTest) and a material field.
std::size_t StartField(const SectionKind& kind) {
  return *FieldIndex(kind, "start");
}

// The listing of all the parts in one text and their fibers for the picture; only the first part's header
// is kept, as tessaline-cli keeps it.
class ComposedListing : public RebarListing {
 public:
  // Without `text` only the fibers are kept.
  ComposedListing(ComposedSection& section, std::int64_t maxFibers, bool text, ComposerPacing* pacing)
      : section_(section), maxFibers_(maxFibers), text_(text), pacing_(pacing) {}

  void BeginPart(std::uint32_t material, bool solid) {
    ++part_;
    material_ = material;
    solid_ = solid;
    lastNumber_.reset();
  }
  std::optional<std::int32_t> LastNumber() const { return lastNumber_; }

  void Clear() override {}
  void AppendLine(std::string_view line) override {
    if (!text_ || part_ > 1) return;
    section_.listing += line;
    section_.listing += '\n';
  }
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override {
    lastNumber_ = fiber.number;
    if (text_) {
      section_.listing += keywordLine;
      section_.listing += '\n';
      section_.listing += dataLine;
      section_.listing += '\n';
    }
    section_.fibers.push_back({fiber, material_, solid_});
    if (pacing_ != nullptr && section_.fibers.size() % PaceEvery == 0) {
      pacing_->Fibers(static_cast<std::int64_t>(section_.fibers.size()), expected_);
    }
  }
  void ExpectFibers(std::int64_t count) override {
    const std::int64_t total = static_cast<std::int64_t>(section_.fibers.size()) + count;
    if (total > maxFibers_) throw TooManyFibers(total, maxFibers_);
    section_.fibers.reserve(static_cast<std::size_t>(total));
    expected_ = total;
  }

 private:
  ComposedSection& section_;
  std::int64_t maxFibers_;
  bool text_;
  ComposerPacing* pacing_;
  std::int64_t expected_ = 0;
  int part_ = 0;
  std::uint32_t material_ = 0;
  bool solid_ = false;
  std::optional<std::int32_t> lastNumber_;
};

std::uint32_t MaterialIndex(std::vector<std::string>& materials, const std::string& name) {
  const auto found = std::find(materials.begin(), materials.end(), name);
  if (found != materials.end()) return static_cast<std::uint32_t>(found - materials.begin());
  materials.push_back(name);
  return static_cast<std::uint32_t>(materials.size() - 1);
}

// "part 2 (circle): " when there are several parts, "" for one, as tessaline-cli names them.
std::string PartPrefix(std::span<const ComposerPart> parts, std::size_t index) {
  if (parts.size() < 2) return "";
  return "part " + std::to_string(index + 1) + " (" + std::string(parts[index].kind->name) + "): ";
}

// The start text a part prints with, given the number after the last fiber of the part before it.
std::string StartText(const ComposerPart& part, std::size_t index, std::int32_t next) {
  const std::size_t start = StartField(*part.kind);
  const std::string& text = part.texts[start];
  if (!text.empty()) return text;
  if (index == 0) return std::string(part.kind->fields[start].defaultText);
  return std::to_string(next);
}

}  // namespace

ComposerPart NewComposerPart(const SectionKind& kind) {
  ComposerPart part{&kind, DefaultTexts(kind)};
  part.texts[StartField(kind)].clear();
  return part;
}

ComposerPart ComposerPartFromFile(const SectionPart& part) {
  ComposerPart composed{part.kind, part.texts, part.matTag};
  if (!part.startGiven) composed.texts[StartField(*part.kind)].clear();
  return composed;
}

SectionSet SectionSetOf(std::span<const ComposerPart> parts, std::string name) {
  SectionSet set{std::move(name), {}, 0, std::nullopt};
  for (const ComposerPart& part : parts) {
    const std::size_t start = StartField(*part.kind);
    SectionPart filed{part.kind, part.texts, !part.texts[start].empty(), part.matTag, 0};
    if (!filed.startGiven) filed.texts[start] = std::string(part.kind->fields[start].defaultText);
    set.parts.push_back(std::move(filed));
  }
  return set;
}

ComposedSection ComposeParts(std::span<const ComposerPart> parts, std::string_view decimalSymbol,
                             std::int64_t maxFibers, ComposerOutput output, ComposerPacing* pacing) {
  ComposedSection section;
  ComposedListing listing(section, maxFibers, output == ComposerOutput::ListingAndFibers, pacing);
  std::int32_t next = 1;
  SectionProperties whole;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const SectionKind& kind = *parts[i].kind;
    std::vector<std::string> texts = parts[i].texts;
    const std::size_t start = StartField(kind);
    texts[start] = StartText(parts[i], i, next);
    const std::optional<std::size_t> material = FieldIndex(kind, "material");
    const std::uint32_t materialIndex =
        MaterialIndex(section.materials, material ? texts[*material] : std::string());
    listing.BeginPart(materialIndex, kind.outline != nullptr);
    try {
      FiberMoments moments(&listing);
      RunPrint(kind, texts, moments, decimalSymbol);
      // A part that wrote no fiber leaves the next one its own first number.
      next = listing.LastNumber() ? FiberNumber(*listing.LastNumber(), 1) : ReadInteger(texts[start]);
      const SectionProperties part{moments.Moments(), ExactMoments(kind, texts, decimalSymbol),
                                   moments.FiberCount()};
      section.properties.push_back({parts.size() > 1
                                        ? "part " + std::to_string(i + 1) + ": " + std::string(kind.name)
                                        : std::string(kind.name),
                                    part});
      whole.Add(part);
      const FieldsBySymbol read(kind, texts, decimalSymbol);
      section.references.push_back({Store(read.Real("coord1")), Store(read.Real("coord2"))});
      if (kind.outline != nullptr) section.outlines.push_back({kind.outline(read), materialIndex});
    } catch (const PrintCancelled& cancelled) {
      // The user's, not the part's.
      section.failure = ErrorDisplayText(cancelled.what());
      section.cancelled = true;
      return section;
    } catch (const InputError& error) {
      section.failure = PartPrefix(parts, i) + error.what();
      return section;
    } catch (const PrintError& error) {
      section.failure = PartPrefix(parts, i) + ErrorDisplayText(error.what());
      return section;
    }
  }
  if (parts.size() > 1) section.properties.push_back({"whole", whole});
  return section;
}

}  // namespace tessaline::ui
