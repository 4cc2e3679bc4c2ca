#pragma once
// One field of a section kind: how tessaline-cli, section files and the window name it, its labels, the
// text it holds at start and how the kind's generator reads it.

#include <string_view>

namespace tessaline {

// How a generator reads a field: ReadReal (then stored), ReadInteger, ReadName, or as a text of its own
// (a polygon's points: core/PolygonText.h).
enum class FieldReader { Real, Integer, Name, Text };

struct SectionField {
  std::string_view symbol;       // the name in tessaline-cli and section files: "D", "coord1", "material"
  std::string_view chinese;      // the Chinese label: "直径 D"
  std::string_view english;      // the English label as the window shows it: "Diameter", "Web Height "
  std::string_view defaultText;  // the text the field holds at start
  FieldReader reader = FieldReader::Real;
};

// The fields every kind ends with, in this order; a kind may put theta or layers before them.
constexpr SectionField Coord1Field{"coord1", "坐标1", "Coordinate-1", "0"};
constexpr SectionField Coord2Field{"coord2", "坐标2", "Coordinate-2", "0"};
constexpr SectionField ElementField{"element", "单元名称", "Element Name", "_PickedSet2", FieldReader::Name};
constexpr SectionField MaterialField(std::string_view defaultText = "iSteel01") {
  return {"material", "纤维材料名", "Fiber Material Name", defaultText, FieldReader::Name};
}
constexpr SectionField StartField{"start", "纤维起始编号", "Fiber Start Number", "1", FieldReader::Integer};
// A turn of the section about its reference point, in degrees counter-clockwise.
constexpr SectionField RotationField{"theta", "转角 θ°", "Rotation", "0"};
// The count of fiber layers through a wall.
constexpr SectionField LayersField{"layers", "纤维层数", "Fiber Layers", "1", FieldReader::Integer};

}  // namespace tessaline
