/*
 * Loads an SVG once at construction and renders it anew at each paint.
 */
#include "ui/Picture.h"

#include <QPainter>

namespace tessaline::ui {

Picture::Picture(const QString& resource, QSize frame, QWidget* parent)
    : QWidget(parent), renderer_(resource) {
  setFixedSize(frame);
  // The renderer's default would stretch the drawing to fill the frame.
  renderer_.setAspectRatioMode(Qt::KeepAspectRatio);
}

void Picture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer_.render(&painter, QRectF(rect()));
}

}  // namespace tessaline::ui
