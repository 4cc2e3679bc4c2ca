#include "properties/FiberMoments.h"

#include <algorithm>

namespace tessaline {

void FiberMoments::Clear() {
  moments_ = AreaMoments();
  count_ = 0;
  box_.reset();
  places_ = std::make_shared<std::vector<PlasticLump>>();
  if (inner_ != nullptr) inner_->Clear();
}

void FiberMoments::AppendLine(std::string_view line) {
  if (inner_ != nullptr) inner_->AppendLine(line);
}

void FiberMoments::AppendFiber(const Fiber& fiber, std::string_view keywordLine, std::string_view dataLine) {
  Count(fiber);
  if (inner_ != nullptr) inner_->AppendFiber(fiber, keywordLine, dataLine);
}

void FiberMoments::Count(const Fiber& fiber) {
  moments_.AddPoint(fiber.area, fiber.coord1, fiber.coord2);
  ++count_;
  places_->push_back({fiber.area, fiber.coord1, fiber.coord2});
  if (!box_) {
    box_ = OutlineBox{fiber.coord1, fiber.coord2, fiber.coord1, fiber.coord2};
  } else {
    box_->min1 = std::min<Extended>(box_->min1, fiber.coord1);
    box_->min2 = std::min<Extended>(box_->min2, fiber.coord2);
    box_->max1 = std::max<Extended>(box_->max1, fiber.coord1);
    box_->max2 = std::max<Extended>(box_->max2, fiber.coord2);
  }
}

void FiberMoments::ExpectFibers(std::int64_t count) {
  // Room for the places at once, rather than doubling as they come; a count beyond reason is left to
  // grow, and to be refused by the listing.
  if (count > 0 && count <= (std::int64_t{1} << 26))
    places_->reserve(places_->size() + static_cast<std::size_t>(count));
  if (inner_ != nullptr) inner_->ExpectFibers(count);
}

}  // namespace tessaline
