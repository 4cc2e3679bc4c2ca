#pragma once
// The seven tabs: which kind each shows, the names of its controls and where every control stands, in
// pixels at 96 dpi, each relative to the control that holds it. Their labels and defaults come from the
// kind's fields in the core's table; a field without a control here (the walls' layers) keeps its default.

#include <QPoint>
#include <QRect>
#include <array>
#include <span>
#include <string_view>

namespace tessaline::ui {

// One field of an input area: the kind's field it shows, its control's name, the control's left edge and
// top, and the tops of its two labels.
struct FieldPlace {
  std::string_view symbol;   // "D"
  std::string_view control;  // "Edit1", "ComboBox1"
  int x;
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
  std::string_view kind;               // its name in the table of kinds: "pipe"
  std::span<const FieldPlace> fields;  // in the kind's reading order, which runs top to bottom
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
inline constexpr std::size_t WindowTabCount = 7;

}  // namespace tessaline::ui
