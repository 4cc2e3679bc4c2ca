#include "ui/ComposerPicture.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tessaline::ui {
namespace {

constexpr int Margin = 12;  // pixels around the fitted section
constexpr int LegendSwatch = 10;

double DotRadius(double area) {
  return std::sqrt(std::max(area, 0.0) / std::numbers::pi);
}

}  // namespace

QColor MaterialColor(std::size_t index) {
  static const std::array<QColor, 8> colors{
      QColor(0x1f, 0x5f, 0xbf), QColor(0xd0, 0x40, 0x20), QColor(0x20, 0x90, 0x40), QColor(0x90, 0x40, 0xb0),
      QColor(0xc0, 0x90, 0x00), QColor(0x00, 0x90, 0x90), QColor(0xb0, 0x30, 0x70), QColor(0x60, 0x60, 0x60)};
  return colors[index % colors.size()];
}

ComposerPicture::ComposerPicture(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 120);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ComposerPicture::SetFibers(std::vector<ComposedFiber> fibers, std::vector<std::string> materials) {
  fibers_ = std::move(fibers);
  materials_ = std::move(materials);
  Measure();
  update();
}

void ComposerPicture::Measure() {
  left_ = right_ = bottom_ = top_ = 0;
  for (const ComposedFiber& placed : fibers_) {
    const double r = DotRadius(placed.fiber.area);
    left_ = std::min(left_, placed.fiber.coord1 - r);
    right_ = std::max(right_, placed.fiber.coord1 + r);
    bottom_ = std::min(bottom_, placed.fiber.coord2 - r);
    top_ = std::max(top_, placed.fiber.coord2 + r);
  }
  // A section of one point, or none, still gets a scale.
  if (right_ - left_ <= 0 && top_ - bottom_ <= 0) {
    left_ = bottom_ = -1;
    right_ = top_ = 1;
  }
}

double ComposerPicture::Scale() const {
  const double width = std::max(1, this->width() - 2 * Margin);
  const double height = std::max(1, this->height() - 2 * Margin);
  const double spanX = right_ - left_;
  const double spanY = top_ - bottom_;
  if (spanX <= 0) return height / spanY;
  if (spanY <= 0) return width / spanX;
  return std::min(width / spanX, height / spanY);
}

QPointF ComposerPicture::ToPixel(double coord1, double coord2) const {
  const double scale = Scale();
  const double centreX = (left_ + right_) / 2;
  const double centreY = (bottom_ + top_) / 2;
  return {width() / 2.0 + (coord1 - centreX) * scale, height() / 2.0 - (coord2 - centreY) * scale};
}

void ComposerPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);

  const QPointF origin = ToPixel(0, 0);
  painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
  painter.drawLine(QPointF(0, origin.y()), QPointF(width(), origin.y()));
  painter.drawLine(QPointF(origin.x(), 0), QPointF(origin.x(), height()));
  painter.setPen(Qt::darkGray);
  painter.drawText(QPointF(width() - Margin - 8, origin.y() - 4), QStringLiteral("1"));
  painter.drawText(QPointF(origin.x() + 4, Margin), QStringLiteral("2"));

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double scale = Scale();
  std::size_t brush = materials_.size();  // none set yet
  for (const ComposedFiber& placed : fibers_) {
    if (placed.material != brush) {
      brush = placed.material;
      painter.setBrush(MaterialColor(brush));
    }
    const double r = std::max(DotRadius(placed.fiber.area) * scale, MinDotRadius);
    painter.drawEllipse(ToPixel(placed.fiber.coord1, placed.fiber.coord2), r, r);
  }

  painter.setRenderHint(QPainter::Antialiasing, false);
  const int line = fontMetrics().height();
  for (std::size_t m = 0; m < materials_.size(); ++m) {
    const int top = Margin / 2 + static_cast<int>(m) * line;
    painter.setBrush(MaterialColor(m));
    painter.setPen(Qt::black);
    painter.drawRect(Margin / 2, top + (line - LegendSwatch) / 2, LegendSwatch, LegendSwatch);
    painter.drawText(QPoint(Margin / 2 + LegendSwatch + 4, top + fontMetrics().ascent()),
                     QString::fromStdString(materials_[m]));
  }
}

}  // namespace tessaline::ui
