#include "sections/Sections.h"

#include <array>
#include <cassert>

#include "sections/PrintFrame.h"

namespace tessaline {
namespace {

constexpr SectionField Coord1(std::string_view control) {
  return {"coord1", control, "Coordinate-1", "0"};
}
constexpr SectionField Coord2(std::string_view control) {
  return {"coord2", control, "Coordinate-2", "0"};
}
constexpr SectionField Element(std::string_view control) {
  return {"element", control, "Element Name", "_PickedSet2", FieldReader::Name};
}
constexpr SectionField Material(std::string_view control) {
  return {"material", control, "Fiber Material Name", "iSteel01", FieldReader::Name};
}
constexpr SectionField Start(std::string_view control) {
  return {"start", control, "Fiber Start Number", "1", FieldReader::Integer};
}

constexpr std::array PipeFields{SectionField{"D", "Edit1", "Diameter", "200"},
                                SectionField{"t", "Edit2", "Thickness", "10"},
                                SectionField{"n", "Edit3", "Fiber Number", "20", FieldReader::Integer},
                                Coord1("Edit4"),
                                Coord2("Edit5"),
                                Element("Edit6"),
                                Material("ComboBox1"),
                                Start("Edit8")};

constexpr std::array BoxFields{SectionField{"a", "Edit9", "Length", "200"},
                               SectionField{"b", "Edit18", "Width", "200"},
                               SectionField{"t", "Edit10", "Thickness", "10"},
                               SectionField{"n1", "Edit11", "Fiber Number 1", "10", FieldReader::Integer},
                               SectionField{"n2", "Edit17", "Fiber Number 2", "10", FieldReader::Integer},
                               Coord1("Edit12"),
                               Coord2("Edit13"),
                               Element("Edit14"),
                               Material("ComboBox2"),
                               Start("Edit16")};

constexpr std::array ISectionFields{
    SectionField{"b1", "Edit19", "Top Flange Width", "300"},
    SectionField{"t1", "Edit20", "Top Flange Thickness", "10"},
    SectionField{"b2", "Edit21", "Bottom Flange Width", "300"},
    SectionField{"t2", "Edit22", "Bottom Flange Thickness", "10"},
    SectionField{"h", "Edit23", "Web Height", "300"},
    SectionField{"t3", "Edit24", "Web Thickness", "10"},
    SectionField{"n1", "Edit25", "Fiber Number 1", "10", FieldReader::Integer},
    SectionField{"n2", "Edit26", "Fiber Number 2", "10", FieldReader::Integer},
    SectionField{"n3", "Edit27", "Fiber Number 3", "10", FieldReader::Integer},
    Coord1("Edit28"),
    Coord2("Edit29"),
    Element("Edit30"),
    Material("ComboBox3"),
    Start("Edit32")};

constexpr std::array PlateFields{SectionField{"a", "Edit33", "Plate Width", "200"},
                                 SectionField{"t", "Edit34", "Plate Thickness", "10"},
                                 SectionField{"n", "Edit35", "Fiber Number", "10", FieldReader::Integer},
                                 Coord1("Edit36"),
                                 Coord2("Edit37"),
                                 SectionField{"theta", "Edit38", "Rotation", "0"},
                                 Element("Edit39"),
                                 Material("ComboBox4"),
                                 Start("Edit41")};

constexpr std::array CircleFields{SectionField{"D", "Edit42", "Diameter", "200"},
                                  SectionField{"A", "Edit43", "Reinforce Area", "314.2"},
                                  SectionField{"n", "Edit44", "Fiber Number", "20", FieldReader::Integer},
                                  Coord1("Edit45"),
                                  Coord2("Edit46"),
                                  Element("Edit47"),
                                  Material("ComboBox5"),
                                  Start("Edit49")};

constexpr std::array RowFields{SectionField{"d", "Edit50", "Reinforce Spacing", "20"},
                               SectionField{"A", "Edit51", "Reinforce Area", "314.2"},
                               SectionField{"n", "Edit52", "Fiber Number", "10", FieldReader::Integer},
                               Coord1("Edit53"),
                               Coord2("Edit54"),
                               SectionField{"theta", "Edit55", "Rotation", "0"},
                               Element("Edit56"),
                               Material("ComboBox6"),
                               Start("Edit58")};

constexpr std::array PointFields{SectionField{"A", "Edit59", "Reinforce Area", "20"},
                                 Coord1("Edit60"),
                                 Coord2("Edit61"),
                                 Element("Edit62"),
                                 Material("ComboBox7"),
                                 Start("Edit64")};

constexpr std::array Kinds{
    SectionKind{"pipe", "管状截面 Pipe-Section", PipeFields, 220, 250, &PipeSection},
    SectionKind{"box", "箱型截面 Box-Section", BoxFields, 220, 250, &BoxSection},
    SectionKind{"isection", "工字型 工- Section", ISectionFields, 220, 267, &ISection},
    SectionKind{"plate", "板 Plate", PlateFields, 220, 250, &PlateSection},
    SectionKind{"circle", "钢筋圈 Reinforce Circle", CircleFields, 220, 250, &ReinforcementCircle},
    SectionKind{"row", "钢筋排 Reinforce Row", RowFields, 220, 250, &ReinforcementRow},
    SectionKind{"point", "钢筋点 Reinforce Point", PointFields, 220, 250, &ReinforcementPoint},
};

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
  kind.generator(print);
}

}  // namespace tessaline
