#include "properties/PropertiesTable.h"

#include <algorithm>
#include <cmath>

#include "core/NumberText.h"

namespace tessaline {
namespace {

// A moment this small beside the section's principal sizes is rounding noise of a zero.
constexpr Extended NoiseFraction = 1e-12L;

Extended Snapped(Extended moment, Extended scale) {
  return std::fabs(moment) <= NoiseFraction * scale ? 0 : moment;
}

std::optional<Extended> Difference(std::optional<Extended> fibers, std::optional<Extended> exact) {
  if (!fibers || !exact || *exact == 0) return std::nullopt;
  return (*fibers - *exact) / std::fabs(*exact) * 100;
}

// The six values of one column, in the rows' order. The noise of a value is judged against the
// section's own size: its moments about the pole the sums were taken about, whose parallel-axis terms
// cancel in the central moments (a single bar's I is A d^2 - A d^2), and the length they give, against
// which a centroid of 0 is the cancelling of first moments.
std::array<std::optional<Extended>, 6> Column(const AreaMoments& moments) {
  std::array<std::optional<Extended>, 6> values;
  values[0] = moments.Area();
  if (const std::optional<CentralMoments> central = moments.Central()) {
    const Extended scale = std::max(std::fabs(central->i11) + std::fabs(central->i22), moments.OwnSize());
    const Extended length = std::sqrt(moments.OwnSize() / std::fabs(central->area));
    values[1] = Snapped(central->centroid1, length);
    values[2] = Snapped(central->centroid2, length);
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

std::array<std::string, 18> PropertiesColumns() {
  std::array<std::string, 18> columns;
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string label(RowLabels[i]);
    columns[3 * i] = label;
    columns[3 * i + 1] = label + " exact";
    columns[3 * i + 2] = label + " difference %";
  }
  return columns;
}

std::array<std::string, 18> PropertiesCells(const SectionProperties& properties) {
  const auto cell = [](std::string text) { return text == "-" ? std::string() : text; };
  const std::array<PropertyRow, 6> rows = PropertyRows(properties);
  std::array<std::string, 18> cells;
  for (std::size_t i = 0; i < 6; ++i) {
    cells[3 * i] = cell(ValueText(i, rows[i].fibers));
    cells[3 * i + 1] = cell(ValueText(i, rows[i].exact));
    cells[3 * i + 2] = cell(DifferenceText(rows[i].difference));
  }
  return cells;
}

}  // namespace tessaline
