#include "properties/SectionProperties.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "core/NumberText.h"
#include "core/Readers.h"

namespace tessaline {
namespace {

// The dimensions of a section read from its texts by field symbol, as the Print reads them.
class Dimensions {
 public:
  Dimensions(const SectionKind& kind, std::span<const std::string> texts, std::string_view decimalSeparator)
      : kind_(kind), texts_(texts), decimalSeparator_(decimalSeparator) {
    assert(texts.size() == kind.fields.size());
  }
  Extended Real(std::string_view symbol) const { return Store(ReadReal(Text(symbol), decimalSeparator_)); }
  std::int32_t Integer(std::string_view symbol) const { return ReadInteger(Text(symbol)); }
  // The rotation in radians, stored as the generators store it.
  Extended Radians(std::string_view symbol) const { return Store((Pi * Real(symbol)) / 180); }

 private:
  std::string_view Text(std::string_view symbol) const {
    for (std::size_t i = 0; i < kind_.fields.size(); ++i) {
      if (kind_.fields[i].symbol == symbol) return texts_[i];
    }
    assert(false && "a section kind without the field its exact values need");
    return {};
  }

  const SectionKind& kind_;
  std::span<const std::string> texts_;
  std::string_view decimalSeparator_;
};

// A b-wide (along coordinate 1), h-high rectangle centred at (c1, c2).
CentralMoments Rectangle(Extended b, Extended h, Extended c1, Extended c2) {
  const Extended area = b * h;
  return {area, c1, c2, (b * h * h * h) / 12, (h * b * b * b) / 12, 0};
}

AreaMoments PipeExact(const Dimensions& in) {
  const Extended D = in.Real("D"), t = in.Real("t");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  const Extended d = D - 2 * t;
  // pi/64 (D^4 - d^4), factored so that a thin wall loses no digits: D - d = 2t.
  const Extended i = (Pi / 64) * ((D * D + d * d) * (D + d) * (2 * t));
  AreaMoments moments(X0, Y0);
  moments.AddPart({Pi * (D * t - t * t), X0, Y0, i, i, 0});
  return moments;
}

AreaMoments BoxExact(const Dimensions& in) {
  const Extended a = in.Real("a"), b = in.Real("b"), t = in.Real("t");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  // The hollow rectangle as its four walls, the way the fibers divide it: the top and bottom walls
  // over the full length a, the side walls over the clear height b - 2t. Together
  // I11 = (a b^3 - (a - 2t)(b - 2t)^3) / 12, without the difference of two large numbers.
  const Extended c = b - 2 * t;
  AreaMoments moments(X0, Y0);
  moments.AddPart(Rectangle(a, t, X0, Y0 + (b - t) / 2));
  moments.AddPart(Rectangle(t, c, X0 + (a - t) / 2, Y0));
  moments.AddPart(Rectangle(a, t, X0, Y0 - (b - t) / 2));
  moments.AddPart(Rectangle(t, c, X0 - (a - t) / 2, Y0));
  return moments;
}

AreaMoments ISectionExact(const Dimensions& in) {
  const Extended b1 = in.Real("b1"), t1 = in.Real("t1"), b2 = in.Real("b2"), t2 = in.Real("t2");
  const Extended h = in.Real("h"), t3 = in.Real("t3");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  AreaMoments moments(X0, Y0);
  moments.AddPart(Rectangle(b1, t1, X0, Y0 + (h + t1) / 2));
  moments.AddPart(Rectangle(b2, t2, X0, Y0 - (h + t2) / 2));
  moments.AddPart(Rectangle(t3, h, X0, Y0));
  return moments;
}

// Moments of a line of length-wise moment `along` and cross moment `across` turned by `radians`.
CentralMoments Turned(Extended area, Extended X0, Extended Y0, Extended along, Extended across,
                      Extended radians) {
  const Extended c = Cos(radians), s = Sin(radians);
  return {
      area, X0, Y0, along * s * s + across * c * c, along * c * c + across * s * s, (along - across) * s * c};
}

AreaMoments PlateExact(const Dimensions& in) {
  const Extended a = in.Real("a"), t = in.Real("t");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  const Extended theta = in.Radians("theta");
  AreaMoments moments(X0, Y0);
  moments.AddPart(Turned(a * t, X0, Y0, (t * a * a * a) / 12, (a * t * t * t) / 12, theta));
  return moments;
}

AreaMoments CircleExact(const Dimensions& in) {
  const Extended R = Store(in.Real("D") / 2);
  const Extended A = in.Real("A");
  const std::int32_t n = in.Integer("n");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  AreaMoments moments(X0, Y0);
  if (n == 1) {
    moments.AddPoint(A, X0 + R, Y0);
  } else if (n == 2) {  // on the coordinate-1 axis, at +R and -R
    moments.AddPart({2 * A, X0, Y0, 0, 2 * A * R * R, 0});
  } else if (n >= 3) {  // n evenly spaced points: the sum of cos^2 and of sin^2 is n/2, of cos sin 0
    const Extended i = (n * A * R * R) / 2;
    moments.AddPart({n * A, X0, Y0, i, i, 0});
  }
  return moments;
}

AreaMoments RowExact(const Dimensions& in) {
  const Extended d = in.Real("d"), A = in.Real("A");
  const std::int32_t n = in.Integer("n");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  const Extended theta = in.Radians("theta");
  AreaMoments moments(X0, Y0);
  if (n >= 1) {
    // n points d apart about their middle: the sum of their squared distances is d^2 n (n^2 - 1) / 12.
    const Extended count = n;
    moments.AddPart(Turned(count * A, X0, Y0, (A * d * d * count * (count * count - 1)) / 12, 0, theta));
  }
  return moments;
}

AreaMoments PointExact(const Dimensions& in) {
  const Extended A = in.Real("A");
  const Extended X0 = in.Real("coord1"), Y0 = in.Real("coord2");
  AreaMoments moments(X0, Y0);
  moments.AddPoint(A, X0, Y0);
  return moments;
}

struct ExactOf {
  std::string_view kind;
  AreaMoments (*exact)(const Dimensions&);
};

constexpr ExactOf ExactOfKind[] = {
    {"pipe", &PipeExact},     {"box", &BoxExact}, {"isection", &ISectionExact}, {"plate", &PlateExact},
    {"circle", &CircleExact}, {"row", &RowExact}, {"point", &PointExact},
};

// A moment this small beside the section's principal sizes is rounding noise of a zero.
constexpr Extended NoiseFraction = 1e-12L;

Extended Snapped(Extended moment, Extended scale) {
  return std::fabs(moment) <= NoiseFraction * scale ? 0 : moment;
}

std::optional<Extended> Difference(std::optional<Extended> fibers, std::optional<Extended> exact) {
  if (!fibers || !exact || *exact == 0) return std::nullopt;
  return (*fibers - *exact) / std::fabs(*exact) * 100;
}

// The six values of one column, in the rows' order.
std::array<std::optional<Extended>, 6> Column(const AreaMoments& moments) {
  std::array<std::optional<Extended>, 6> values;
  values[0] = moments.Area();
  if (const std::optional<CentralMoments> central = moments.Central()) {
    const Extended scale = std::fabs(central->i11) + std::fabs(central->i22);
    values[1] = central->centroid1;
    values[2] = central->centroid2;
    values[3] = Snapped(central->i11, scale);
    values[4] = Snapped(central->i22, scale);
    values[5] = Snapped(central->i12, scale);
  }
  return values;
}

constexpr std::string_view RowLabels[6] = {"area", "centroid 1", "centroid 2", "I11", "I22", "I12"};

std::string ValueText(std::size_t row, const std::optional<Extended>& value) {
  if (!value || !std::isfinite(*value)) return "-";
  const bool coordinate = row == 1 || row == 2;
  return coordinate ? FormatFixed(*value) : FormatGeneral(*value);
}

std::string DifferenceText(const std::optional<Extended>& value) {
  return value && std::isfinite(*value) ? FormatFixed(*value) : "-";
}

std::string CountText(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " fiber" : " fibers");
}

}  // namespace

void AreaMoments::AddPart(const CentralMoments& part) {
  if (!hasPole_) {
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
  second11_ += other.second11_ + 2 * d2 * other.first2_ + other.area_ * d2 * d2;
  second22_ += other.second22_ + 2 * d1 * other.first1_ + other.area_ * d1 * d1;
  second12_ += other.second12_ + d1 * other.first2_ + d2 * other.first1_ + other.area_ * d1 * d2;
  first1_ += other.first1_ + other.area_ * d1;
  first2_ += other.first2_ + other.area_ * d2;
}

std::optional<CentralMoments> AreaMoments::Central() const {
  if (area_ == 0) return std::nullopt;
  const Extended s1 = first1_ / area_, s2 = first2_ / area_;
  return CentralMoments{area_,
                        pole1_ + s1,
                        pole2_ + s2,
                        second11_ - first2_ * s2,
                        second22_ - first1_ * s1,
                        second12_ - first1_ * s2};
}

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

AreaMoments ExactMoments(const SectionKind& kind, std::span<const std::string> texts,
                         std::string_view decimalSeparator) {
  const Dimensions dimensions(kind, texts, decimalSeparator);
  for (const ExactOf& of : ExactOfKind) {
    if (of.kind == kind.name) return of.exact(dimensions);
  }
  assert(false && "a section kind without exact values");
  return {};
}

void SectionProperties::Add(const SectionProperties& part) {
  fibers.Add(part.fibers);
  exact.Add(part.exact);
  fiberCount += part.fiberCount;
}

SectionProperties PrintProperties(const SectionKind& kind, std::span<const std::string> texts,
                                  std::string_view decimalSeparator) {
  FiberMoments moments;
  RunPrint(kind, texts, moments, decimalSeparator);
  return {moments.Moments(), ExactMoments(kind, texts, decimalSeparator), moments.FiberCount()};
}

std::array<PropertyRow, 6> PropertyRows(const SectionProperties& properties) {
  const auto fibers = Column(properties.fibers);
  const auto exact = Column(properties.exact);
  std::array<PropertyRow, 6> rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i] = {RowLabels[i], fibers[i], exact[i], Difference(fibers[i], exact[i])};
  }
  return rows;
}

std::vector<std::string> PropertiesTable(std::span<const PropertiesBlock> blocks) {
  struct Cells {
    std::string label, fibers, exact, difference;
  };
  const Cells header{"", "fibers", "exact", "difference %"};
  std::size_t widths[4] = {0, header.fibers.size(), header.exact.size(), header.difference.size()};
  std::vector<std::array<Cells, 6>> cells(blocks.size());
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::array<PropertyRow, 6> rows = PropertyRows(blocks[b].properties);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Cells& c = cells[b][i];
      c = {std::string(rows[i].label), ValueText(i, rows[i].fibers), ValueText(i, rows[i].exact),
           DifferenceText(rows[i].difference)};
      widths[0] = std::max(widths[0], c.label.size());
      widths[1] = std::max(widths[1], c.fibers.size());
      widths[2] = std::max(widths[2], c.exact.size());
      widths[3] = std::max(widths[3], c.difference.size());
    }
  }
  const auto line = [&](const Cells& c) {
    std::string text = c.label + std::string(widths[0] - c.label.size(), ' ');
    text += std::string(2 + widths[1] - c.fibers.size(), ' ') + c.fibers;
    text += std::string(2 + widths[2] - c.exact.size(), ' ') + c.exact;
    text += std::string(2 + widths[3] - c.difference.size(), ' ') + c.difference;
    return text;
  };
  std::vector<std::string> table{line(header)};
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    table.push_back(blocks[b].title + ", " + CountText(blocks[b].properties.fiberCount));
    for (const Cells& c : cells[b]) table.push_back(line(c));
  }
  return table;
}

}  // namespace tessaline
