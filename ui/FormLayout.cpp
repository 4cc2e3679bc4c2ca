#include "ui/FormLayout.h"

namespace tessaline::ui {
namespace {

constexpr std::array PipeFields{
    FieldPlace{"Edit1", "直径 D", "Diameter", 136, 40, 36, 52},
    FieldPlace{"Edit2", "壁厚 t", "Thickness", 136, 79, 77, 93},
    FieldPlace{"Edit3", "纤维数目 n", "Fiber Number", 136, 121, 120, 136},
    FieldPlace{"Edit4", "坐标1", "Coordinate-1", 136, 162, 160, 176},
    FieldPlace{"Edit5", "坐标2", "Coordinate-2", 136, 202, 200, 216},
    FieldPlace{"Edit6", "单元名称", "Element Name", 136, 241, 240, 256},
    FieldPlace{"ComboBox1", "纤维材料名", "Fiber Material Name", 136, 280, 280, 296},
    FieldPlace{"Edit8", "纤维起始编号", "Fiber Start Number", 136, 321, 320, 336},
};

constexpr std::array BoxFields{
    FieldPlace{"Edit9", "长 a", "Length", 136, 23, 23, 35},
    FieldPlace{"Edit18", "宽 b", "Width", 136, 60, 60, 74},
    FieldPlace{"Edit10", "壁厚 t", "Thickness", 136, 98, 97, 110},
    FieldPlace{"Edit11", "纤维数目n1", "Fiber Number 1", 136, 137, 134, 148},
    FieldPlace{"Edit17", "纤维数目n2", "Fiber Number 2", 136, 176, 173, 188},
    FieldPlace{"Edit12", "坐标1", "Coordinate-1", 137, 216, 213, 227},
    FieldPlace{"Edit13", "坐标2", "Coordinate-2", 137, 254, 252, 266},
    FieldPlace{"Edit14", "单元名称", "Element Name", 137, 291, 290, 303},
    FieldPlace{"ComboBox2", "纤维材料名", "Fiber Material Name", 137, 328, 325, 337},
    FieldPlace{"Edit16", "纤维起始编号", "Fiber Start Number", 137, 363, 360, 374},
};

constexpr std::array ISectionFields{
    FieldPlace{"Edit19", "上翼缘宽 b1", "Top Flange Width", 143, 26, 22, 37},
    FieldPlace{"Edit20", "上翼缘厚 t1", "Top Flange Thickness", 143, 63, 60, 75},
    FieldPlace{"Edit21", "下翼缘宽 b2", "Bottom Flange Width", 143, 100, 98, 112},
    FieldPlace{"Edit22", "下翼缘厚 t2", "Bottom Flange Thickness", 143, 136, 134, 149},
    FieldPlace{"Edit23", "腹板高度 h", "Web Height ", 143, 172, 173, 187},
    FieldPlace{"Edit24", "腹板厚度 t3", "Web Thickness", 143, 208, 209, 222},
    FieldPlace{"Edit25", "纤维数目 n1", "Fiber Number 1", 143, 245, 244, 258},
    FieldPlace{"Edit26", "纤维数目 n2", "Fiber Number 2", 143, 282, 282, 297},
    FieldPlace{"Edit27", "纤维数目 n3", "Fiber Number 3", 142, 320, 322, 336},
    FieldPlace{"Edit28", "坐标1", "Coordinate-1", 142, 357, 358, 373},
    FieldPlace{"Edit29", "坐标2", "Coordinate-2", 142, 394, 395, 410},
    FieldPlace{"Edit30", "单元名称", "Element Name", 142, 430, 433, 446},
    FieldPlace{"ComboBox3", "纤维材料名", "Fiber Material Name", 142, 468, 468, 480},
    FieldPlace{"Edit32", "纤维起始编号", "Fiber Start Number", 142, 504, 503, 517},
};

constexpr std::array PlateFields{
    FieldPlace{"Edit33", "板宽 a", "Plate Width", 136, 32, 28, 43},
    FieldPlace{"Edit34", "板厚 t", "Plate Thickness", 136, 68, 65, 80},
    FieldPlace{"Edit35", "纤维数目 n", "Fiber Number", 136, 107, 105, 120},
    FieldPlace{"Edit36", "坐标1", "Coordinate-1", 136, 147, 145, 160},
    FieldPlace{"Edit37", "坐标2", "Coordinate-2", 136, 186, 185, 198},
    FieldPlace{"Edit38", "转角 θ°", "Rotation", 137, 224, 222, 235},
    FieldPlace{"Edit39", "单元名称", "Element Name", 136, 264, 259, 273},
    FieldPlace{"ComboBox4", "纤维材料名", "Fiber Material Name", 136, 303, 296, 312},
    FieldPlace{"Edit41", "纤维起始编号", "Fiber Start Number", 136, 342, 336, 350},
};

constexpr std::array CircleFields{
    FieldPlace{"Edit42", "直径 D", "Diameter", 136, 40, 36, 52},
    FieldPlace{"Edit43", "钢筋面积 A", "Reinforce Area", 136, 79, 77, 93},
    FieldPlace{"Edit44", "纤维数目 n", "Fiber Number", 136, 121, 120, 136},
    FieldPlace{"Edit45", "坐标1", "Coordinate-1", 136, 162, 160, 176},
    FieldPlace{"Edit46", "坐标2", "Coordinate-2", 136, 202, 200, 216},
    FieldPlace{"Edit47", "单元名称", "Element Name", 136, 241, 240, 256},
    FieldPlace{"ComboBox5", "纤维材料名", "Fiber Material Name", 136, 280, 280, 296},
    FieldPlace{"Edit49", "纤维起始编号", "Fiber Start Number", 136, 321, 320, 336},
};

constexpr std::array RowFields{
    FieldPlace{"Edit50", "钢筋间距 d", "Reinforce Spacing", 136, 32, 28, 43},
    FieldPlace{"Edit51", "钢筋面积 A", "Reinforce Area", 136, 68, 65, 80},
    FieldPlace{"Edit52", "纤维数目 n", "Fiber Number", 136, 107, 105, 120},
    FieldPlace{"Edit53", "坐标1", "Coordinate-1", 136, 147, 145, 160},
    FieldPlace{"Edit54", "坐标2", "Coordinate-2", 136, 186, 185, 198},
    FieldPlace{"Edit55", "转角 θ°", "Rotation", 137, 224, 222, 235},
    FieldPlace{"Edit56", "单元名称", "Element Name", 136, 264, 259, 273},
    FieldPlace{"ComboBox6", "纤维材料名", "Fiber Material Name", 136, 303, 296, 312},
    FieldPlace{"Edit58", "纤维起始编号", "Fiber Start Number", 136, 342, 336, 350},
};

constexpr std::array PointFields{
    FieldPlace{"Edit59", "钢筋面积 A", "Reinforce Area", 136, 56, 52, 67},
    FieldPlace{"Edit60", "坐标1", "Coordinate-1", 136, 107, 105, 120},
    FieldPlace{"Edit61", "坐标2", "Coordinate-2", 136, 160, 158, 173},
    FieldPlace{"Edit62", "单元名称", "Element Name", 136, 212, 211, 226},
    FieldPlace{"ComboBox7", "纤维材料名", "Fiber Material Name", 136, 264, 264, 279},
    FieldPlace{"Edit64", "纤维起始编号", "Fiber Start Number", 136, 318, 317, 332},
};

constexpr std::array<QPoint, 4> PanelButtons{QPoint{24, 28}, QPoint{144, 28}, QPoint{24, 85},
                                             QPoint{144, 85}};

// Tabs 4 to 7 share the frame of their group boxes.
constexpr TabPlace LowerTab(std::span<const FieldPlace> fields, QPoint image) {
  return {fields,
          16,
          113,
          {11, 16, 265, 377},
          {291, 16, 473, 289},
          {11, 400, 265, 145},
          {291, 312, 473, 233},
          {87, 16},
          {315, 16},
          image,
          209,
          PanelButtons,
          FocusFamily::FieldsButtonsMemo};
}

constexpr std::array Tabs{
    TabPlace{PipeFields,
             16,
             113,
             {11, 8, 265, 377},
             {291, 8, 473, 289},
             {11, 400, 265, 145},
             {291, 312, 473, 233},
             {87, 16},
             {315, 16},
             {7, 39},
             209,
             PanelButtons,
             FocusFamily::FieldsButtonsMemo},
    TabPlace{BoxFields,
             18,
             113,
             {11, 8, 265, 393},
             {291, 8, 473, 289},
             {11, 408, 265, 137},
             {291, 304, 473, 241},
             {87, 17},
             {316, 17},
             {6, 39},
             217,
             {QPoint{24, 27}, QPoint{144, 27}, QPoint{24, 83}, QPoint{144, 83}},
             FocusFamily::FieldsMemoButtons},
    TabPlace{ISectionFields,
             18,
             109,
             {11, 8, 265, 537},
             {291, 8, 473, 289},
             {291, 472, 473, 73},
             {291, 304, 473, 161},
             {87, 17},
             {316, 17},
             {7, 39},
             137,
             {QPoint{14, 22}, QPoint{127, 22}, QPoint{242, 22}, QPoint{358, 21}},
             FocusFamily::FieldsButtonsMemo},
    LowerTab(PlateFields, {12, 39}),
    [] {
      TabPlace circle = LowerTab(CircleFields, {12, 31});
      circle.focus = FocusFamily::MemoButtonsFields;
      return circle;
    }(),
    LowerTab(RowFields, {12, 23}),
    LowerTab(PointFields, {12, 23}),
};

}  // namespace

std::span<const TabPlace> TabPlaces() {
  return Tabs;
}

}  // namespace tessaline::ui
