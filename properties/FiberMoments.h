#pragma once
// A listing sink that sums the fibers of a Print into their area moments on their way to the listing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/AreaMoments.h"
#include "core/Outline.h"
#include "core/RebarListing.h"
#include "properties/PlasticModuli.h"

namespace tessaline {

// A listing that sums the fibers it is given and passes every call on to `inner`, when there is one:
// wrap a tab's output, or the CLI's stream, in it for one Print. Clear() starts the sums again.
// After the default pipe's Print: FiberCount() -> 20, Moments().Area() -> 5969.02604.
class FiberMoments : public RebarListing {
 public:
  explicit FiberMoments(RebarListing* inner = nullptr) : inner_(inner) {}
  void Clear() override;
  void AppendLine(std::string_view line) override;
  void AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) override;
  // Sums a fiber that reaches the inner listing by another way, as AppendFiber would have summed it.
  void Count(const Fiber& fiber);
  void ExpectFibers(std::int64_t count) override;

  const AreaMoments& Moments() const { return moments_; }
  std::int64_t FiberCount() const { return count_; }
  // The smallest box along coordinates 1 and 2 that holds every fiber's place; nullopt without fibers.
  const std::optional<OutlineBox>& Box() const { return box_; }
  // Every fiber's area and place, in the order summed, for the plastic moduli.
  const std::shared_ptr<std::vector<PlasticLump>>& Places() const { return places_; }

 private:
  RebarListing* inner_;
  AreaMoments moments_;
  std::int64_t count_ = 0;
  std::optional<OutlineBox> box_;
  std::shared_ptr<std::vector<PlasticLump>> places_ = std::make_shared<std::vector<PlasticLump>>();
};

}  // namespace tessaline
