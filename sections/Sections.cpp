#include "sections/Sections.h"

#include <array>
#include <cassert>
#include <stdexcept>

#include "core/Readers.h"
#include "sections/PrintFrame.h"

namespace tessaline {
namespace {

constexpr SectionField Coord1(std::string_view control) {
  return {"coord1", control, "坐标1", "Coordinate-1", "0"};
}
constexpr SectionField Coord2(std::string_view control) {
  return {"coord2", control, "坐标2", "Coordinate-2", "0"};
}
constexpr SectionField Element(std::string_view control) {
  return {"element", control, "单元名称", "Element Name", "_PickedSet2", FieldReader::Name};
}
constexpr SectionField Material(std::string_view control, std::string_view defaultText = "iSteel01") {
  return {"material", control, "纤维材料名", "Fiber Material Name", defaultText, FieldReader::Name};
}
constexpr SectionField Rotation(std::string_view control) {
  return {"theta", control, "转角 θ°", "Rotation", "0"};
}
// The count of fiber layers through a wall; the window's seven tabs have no control for it.
constexpr SectionField Layers{"layers", "", "纤维层数", "Fiber Layers", "1", FieldReader::Integer};
constexpr SectionField Start(std::string_view control) {
  return {"start", control, "纤维起始编号", "Fiber Start Number", "1", FieldReader::Integer};
}

constexpr std::array PipeFields{
    SectionField{"D", "Edit1", "直径 D", "Diameter", "200"},
    SectionField{"t", "Edit2", "壁厚 t", "Thickness", "10"},
    SectionField{"n", "Edit3", "纤维数目 n", "Fiber Number", "20", FieldReader::Integer},
    Layers,
    Coord1("Edit4"),
    Coord2("Edit5"),
    Element("Edit6"),
    Material("ComboBox1"),
    Start("Edit8")};

constexpr std::array BoxFields{
    SectionField{"a", "Edit9", "长 a", "Length", "200"},
    SectionField{"b", "Edit18", "宽 b", "Width", "200"},
    SectionField{"t", "Edit10", "壁厚 t", "Thickness", "10"},
    SectionField{"n1", "Edit11", "纤维数目n1", "Fiber Number 1", "10", FieldReader::Integer},
    SectionField{"n2", "Edit17", "纤维数目n2", "Fiber Number 2", "10", FieldReader::Integer},
    Layers,
    Coord1("Edit12"),
    Coord2("Edit13"),
    Element("Edit14"),
    Material("ComboBox2"),
    Start("Edit16")};

constexpr std::array ISectionFields{
    SectionField{"b1", "Edit19", "上翼缘宽 b1", "Top Flange Width", "300"},
    SectionField{"t1", "Edit20", "上翼缘厚 t1", "Top Flange Thickness", "10"},
    SectionField{"b2", "Edit21", "下翼缘宽 b2", "Bottom Flange Width", "300"},
    SectionField{"t2", "Edit22", "下翼缘厚 t2", "Bottom Flange Thickness", "10"},
    SectionField{"h", "Edit23", "腹板高度 h", "Web Height ", "300"},
    SectionField{"t3", "Edit24", "腹板厚度 t3", "Web Thickness", "10"},
    SectionField{"n1", "Edit25", "纤维数目 n1", "Fiber Number 1", "10", FieldReader::Integer},
    SectionField{"n2", "Edit26", "纤维数目 n2", "Fiber Number 2", "10", FieldReader::Integer},
    SectionField{"n3", "Edit27", "纤维数目 n3", "Fiber Number 3", "10", FieldReader::Integer},
    Layers,
    Coord1("Edit28"),
    Coord2("Edit29"),
    Element("Edit30"),
    Material("ComboBox3"),
    Start("Edit32")};

constexpr std::array PlateFields{
    SectionField{"a", "Edit33", "板宽 a", "Plate Width", "200"},
    SectionField{"t", "Edit34", "板厚 t", "Plate Thickness", "10"},
    SectionField{"n", "Edit35", "纤维数目 n", "Fiber Number", "10", FieldReader::Integer},
    Layers,
    Coord1("Edit36"),
    Coord2("Edit37"),
    SectionField{"theta", "Edit38", "转角 θ°", "Rotation", "0"},
    Element("Edit39"),
    Material("ComboBox4"),
    Start("Edit41")};

constexpr std::array CircleFields{
    SectionField{"D", "Edit42", "直径 D", "Diameter", "200"},
    SectionField{"A", "Edit43", "钢筋面积 A", "Reinforce Area", "314.2"},
    SectionField{"n", "Edit44", "纤维数目 n", "Fiber Number", "20", FieldReader::Integer},
    Coord1("Edit45"),
    Coord2("Edit46"),
    Element("Edit47"),
    Material("ComboBox5"),
    Start("Edit49")};

constexpr std::array RowFields{
    SectionField{"d", "Edit50", "钢筋间距 d", "Reinforce Spacing", "20"},
    SectionField{"A", "Edit51", "钢筋面积 A", "Reinforce Area", "314.2"},
    SectionField{"n", "Edit52", "纤维数目 n", "Fiber Number", "10", FieldReader::Integer},
    Coord1("Edit53"),
    Coord2("Edit54"),
    SectionField{"theta", "Edit55", "转角 θ°", "Rotation", "0"},
    Element("Edit56"),
    Material("ComboBox6"),
    Start("Edit58")};

constexpr std::array PointFields{SectionField{"A", "Edit59", "钢筋面积 A", "Reinforce Area", "20"},
                                 Coord1("Edit60"),
                                 Coord2("Edit61"),
                                 Element("Edit62"),
                                 Material("ComboBox7"),
                                 Start("Edit64")};

// The solid regions have no tab of their own; the defaults are a 400 mm concrete disc and a 300 x 500
// concrete column.
constexpr std::array DiscFields{
    SectionField{"D", "", "外径 D", "Outer Diameter", "400"},
    SectionField{"Di", "", "内径 Di", "Inner Diameter", "0"},
    SectionField{"nr", "", "环数 nr", "Ring Number", "8", FieldReader::Integer},
    SectionField{"nt", "", "扇区数 nt", "Sector Number", "32", FieldReader::Integer},
    Coord1(""),
    Coord2(""),
    Rotation(""),
    Element(""),
    Material("", "C30"),
    Start("")};

constexpr std::array RectFields{
    SectionField{"a", "", "宽 a", "Width", "300"},
    SectionField{"b", "", "高 b", "Height", "500"},
    SectionField{"n1", "", "纤维数目 n1", "Fiber Number 1", "6", FieldReader::Integer},
    SectionField{"n2", "", "纤维数目 n2", "Fiber Number 2", "10", FieldReader::Integer},
    Coord1(""),
    Coord2(""),
    Rotation(""),
    Element(""),
    Material("", "C30"),
    Start("")};

constexpr std::array Kinds{
    SectionKind{"pipe", "管状截面 Pipe-Section", PipeFields, 220, 250, &PipeSection, &PipeExact,
                &PipeOutline},
    SectionKind{"box", "箱型截面 Box-Section", BoxFields, 220, 250, &BoxSection, &BoxExact, &BoxOutline},
    SectionKind{"isection", "工字型 工- Section", ISectionFields, 220, 267, &ISection, &ISectionExact,
                &ISectionOutline},
    SectionKind{"plate", "板 Plate", PlateFields, 220, 250, &PlateSection, &PlateExact, &PlateOutline},
    SectionKind{"circle", "钢筋圈 Reinforce Circle", CircleFields, 220, 250, &ReinforcementCircle,
                &CircleExact, nullptr},
    SectionKind{"row", "钢筋排 Reinforce Row", RowFields, 220, 250, &ReinforcementRow, &RowExact, nullptr},
    SectionKind{"point", "钢筋点 Reinforce Point", PointFields, 220, 250, &ReinforcementPoint, &PointExact,
                nullptr},
    SectionKind{"disc", "实心圆 Disc", DiscFields, 220, 250, &DiscSection, &DiscExact, &DiscOutline},
    SectionKind{"rect", "实心矩形 Rectangle", RectFields, 220, 250, &RectSection, &RectExact, &RectOutline},
};

std::string NoFieldMessage(const SectionKind& kind, std::string_view symbol) {
  return std::string(kind.name) + " has no field '" + std::string(symbol) + "'";
}

}  // namespace

std::span<const SectionKind> SectionKinds() {
  return Kinds;
}

const SectionKind* FindSectionKind(std::string_view name) {
  for (const SectionKind& kind : Kinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::optional<std::size_t> FieldIndex(const SectionKind& kind, std::string_view symbol) {
  for (std::size_t i = 0; i < kind.fields.size(); ++i) {
    if (kind.fields[i].symbol == symbol) return i;
  }
  return std::nullopt;
}

std::vector<std::string> DefaultTexts(const SectionKind& kind) {
  std::vector<std::string> texts;
  texts.reserve(kind.fields.size());
  for (const SectionField& field : kind.fields) texts.emplace_back(field.defaultText);
  return texts;
}

std::vector<std::string> DefaultTextsWith(const SectionKind& kind, std::span<const FieldOverride> overrides) {
  std::vector<std::string> texts = DefaultTexts(kind);
  for (const auto& [symbol, text] : overrides) {
    const std::optional<std::size_t> index = FieldIndex(kind, symbol);
    if (!index) throw std::invalid_argument(NoFieldMessage(kind, symbol));
    texts[*index] = std::string(text);
  }
  return texts;
}

std::vector<std::string> DefaultTextsWith(const SectionKind& kind,
                                          std::initializer_list<FieldOverride> overrides) {
  return DefaultTextsWith(kind, std::span<const FieldOverride>(overrides.begin(), overrides.size()));
}

FieldsBySymbol::FieldsBySymbol(const SectionKind& kind, std::span<const std::string> texts,
                               std::string_view decimalSeparator)
    : kind_(kind), texts_(texts), decimalSeparator_(decimalSeparator) {
  assert(texts.size() == kind.fields.size());
}

Extended FieldsBySymbol::Real(std::string_view symbol) const {
  return Store(ReadReal(Text(symbol), decimalSeparator_));
}

std::int32_t FieldsBySymbol::Integer(std::string_view symbol) const {
  return ReadInteger(Text(symbol));
}

Extended FieldsBySymbol::Radians(std::string_view symbol) const {
  return Store((Pi * Real(symbol)) / 180);
}

std::string_view FieldsBySymbol::Text(std::string_view symbol) const {
  const std::optional<std::size_t> index = FieldIndex(kind_, symbol);
  if (!index) throw std::logic_error(NoFieldMessage(kind_, symbol));
  return texts_[*index];
}

OutlinePolygon OutlineRectangle(Extended w, Extended h, Extended c1, Extended c2, bool hole) {
  const double left = Store(c1 - w / 2), right = Store(c1 + w / 2);
  const double bottom = Store(c2 - h / 2), top = Store(c2 + h / 2);
  return {{{left, bottom}, {right, bottom}, {right, top}, {left, top}}, hole};
}

OutlinePolygon TurnedRectangle(Extended along, Extended across, Extended c1, Extended c2, Extended radians) {
  const Extended c = Cos(radians), s = Sin(radians);
  OutlinePolygon turned;
  for (const auto& [u, v] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}) {
    const Extended du = u * along / 2, dv = v * across / 2;
    turned.corners.push_back({Store(c1 + c * du - s * dv), Store(c2 + s * du + c * dv)});
  }
  return turned;
}

void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              CheckDiagram& diagram, std::string_view decimalSeparator) {
  assert(texts.size() == kind.fields.size());
  PrintFrame print(texts, listing, diagram, decimalSeparator);
  kind.generator(print);
}

void RunPrint(const SectionKind& kind, std::span<const std::string> texts, RebarListing& listing,
              std::string_view decimalSeparator, FiberSpreader* spreader) {
  assert(texts.size() == kind.fields.size());
  NullDiagram diagram(kind.diagramWidth, kind.diagramHeight);
  PrintFrame print(texts, listing, diagram, decimalSeparator, false);
  print.SpreadFibers(spreader);
  try {
    kind.generator(print);
  } catch (...) {
    print.FinishFibers();  // the fibers before the failure first; a failure among them comes first
    throw;
  }
  print.FinishFibers();
}

}  // namespace tessaline
