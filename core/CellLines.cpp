/*
 * Builds families of mesh lines from a first line, a step and a count, and reads single lines and
 * gaps back from them. OutlineGridLines takes an outline's bounds in its own axes and gives
 * ParallelLadder two edges to repeat; ParallelLadder places them in the section. LadderLine and
 * Spacing need only the family itself.
 */
#include "core/CellLines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessaline {
namespace {

ReferencePoint Difference(const ReferencePoint& to, const ReferencePoint& from) {
  return {to.coord1 - from.coord1, to.coord2 - from.coord2};
}

// The part of `step` across the line of direction `along`, as a length.
double Across(const ReferencePoint& step, const ReferencePoint& along) {
  // The cross product over the line's length; `along` must have a length, which Spacing checks
  // first.
  return std::fabs(step.coord1 * along.coord2 - step.coord2 * along.coord1) /
         std::hypot(along.coord1, along.coord2);
}

}  // namespace

CellLadder ParallelLadder(const Outline& placement, OwnLine first, Wide step1, Wide step2,
                          std::int32_t count) {
  const ReferencePoint from = Placed(placement, first.from1, first.from2);
  const ReferencePoint to = Placed(placement, first.to1, first.to2);
  // The step turned as the outline is, without its move.
  const ReferencePoint step = Difference(Placed(placement, first.from1 + step1, first.from2 + step2), from);
  return {from, to, step, step, std::max(count, 0)};
}

CellLines OutlineGridLines(const Outline& outline, std::int32_t n1, std::int32_t n2) {
  const OutlineBox box = *OwnBounds(outline);
  const Wide min1 = box.min1, min2 = box.min2, max1 = box.max1, max2 = box.max2;
  CellLines lines;
  lines.ladders.push_back(ParallelLadder(outline, {min1, min2, min1, max2}, (max1 - min1) / n1, 0, n1 + 1));
  // Starts at the top, so the step is negative: a height of 500 in 2 cells steps by -250.
  lines.ladders.push_back(ParallelLadder(outline, {min1, max2, max1, max2}, 0, -(max2 - min2) / n2, n2 + 1));
  lines.clipToOutline = true;
  return lines;
}

std::pair<ReferencePoint, ReferencePoint> LadderLine(const CellLadder& ladder, std::int32_t i) {
  return {{ladder.from.coord1 + i * ladder.fromStep.coord1, ladder.from.coord2 + i * ladder.fromStep.coord2},
          {ladder.to.coord1 + i * ladder.toStep.coord1, ladder.to.coord2 + i * ladder.toStep.coord2}};
}

double Spacing(const CellLadder& ladder) {
  const ReferencePoint along = Difference(ladder.to, ladder.from);
  if (along.coord1 == 0 && along.coord2 == 0) return 0;
  // The two ends may step differently, so the smaller gap counts.
  return std::min(Across(ladder.fromStep, along), Across(ladder.toStep, along));
}

double Spacing(const CellRings& rings) {
  return std::fabs(rings.step);
}

double Spacing(const CellFan& fan) {
  // Arc length at the outer radius: 200 x 11.25 x pi / 180 = 39.3.
  return std::fabs(fan.outer) * std::fabs(fan.stepDegrees) * std::numbers::pi / 180;
}

}  // namespace tessaline
