/*
 * Fills the table that FastCosSin reads, through one namespace-scope object whose constructor
 * calls Cos and Sin at each point.
 */
#include "sections/TurnAngle.h"

namespace tessaline {
namespace {

struct Points {
  CosSin at[FastTrigPointCount];
  Points() {
    for (int i = 0; i < FastTrigPointCount; ++i) {
      const Extended x = static_cast<Extended>(i) / FastTrigSteps;
      at[i] = {Cos(x), Sin(x)};
    }
  }
};

const Points points;

}  // namespace

const CosSin (&FastTrigPoints)[FastTrigPointCount] = points.at;

}  // namespace tessaline
