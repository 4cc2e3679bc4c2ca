#pragma once
// The program's look, the same for the window, its tests and its tools: style, colours, fonts, title.

#include <QFont>
#include <QIcon>
#include <QString>

class QApplication;
class QWidget;

namespace tessaline::ui {

// Heads the window, the About message and the error display.
inline const QString ApplicationTitle = QStringLiteral("Tessaline Tessaline");

// Names the application, sets the Fusion style, the button-face palette and the form's font.
void ConfigureApplication(QApplication& app);

// The form's face, 11-pixel character height: "MS Sans Serif" where the machine has it, otherwise a
// face of like width that also carries the Chinese labels.
QFont FormFont();
// The output boxes' face, 16-pixel character height: "Calibri", else its metric twin Carlito.
QFont MemoFont();
// The program's icon, drawn from its SVG at the usual sizes.
QIcon ProgramIcon();

// Widens the dialog so that a window manager's title bar has room for its whole title beside the bar's
// icon and buttons, and keeps it at that size, so that no resize handle is drawn under it.
// A progress dialog 200 pixels wide titled "Tessaline Tessaline" -> some 350 pixels, fixed.
void FitToTitle(QWidget& dialog);

}  // namespace tessaline::ui
