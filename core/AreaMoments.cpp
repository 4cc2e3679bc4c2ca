/*
 * Sums areas and moments about a fixed pole and turns the sums into moments about the centroid.
 * AddPart and Add shift what they take to the pole this sum holds, and Central undoes that shift
 * for the total. The two free functions build single parts in the form AddPart takes.
 */
#include "core/AreaMoments.h"

namespace tessaline {

void AreaMoments::AddPart(const CentralMoments& part) {
  if (!hasPole_) {
    // The first part's centroid becomes the pole, so d1 and d2 are 0 for that part.
    hasPole_ = true;
    pole1_ = part.centroid1;
    pole2_ = part.centroid2;
  }
  const Extended d1 = part.centroid1 - pole1_, d2 = part.centroid2 - pole2_;
  area_ += part.area;
  first1_ += part.area * d1;
  first2_ += part.area * d2;
  second11_ += part.i11 + part.area * d2 * d2;
  second22_ += part.i22 + part.area * d1 * d1;
  second12_ += part.i12 + part.area * d1 * d2;
}

void AreaMoments::Add(const AreaMoments& other) {
  if (!other.hasPole_) return;
  if (!hasPole_) {
    *this = other;
    return;
  }
  const Extended d1 = other.pole1_ - pole1_, d2 = other.pole2_ - pole2_;
  area_ += other.area_;
  // Unlike a part, the other sum need not be centred on its pole, hence the terms in its first
  // moments.
  second11_ += other.second11_ + 2 * d2 * other.first2_ + other.area_ * d2 * d2;
  second22_ += other.second22_ + 2 * d1 * other.first1_ + other.area_ * d1 * d1;
  second12_ += other.second12_ + d1 * other.first2_ + d2 * other.first1_ + other.area_ * d1 * d2;
  first1_ += other.first1_ + other.area_ * d1;
  first2_ += other.first2_ + other.area_ * d2;
}

std::optional<CentralMoments> AreaMoments::Central() const {
  if (area_ == 0) return std::nullopt;
  // Areas of 2 at coordinate 1 = 1, then -1: pole 1, first1_ = -4, s1 = -1, centroid 0; second22_
  // = 8 becomes 8 - 4 = 4.
  const Extended s1 = first1_ / area_, s2 = first2_ / area_;
  return CentralMoments{area_,
                        pole1_ + s1,
                        pole2_ + s2,
                        second11_ - first2_ * s2,
                        second22_ - first1_ * s1,
                        second12_ - first1_ * s2};
}

CentralMoments RectangleMoments(Extended b, Extended h, Extended c1, Extended c2) {
  const Extended area = b * h;
  return {area, c1, c2, (b * h * h * h) / 12, (h * b * b * b) / 12, 0};
}

CentralMoments TurnedMoments(Extended area, Extended c1, Extended c2, Extended along, Extended across,
                             Extended radians) {
  const Extended c = Cos(radians), s = Sin(radians);
  return {
      area, c1, c2, along * s * s + across * c * c, along * c * c + across * s * s, (along - across) * s * c};
}

}  // namespace tessaline
