/*
 * Holds the fixed pixel geometry of the seven tabs as compile-time tables. Each kind of tab has an
 * array of field rows, and Tabs joins those arrays to the frames, captions, buttons and focus
 * order, with LowerTab filling in what four of the tabs have in common. TabPlaces hands out the
 * finished table as a view. The spans inside it point at the field arrays, so those have to keep
 * static storage.
 */
#include "ui/FormLayout.h"

namespace tessaline::ui {
namespace {

// Each row reads symbol, control name, left edge, control top, then the tops of the two labels.
// For D the control runs from y 40 to 61 (FieldHeight is 21) beside labels at 36 and 52. The last
// control ends at 321 + 21 = 342, inside the 377-pixel input box.
constexpr std::array PipeFields{
    FieldPlace{"D", "Edit1", 136, 40, 36, 52},
    FieldPlace{"t", "Edit2", 136, 79, 77, 93},
    FieldPlace{"n", "Edit3", 136, 121, 120, 136},
    FieldPlace{"coord1", "Edit4", 136, 162, 160, 176},
    FieldPlace{"coord2", "Edit5", 136, 202, 200, 216},
    FieldPlace{"element", "Edit6", 136, 241, 240, 256},
    FieldPlace{"material", "ComboBox1", 136, 280, 280, 296},
    FieldPlace{"start", "Edit8", 136, 321, 320, 336},
};

// Control names do not follow the rows here: b is Edit18 and n2 is Edit17, so a name cannot be
// worked out from its position. The left edge also moves from 136 to 137 at coord1.
constexpr std::array BoxFields{
    FieldPlace{"a", "Edit9", 136, 23, 23, 35},
    FieldPlace{"b", "Edit18", 136, 60, 60, 74},
    FieldPlace{"t", "Edit10", 136, 98, 97, 110},
    FieldPlace{"n1", "Edit11", 136, 137, 134, 148},
    FieldPlace{"n2", "Edit17", 136, 176, 173, 188},
    FieldPlace{"coord1", "Edit12", 137, 216, 213, 227},
    FieldPlace{"coord2", "Edit13", 137, 254, 252, 266},
    FieldPlace{"element", "Edit14", 137, 291, 290, 303},
    FieldPlace{"material", "ComboBox2", 137, 328, 325, 337},
    FieldPlace{"start", "Edit16", 137, 363, 360, 374},
};

// Fourteen rows need this tab's taller input box of 537 pixels: the last control ends at 504 + 21
// = 525.
constexpr std::array ISectionFields{
    FieldPlace{"b1", "Edit19", 143, 26, 22, 37},
    FieldPlace{"t1", "Edit20", 143, 63, 60, 75},
    FieldPlace{"b2", "Edit21", 143, 100, 98, 112},
    FieldPlace{"t2", "Edit22", 143, 136, 134, 149},
    FieldPlace{"h", "Edit23", 143, 172, 173, 187},
    FieldPlace{"t3", "Edit24", 143, 208, 209, 222},
    FieldPlace{"n1", "Edit25", 143, 245, 244, 258},
    FieldPlace{"n2", "Edit26", 143, 282, 282, 297},
    FieldPlace{"n3", "Edit27", 142, 320, 322, 336},
    FieldPlace{"coord1", "Edit28", 142, 357, 358, 373},
    FieldPlace{"coord2", "Edit29", 142, 394, 395, 410},
    FieldPlace{"element", "Edit30", 142, 430, 433, 446},
    FieldPlace{"material", "ComboBox3", 142, 468, 468, 480},
    FieldPlace{"start", "Edit32", 142, 504, 503, 517},
};

constexpr std::array PlateFields{
    FieldPlace{"a", "Edit33", 136, 32, 28, 43},
    FieldPlace{"t", "Edit34", 136, 68, 65, 80},
    FieldPlace{"n", "Edit35", 136, 107, 105, 120},
    FieldPlace{"coord1", "Edit36", 136, 147, 145, 160},
    FieldPlace{"coord2", "Edit37", 136, 186, 185, 198},
    FieldPlace{"theta", "Edit38", 137, 224, 222, 235},
    FieldPlace{"element", "Edit39", 136, 264, 259, 273},
    FieldPlace{"material", "ComboBox4", 136, 303, 296, 312},
    FieldPlace{"start", "Edit41", 136, 342, 336, 350},
};

// The positions equal the pipe's row for row, so the two tabs stay aligned only if both tables
// change together.
constexpr std::array CircleFields{
    FieldPlace{"D", "Edit42", 136, 40, 36, 52},
    FieldPlace{"A", "Edit43", 136, 79, 77, 93},
    FieldPlace{"n", "Edit44", 136, 121, 120, 136},
    FieldPlace{"coord1", "Edit45", 136, 162, 160, 176},
    FieldPlace{"coord2", "Edit46", 136, 202, 200, 216},
    FieldPlace{"element", "Edit47", 136, 241, 240, 256},
    FieldPlace{"material", "ComboBox5", 136, 280, 280, 296},
    FieldPlace{"start", "Edit49", 136, 321, 320, 336},
};

// The positions equal the plate's row for row, including theta's left edge of 137. The first
// symbol is a small d, distinct from the D of the pipe and the circle.
constexpr std::array RowFields{
    FieldPlace{"d", "Edit50", 136, 32, 28, 43},
    FieldPlace{"A", "Edit51", 136, 68, 65, 80},
    FieldPlace{"n", "Edit52", 136, 107, 105, 120},
    FieldPlace{"coord1", "Edit53", 136, 147, 145, 160},
    FieldPlace{"coord2", "Edit54", 136, 186, 185, 198},
    FieldPlace{"theta", "Edit55", 137, 224, 222, 235},
    FieldPlace{"element", "Edit56", 136, 264, 259, 273},
    FieldPlace{"material", "ComboBox6", 136, 303, 296, 312},
    FieldPlace{"start", "Edit58", 136, 342, 336, 350},
};

// Six rows share a 377-pixel input box, so they step 51 to 54 pixels where the pipe's eight step
// about 40.
constexpr std::array PointFields{
    FieldPlace{"A", "Edit59", 136, 56, 52, 67},
    FieldPlace{"coord1", "Edit60", 136, 107, 105, 120},
    FieldPlace{"coord2", "Edit61", 136, 160, 158, 173},
    FieldPlace{"element", "Edit62", 136, 212, 211, 226},
    FieldPlace{"material", "ComboBox7", 136, 264, 264, 279},
    FieldPlace{"start", "Edit64", 136, 318, 317, 332},
};

// Two by two: at 100 by 40 pixels each, the last button reaches x 244 and y 125, within the 265 by
// 145 control panel.
constexpr std::array<QPoint, 4> PanelButtons{QPoint{24, 28}, QPoint{144, 28}, QPoint{24, 85},
                                             QPoint{144, 85}};

// Tabs 4 to 7 share the frame of their group boxes.
constexpr TabPlace LowerTab(std::string_view kind, std::span<const FieldPlace> fields, QPoint image) {
  // Values match TabPlace's members by position alone, so two swapped rectangles would still
  // compile. Here 16 is the label x, 113 the field width and 209 the memo height; the memo starts
  // at y 16 and ends at 225, inside the output box's 233.
  return {kind,
          fields,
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

// On every tab both columns end at y 545, for the pipe 400 + 145 and 312 + 233, so a box can grow
// only at its neighbour's expense.
constexpr std::array Tabs{
    TabPlace{"pipe",
             PipeFields,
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
    TabPlace{"box",
             BoxFields,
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
    TabPlace{"isection",
             ISectionFields,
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
    LowerTab("plate", PlateFields, {12, 39}),
    [] {
      // The lambda runs during constant evaluation, which lets one entry be adjusted after it is
      // built while the table stays constexpr.
      TabPlace circle = LowerTab("circle", CircleFields, {12, 31});
      circle.focus = FocusFamily::MemoButtonsFields;
      return circle;
    }(),
    LowerTab("row", RowFields, {12, 23}),
    LowerTab("point", PointFields, {12, 23}),
};

}  // namespace

std::span<const TabPlace> TabPlaces() {
  return Tabs;
}

}  // namespace tessaline::ui
