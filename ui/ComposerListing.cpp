/*
 * Prints the parts through the core's composition into a sink that writes text, fibers and
 * material indices straight into one ComposedSection, then adds what the composition's result
 * holds: references, outlines, properties, warnings and failure. The sink relies on BeginPart
 * coming before a part's fibers, which take the material and solidity set there. A failure in
 * mid-print comes back in the result with its cause, which the helpers rethrow to tell a
 * cancellation or a bad polygon point from the rest.
 */
#include "ui/ComposerListing.h"

#include <algorithm>
#include <utility>

#include "composition/Composition.h"
#include "core/PolygonText.h"
#include "core/PrintErrors.h"
#include "ui/MemoListing.h"

namespace tessaline::ui {
namespace {

// Fibers between two looks at the window; a power of two.
constexpr std::size_t PaceEvery = 256;

// Names are only appended, so an index handed out earlier stays right. With materials {"steel"},
// "concrete" is appended and gives 1, and a later "steel" gives 0. The empty name of a kind
// without a material field takes a place like any other.
std::uint32_t MaterialIndex(std::vector<std::string>& materials, const std::string& name) {
  const auto found = std::find(materials.begin(), materials.end(), name);
  if (found != materials.end()) return static_cast<std::uint32_t>(found - materials.begin());
  materials.push_back(name);
  return static_cast<std::uint32_t>(materials.size() - 1);
}

// The listing of all the parts in one text and their fibers for the picture, with each fiber's material.
class ComposedListing : public CompositionSink {
 public:
  // Without `text` only the fibers are kept.
  ComposedListing(ComposedSection& section, std::int64_t maxFibers, bool text, ComposerPacing* pacing)
      : section_(section), maxFibers_(maxFibers), text_(text), pacing_(pacing) {}

  void BeginPart(std::size_t, const Part& part) override {
    const std::optional<std::size_t> material = FieldIndex(*part.kind, "material");
    material_ = MaterialIndex(section_.materials, material ? part.texts[*material] : std::string());
    solid_ = part.kind->outline != nullptr;
    lastNumber_.reset();
  }
  std::optional<std::int32_t> LastNumber() const override { return lastNumber_; }
  std::uint32_t Material() const { return material_; }

  void Clear() override {}
  void AppendLine(std::string_view line) override {
    if (!text_) return;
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
    // The count runs on over the parts: after a part of 200 fibers, the first look comes at the
    // 56th fiber of the next. The fiber and its lines are in the section before the look, so an
    // exception thrown by it leaves text and fibers in step.
    if (pacing_ != nullptr && section_.fibers.size() % PaceEvery == 0) {
      pacing_->Fibers(static_cast<std::int64_t>(section_.fibers.size()), expected_);
    }
  }
  void ExpectFibers(std::int64_t count) override {
    const std::int64_t total = static_cast<std::int64_t>(section_.fibers.size()) + count;
    // The limit itself is allowed. With 900 fibers held and a limit of 1000, a part announcing 100
    // passes and one announcing 101 throws, before the reserve and with the 900 untouched.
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
  std::uint32_t material_ = 0;
  bool solid_ = false;
  std::optional<std::int32_t> lastNumber_;
};

// The user's Cancel, which is no part's failure.
std::optional<std::string> Cancellation(const PartFailure& failure) {
  try {
    std::rethrow_exception(failure.Cause());
  } catch (const PrintCancelled& cancelled) {
    return ErrorDisplayText(cancelled.what());
  } catch (...) {
  }
  return std::nullopt;
}

// The failure with the field that did not read named as the part's form labels it, in both languages:
// "part 2 (disc), 环数 nr Ring Number: '8x' is not a valid integer value."
std::string FailureNamingTheField(std::span<const Part> parts, const PartFailure& failure) {
  const std::string message = failure.what();
  if (!failure.Field()) return message;
  const SectionField& field = parts[failure.Part()].kind->fields[*failure.Field()];
  std::string_view english = field.english;
  while (english.ends_with(' ')) english.remove_suffix(1);
  const std::string label = std::string(field.chinese) + " " + std::string(english);
  // This must be the very prefix the message begins with, since its length decides where the
  // message is cut: "part 2 (disc): " has 15 characters, of which 13 are kept before the label.
  const std::string prefix = PartPrefix(parts, failure.Part());
  if (prefix.empty()) return label + ": " + message;
  // "part 2 (disc): " -> "part 2 (disc), LABEL: "
  return prefix.substr(0, prefix.size() - 2) + ", " + label + ": " + message.substr(prefix.size());
}

// The text of the point a polygon's refusal names, in its part's field.
std::optional<FailedPointText> FailedPoint(std::span<const Part> parts, const PartFailure& failure) {
  if (!failure.Field()) return std::nullopt;
  try {
    std::rethrow_exception(failure.Cause());
  } catch (const RingPointError& error) {
    const std::string& text = parts[failure.Part()].texts[*failure.Field()];
    if (const auto place = PointPlace(text, error.Ring(), error.Point()))
      return FailedPointText{failure.Part(), *failure.Field(), place->first, place->second};
  } catch (...) {
  }
  return std::nullopt;
}

}  // namespace

std::string ShownText(const Part& part, std::size_t field) {
  if (field == StartFieldIndex(*part.kind) && !part.startGiven) return "";
  return part.texts[field];
}

void SetShownText(Part& part, std::size_t field, std::string text) {
  const std::size_t start = StartFieldIndex(*part.kind);
  if (field == start) {
    // The flag is taken before the default replaces an empty text, or the start would count as
    // given. An empty text thus stores the default with startGiven false, and ShownText turns that
    // back into an empty one.
    part.startGiven = !text.empty();
    if (text.empty()) text = std::string(part.kind->fields[start].defaultText);
  }
  part.texts[field] = std::move(text);
}

SectionSet SectionSetOf(std::span<const Part> parts, std::string name) {
  SectionSet set{std::move(name), {}, 0, std::nullopt};
  for (const Part& part : parts) {
    set.parts.push_back(part);
    set.parts.back().row = 0;
  }
  return set;
}

ComposedSection ComposeParts(std::span<const Part> parts, std::string_view decimalSymbol,
                             std::int64_t maxFibers, ComposerOutput output, ComposerPacing* pacing) {
  ComposedSection section;
  // Optional, so that only the construction stands in the try while the composition lives on for
  // Print and PropertiesBlocks.
  std::optional<Composition> composition;
  try {
    composition.emplace(parts, CompositionOptions{decimalSymbol, FieldNaming::Label, true, true, true});
  } catch (const PartNameError& error) {
    section.failure = error.what();
    return section;
  }
  ComposedListing listing(section, maxFibers, output == ComposerOutput::ListingAndFibers, pacing);
  CompositionResult result = composition->Print(listing);
  for (std::size_t i = 0; i < result.parts.size(); ++i) {
    PrintedPart& printed = result.parts[i];
    section.references.push_back(printed.reference);
    const std::optional<std::size_t> material = FieldIndex(*parts[i].kind, "material");
    const std::uint32_t materialIndex =
        MaterialIndex(section.materials, material ? parts[i].texts[*material] : std::string());
    // The outline is copied but the cells are moved out, so PropertiesBlocks below can still read
    // the outlines from the result but must not count on its cells.
    if (printed.outline)
      section.outlines.push_back({*printed.outline, materialIndex, std::move(printed.cells)});
  }
  section.properties = composition->PropertiesBlocks(result);
  section.warnings = result.warnings;
  if (result.failure) {
    const std::optional<std::string> cancelled = Cancellation(*result.failure);
    section.failure = cancelled ? *cancelled : FailureNamingTheField(parts, *result.failure);
    section.cancelled = cancelled.has_value();
    section.failedPoint = FailedPoint(parts, *result.failure);
  }
  return section;
}

}  // namespace tessaline::ui
