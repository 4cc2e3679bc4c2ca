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

// The further rows of one column: principal moments and angle, radii of gyration, elastic moduli.
std::array<std::optional<Extended>, 7> FurtherColumn(const AreaMoments& moments,
                                                     const std::optional<OutlineBox>& box) {
  std::array<std::optional<Extended>, 7> values;
  const std::optional<CentralMoments> central = moments.Central();
  if (!central) return values;
  const auto six = Column(moments);
  const Extended i11 = *six[3], i22 = *six[4], i12 = *six[5];
  const Extended scale = std::max(std::fabs(central->i11) + std::fabs(central->i22), moments.OwnSize());
  // The square root of the sum of squares, which both C libraries round alike, where their hypot does not
  // (Linux and Windows gave I2 one digit apart); the extended range holds the squares of any moment.
  const Extended half = (i11 - i22) / 2;
  const Extended mean = (i11 + i22) / 2, radius = std::sqrt(half * half + i12 * i12);
  values[0] = Snapped(mean + radius, scale);
  values[1] = Snapped(mean - radius, scale);
  // The axis of I1, from coordinate 1 counter-clockwise, in (-90, 90]; none where every axis is one.
  if (radius > NoiseFraction * scale) {
    const Extended rise = -2 * i12 == 0 ? 0 : -2 * i12;
    values[2] = std::atan2(rise, i11 - i22) / 2 * 180 / Pi;
  }
  const Extended area = central->area;
  if (area > 0 && i11 >= 0) values[3] = std::sqrt(i11 / area);
  if (area > 0 && i22 >= 0) values[4] = std::sqrt(i22 / area);
  if (box) {
    const Extended far2 =
        std::max(std::fabs(box->max2 - central->centroid2), std::fabs(box->min2 - central->centroid2));
    const Extended far1 =
        std::max(std::fabs(box->max1 - central->centroid1), std::fabs(box->min1 - central->centroid1));
    if (far2 > 0) values[5] = i11 / far2;
    if (far1 > 0) values[6] = i22 / far1;
  }
  return values;
}

constexpr std::string_view FurtherLabels[12] = {"I1",   "I2", "angle",      "r1",         "r2",   "Wel1",
                                                "Wel2", "J",  "shear c. 1", "shear c. 2", "Wpl1", "Wpl2"};
// The further rows written in the fixed form of a length or an angle.
constexpr bool FurtherFixed[12] = {false, false, true, true, true,  false,
                                   false, false, true, true, false, false};
// The plastic moduli's rows, the last two, which came after the others and keep their columns to
// themselves where a cell of theirs is wider.
constexpr std::size_t FirstPlasticRow = 10;

std::string FurtherText(std::size_t row, const std::optional<Extended>& value) {
  if (!value || !std::isfinite(*value)) return "-";
  return FurtherFixed[row] ? FormatFixed(*value) : FormatGeneral(*value);
}

// The plastic moduli with their rounding noise taken for 0, judged against the area times the length
// of the section's own size (a row of fibers along coordinate 2 whose coord1 is a rounding away from 0).
PlasticModuli PlasticSnapped(PlasticModuli moduli, const AreaMoments& moments) {
  const std::optional<CentralMoments> central = moments.Central();
  if (!central || !(central->area > 0)) return {};
  const Extended size = std::max(std::fabs(central->i11) + std::fabs(central->i22), moments.OwnSize());
  const Extended scale = central->area * std::sqrt(size / central->area);
  if (moduli.wpl1) moduli.wpl1 = Snapped(*moduli.wpl1, scale);
  if (moduli.wpl2) moduli.wpl2 = Snapped(*moduli.wpl2, scale);
  return moduli;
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

std::vector<PropertyRow> FurtherPropertyRows(const SectionProperties& properties) {
  const auto fibers = FurtherColumn(properties.fibers, properties.fibersBox);
  const auto exact = FurtherColumn(properties.exact, properties.exactBox);
  std::vector<PropertyRow> rows;
  for (std::size_t i = 0; i < fibers.size(); ++i)
    rows.push_back({FurtherLabels[i], fibers[i], exact[i], Difference(fibers[i], exact[i])});
  const std::optional<TorsionProperties>& torsion = properties.torsion;
  rows.push_back(
      {FurtherLabels[7], std::nullopt, torsion ? std::optional(torsion->j) : std::nullopt, std::nullopt});
  std::optional<Extended> shear1, shear2;
  if (torsion && torsion->shearCentre)
    shear1 = torsion->shearCentre->coord1, shear2 = torsion->shearCentre->coord2;
  rows.push_back({FurtherLabels[8], std::nullopt, shear1, std::nullopt});
  rows.push_back({FurtherLabels[9], std::nullopt, shear2, std::nullopt});
  const PlasticModuli fibersPlastic =
      PlasticSnapped(FibersPlasticModuli(properties.plastic), properties.fibers);
  const PlasticModuli exactPlastic = PlasticSnapped(ExactPlasticModuli(properties.plastic), properties.exact);
  rows.push_back({FurtherLabels[10], fibersPlastic.wpl1, exactPlastic.wpl1,
                  Difference(fibersPlastic.wpl1, exactPlastic.wpl1)});
  rows.push_back({FurtherLabels[11], fibersPlastic.wpl2, exactPlastic.wpl2,
                  Difference(fibersPlastic.wpl2, exactPlastic.wpl2)});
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
  // The further rows keep to the columns of the six, widened only where one of them is wider: the six
  // read as they always have.
  std::size_t further[4] = {widths[0], widths[1], widths[2], widths[3]};
  std::size_t plastic[4] = {widths[0], widths[1], widths[2], widths[3]};
  std::vector<std::vector<Cells>> more(blocks.size());
  bool composite = false;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::vector<PropertyRow> rows = FurtherPropertyRows(blocks[b].properties);
    composite = composite || blocks[b].properties.parts > 1;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      Cells c{std::string(rows[i].label), FurtherText(i, rows[i].fibers), FurtherText(i, rows[i].exact),
              DifferenceText(rows[i].difference)};
      std::size_t(&w)[4] = i < FirstPlasticRow ? further : plastic;
      w[0] = std::max(w[0], c.label.size());
      w[1] = std::max(w[1], c.fibers.size());
      w[2] = std::max(w[2], c.exact.size());
      w[3] = std::max(w[3], c.difference.size());
      more[b].push_back(std::move(c));
    }
  }
  for (std::size_t k = 0; k < 4; ++k) plastic[k] = std::max(plastic[k], further[k]);
  const auto line = [](const Cells& c, const std::size_t(&w)[4]) {
    std::string text = c.label + std::string(w[0] - c.label.size(), ' ');
    text += std::string(2 + w[1] - c.fibers.size(), ' ') + c.fibers;
    text += std::string(2 + w[2] - c.exact.size(), ' ') + c.exact;
    text += std::string(2 + w[3] - c.difference.size(), ' ') + c.difference;
    return text;
  };
  std::vector<std::string> table{line(header, widths)};
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    table.push_back(blocks[b].title + ", " + CountText(blocks[b].properties.fiberCount));
    for (const Cells& c : cells[b]) table.push_back(line(c, widths));
    for (std::size_t i = 0; i < more[b].size(); ++i)
      table.push_back(line(more[b][i], i < FirstPlasticRow ? further : plastic));
  }
  if (composite) table.push_back(std::string(SeveralPartsNote));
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

std::vector<std::string> FurtherPropertiesColumns() {
  std::vector<std::string> columns;
  for (const std::string_view label : FurtherLabels) {
    columns.emplace_back(label);
    columns.push_back(std::string(label) + " exact");
    columns.push_back(std::string(label) + " difference %");
  }
  return columns;
}

std::vector<std::string> FurtherPropertiesCells(const SectionProperties& properties) {
  const auto cell = [](std::string text) { return text == "-" ? std::string() : text; };
  std::vector<std::string> cells;
  const std::vector<PropertyRow> rows = FurtherPropertyRows(properties);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    cells.push_back(cell(FurtherText(i, rows[i].fibers)));
    cells.push_back(cell(FurtherText(i, rows[i].exact)));
    cells.push_back(cell(DifferenceText(rows[i].difference)));
  }
  return cells;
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

std::vector<std::string> SummaryColumns() {
  const std::array<std::string, 18> six = PropertiesColumns();
  std::vector<std::string> columns(six.begin(), six.end());
  for (std::string& column : FurtherPropertiesColumns()) columns.push_back(std::move(column));
  return columns;
}

std::vector<std::string> SummaryCells(const SectionProperties& properties) {
  const std::array<std::string, 18> six = PropertiesCells(properties);
  std::vector<std::string> cells(six.begin(), six.end());
  for (std::string& cell : FurtherPropertiesCells(properties)) cells.push_back(std::move(cell));
  return cells;
}

}  // namespace tessaline
