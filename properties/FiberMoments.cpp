#include "properties/FiberMoments.h"

namespace tessaline {

void FiberMoments::Clear() {
  moments_ = AreaMoments();
  count_ = 0;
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
}

void FiberMoments::ExpectFibers(std::int64_t count) {
  if (inner_ != nullptr) inner_->ExpectFibers(count);
}

}  // namespace tessaline
