#pragma once
// Where every control of the seven tabs stands, and what its labels say: pixels at 96 dpi, each relative
// to the control that holds it. The defaults and the reading order come from the core's SectionKinds().

#include <QPoint>
#include <QRect>
#include <array>
#include <span>
#include <string_view>

namespace tessaline::ui {

// One field of an input area: its control, its two labels and their tops.
struct FieldPlace {
  std::string_view control;  // "Edit1", "ComboBox1"
  std::string_view chinese;  // "直径 D"
  std::string_view english;  // "Diameter"
  int x;                     // the field's left edge
  int top;
  int chineseTop;
  int englishTop;
};

// The order the Tab key follows through a tab, after the tab strip.
enum class FocusFamily {
  FieldsButtonsMemo,  // tabs 1, 3, 4, 6, 7
  FieldsMemoButtons,  // tab 2
  MemoButtonsFields,  // tab 5
};

struct TabPlace {
  std::span<const FieldPlace> fields;  // top to bottom
  int labelX;                          // both labels of every field
  int fieldWidth;
  QRect input;    // "信息输入区 Information Input"
  QRect picture;  // "图形区 Picture Zone"
  QRect control;  // "控制面板 Control Panel"
  QRect output;   // "输出纤维离散信息 Print Fiber Information"
  QPoint imageCaption;
  QPoint diagramCaption;
  QPoint image;  // the schematic picture's 220 × 250 frame
  int memoHeight;
  std::array<QPoint, 4> buttons;  // Print, Copy, Clear, Exit
  FocusFamily focus;
};

inline constexpr int FieldHeight = 21;
inline constexpr QSize ImageFrame{220, 250};
inline constexpr QPoint DiagramAt{241, 22};
inline constexpr QPoint MemoAt{8, 16};
inline constexpr int MemoWidth = 457;
inline constexpr QSize ButtonSize{100, 40};

// In the order of the tabs.
std::span<const TabPlace> TabPlaces();

}  // namespace tessaline::ui
