#include "ui/Application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QSvgRenderer>
#include <QWidget>
#include <algorithm>

#include "diagram/CheckDiagram.h"

namespace tessaline::ui {
namespace {

QStringList WithFallbacks(QStringList families) {
  // WenQuanYi Micro Hei carries both scripts with Latin letters about as wide as MS Sans Serif's; the
  // system's sans (DejaVu Sans on Debian) is a tenth wider, which runs the longest labels into their fields.
  families << QStringLiteral("WenQuanYi Micro Hei") << QStringLiteral("Noto Sans CJK SC")
           << QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return families;
}

// Fusion with tabs padded as narrowly as the form's: its own padding would push the seventh tab out.
class FormStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 12;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

}  // namespace

QFont FormFont() {
  QFont font;
  font.setFamilies(WithFallbacks({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif")}));
  font.setPixelSize(11);
  return font;
}

QFont MemoFont() {
  QFont font;
  font.setFamilies(WithFallbacks({QStringLiteral("Calibri"), QStringLiteral("Carlito")}));
  font.setPixelSize(16);
  return font;
}

QIcon ProgramIcon() {
  QSvgRenderer svg(QStringLiteral(":/pictures/Icon.svg"));
  QIcon icon;
  for (const int side : {16, 24, 32, 48, 64, 128}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

void FitToTitle(QWidget& dialog) {
  // A title bar's icon and its three buttons take up to some 180 pixels (46-pixel buttons on Windows).
  constexpr int FrameControls = 180;
  QFont title = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  title.setBold(true);
  const int needed = QFontMetrics(title).horizontalAdvance(dialog.windowTitle()) + FrameControls;
  const QSize hint = dialog.sizeHint();
  dialog.setFixedSize(std::max(hint.width(), needed), hint.height());
}

void ConfigureApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("tessaline"));
  QApplication::setApplicationVersion(QStringLiteral(TESSALINE_VERSION));
  // Fixed pixel positions need one style's metrics everywhere.
  app.setStyle(new FormStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
  QPalette palette = app.style()->standardPalette();
  const QColor face(clBtnFace.red, clBtnFace.green, clBtnFace.blue);
  palette.setColor(QPalette::Window, face);
  palette.setColor(QPalette::Button, face);
  app.setPalette(palette);
}

}  // namespace tessaline::ui
