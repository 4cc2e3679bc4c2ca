#include "ui/FormLayout.h"

namespace tessaline::ui {
namespace {

constexpr std::array PipeFields{
    FieldPlace{136, 40, 36, 52},     // Edit1
    FieldPlace{136, 79, 77, 93},     // Edit2
    FieldPlace{136, 121, 120, 136},  // Edit3
    FieldPlace{136, 162, 160, 176},  // Edit4
    FieldPlace{136, 202, 200, 216},  // Edit5
    FieldPlace{136, 241, 240, 256},  // Edit6
    FieldPlace{136, 280, 280, 296},  // ComboBox1
    FieldPlace{136, 321, 320, 336},  // Edit8
};

constexpr std::array BoxFields{
    FieldPlace{136, 23, 23, 35},     // Edit9
    FieldPlace{136, 60, 60, 74},     // Edit18
    FieldPlace{136, 98, 97, 110},    // Edit10
    FieldPlace{136, 137, 134, 148},  // Edit11
    FieldPlace{136, 176, 173, 188},  // Edit17
    FieldPlace{137, 216, 213, 227},  // Edit12
    FieldPlace{137, 254, 252, 266},  // Edit13
    FieldPlace{137, 291, 290, 303},  // Edit14
    FieldPlace{137, 328, 325, 337},  // ComboBox2
    FieldPlace{137, 363, 360, 374},  // Edit16
};

constexpr std::array ISectionFields{
    FieldPlace{143, 26, 22, 37},     // Edit19
    FieldPlace{143, 63, 60, 75},     // Edit20
    FieldPlace{143, 100, 98, 112},   // Edit21
    FieldPlace{143, 136, 134, 149},  // Edit22
    FieldPlace{143, 172, 173, 187},  // Edit23
    FieldPlace{143, 208, 209, 222},  // Edit24
    FieldPlace{143, 245, 244, 258},  // Edit25
    FieldPlace{143, 282, 282, 297},  // Edit26
    FieldPlace{142, 320, 322, 336},  // Edit27
    FieldPlace{142, 357, 358, 373},  // Edit28
    FieldPlace{142, 394, 395, 410},  // Edit29
    FieldPlace{142, 430, 433, 446},  // Edit30
    FieldPlace{142, 468, 468, 480},  // ComboBox3
    FieldPlace{142, 504, 503, 517},  // Edit32
};

constexpr std::array PlateFields{
    FieldPlace{136, 32, 28, 43},     // Edit33
    FieldPlace{136, 68, 65, 80},     // Edit34
    FieldPlace{136, 107, 105, 120},  // Edit35
    FieldPlace{136, 147, 145, 160},  // Edit36
    FieldPlace{136, 186, 185, 198},  // Edit37
    FieldPlace{137, 224, 222, 235},  // Edit38
    FieldPlace{136, 264, 259, 273},  // Edit39
    FieldPlace{136, 303, 296, 312},  // ComboBox4
    FieldPlace{136, 342, 336, 350},  // Edit41
};

constexpr std::array CircleFields{
    FieldPlace{136, 40, 36, 52},     // Edit42
    FieldPlace{136, 79, 77, 93},     // Edit43
    FieldPlace{136, 121, 120, 136},  // Edit44
    FieldPlace{136, 162, 160, 176},  // Edit45
    FieldPlace{136, 202, 200, 216},  // Edit46
    FieldPlace{136, 241, 240, 256},  // Edit47
    FieldPlace{136, 280, 280, 296},  // ComboBox5
    FieldPlace{136, 321, 320, 336},  // Edit49
};

constexpr std::array RowFields{
    FieldPlace{136, 32, 28, 43},     // Edit50
    FieldPlace{136, 68, 65, 80},     // Edit51
    FieldPlace{136, 107, 105, 120},  // Edit52
    FieldPlace{136, 147, 145, 160},  // Edit53
    FieldPlace{136, 186, 185, 198},  // Edit54
    FieldPlace{137, 224, 222, 235},  // Edit55
    FieldPlace{136, 264, 259, 273},  // Edit56
    FieldPlace{136, 303, 296, 312},  // ComboBox6
    FieldPlace{136, 342, 336, 350},  // Edit58
};

constexpr std::array PointFields{
    FieldPlace{136, 56, 52, 67},     // Edit59
    FieldPlace{136, 107, 105, 120},  // Edit60
    FieldPlace{136, 160, 158, 173},  // Edit61
    FieldPlace{136, 212, 211, 226},  // Edit62
    FieldPlace{136, 264, 264, 279},  // ComboBox7
    FieldPlace{136, 318, 317, 332},  // Edit64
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
