#include "ui/PaintBoxDiagram.h"

#include <QPaintEvent>

namespace tessaline::ui {
namespace {

QColor ToQColor(Color color) {
  return {color.red, color.green, color.blue};
}

constexpr int MaxStamp = 32;

// Room around a stamped ellipse for its pen, which spreads to both sides of the outline.
int StampMargin(const QPen& pen) {
  return pen.width() / 2 + 2;
}

// The box between two corners given in either order; the outline runs along its edges.
QRectF Box(int x1, int y1, int x2, int y2) {
  return QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
}

}  // namespace

PaintBoxDiagram::PaintBoxDiagram(QSize size, QWidget* parent)
    : QWidget(parent), pen_(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) {
  setFixedSize(size);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

PaintBoxDiagram::~PaintBoxDiagram() {
  EndPainting();
}

void PaintBoxDiagram::Erase() {
  EndPainting();
  image_ = QImage();
  lastShape_.reset();
  updatePending_ = false;
  update();
}

void PaintBoxDiagram::SetPenColor(Color color) {
  const QColor wanted = ToQColor(color);
  if (pen_.color() == wanted) return;
  pen_.setColor(wanted);
  penChanged_ = true;
  lastShape_.reset();
}

void PaintBoxDiagram::SetPenWidth(int width) {
  if (pen_.width() == width) return;
  pen_.setWidth(width);
  // Wide outlines end round so their corners close; a thin mark's end cannot be told apart, and
  // a flat end draws six times faster.
  pen_.setCapStyle(width > 2 ? Qt::RoundCap : Qt::FlatCap);
  penChanged_ = true;
  lastShape_.reset();
}

void PaintBoxDiagram::MoveTo(int x, int y) {
  position_ = {x, y};
}

void PaintBoxDiagram::LineTo(int x, int y) {
  const Shape line{false, QLine(position_, {x, y})};
  if (line != lastShape_) {
    Canvas().drawLine(line.corners);
    lastShape_ = line;
  }
  position_ = line.corners.p2();
  Changed();
}

void PaintBoxDiagram::Rectangle(int x1, int y1, int x2, int y2) {
  Canvas().drawRect(Box(x1, y1, x2, y2));
  lastShape_.reset();
  Changed();
}

void PaintBoxDiagram::Ellipse(int x1, int y1, int x2, int y2) {
  const Shape ellipse{true, QLine(x1, y1, x2, y2)};
  if (ellipse == lastShape_) return;
  const QRectF box = Box(x1, y1, x2, y2);
  if (box.width() <= MaxStamp && box.height() <= MaxStamp) {
    const QImage& stamp = Stamp(box.size().toSize());
    Canvas().drawImage(box.topLeft().toPoint() - QPoint(StampMargin(pen_), StampMargin(pen_)), stamp);
  } else {
    Canvas().drawEllipse(box);
  }
  lastShape_ = ellipse;
  Changed();
}

const QImage& PaintBoxDiagram::Stamp(QSize size) {
  if (stamp_.isNull() || stampSize_ != size || stampPen_ != pen_) {
    const int margin = StampMargin(pen_);
    stamp_ = QImage(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    stamp_.fill(Qt::transparent);
    QPainter painter(&stamp_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(pen_);
    painter.setBrush(ToQColor(clBtnFace));
    painter.drawEllipse(QRectF(margin, margin, size.width(), size.height()));
    stampSize_ = size;
    stampPen_ = pen_;
  }
  return stamp_;
}

QImage PaintBoxDiagram::Snapshot() {
  EndPainting();
  return image_.copy();
}

QPainter& PaintBoxDiagram::Canvas() {
  if (image_.isNull()) {
    // Transparent where nothing is drawn, so the background and the caption above show through.
    image_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
  }
  if (!painter_.isActive()) {
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setBrush(ToQColor(clBtnFace));
    penChanged_ = true;
  }
  if (penChanged_) {
    painter_.setPen(pen_);
    penChanged_ = false;
  }
  return painter_;
}

void PaintBoxDiagram::EndPainting() {
  if (painter_.isActive()) painter_.end();
}

void PaintBoxDiagram::Changed() {
  // One repaint request per batch of drawing, not one per mark.
  if (updatePending_) return;
  updatePending_ = true;
  update();
}

void PaintBoxDiagram::paintEvent(QPaintEvent* event) {
  updatePending_ = false;
  if (image_.isNull()) return;
  EndPainting();
  QPainter screen(this);
  screen.drawImage(event->rect(), image_, event->rect());
}

void PaintBoxDiagram::hideEvent(QHideEvent* event) {
  Erase();
  QWidget::hideEvent(event);
}

}  // namespace tessaline::ui
