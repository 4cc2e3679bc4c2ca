#pragma once
// A tab's check diagram on screen: the drawing is kept in an image of the surface's size and painted
// from it. The image is dropped whenever the platform would have lost the drawing: on Erase, and when
// the surface is hidden (its tab left, the window minimised).

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QWidget>
#include <optional>

#include "diagram/CheckDiagram.h"

namespace tessaline::ui {

class PaintBoxDiagram : public QWidget, public CheckDiagram {
 public:
  PaintBoxDiagram(QSize size, QWidget* parent);
  ~PaintBoxDiagram() override;

  int Width() const override { return width(); }
  int Height() const override { return height(); }
  void Erase() override;
  void SetPenColor(Color color) override;
  void SetPenWidth(int width) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;

  // True while nothing is drawn: the surface shows the bare background.
  bool IsBlank() const { return image_.isNull(); }
  // A copy of the kept drawing, transparent where nothing is drawn; a null image when blank.
  QImage Snapshot();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The painter on the kept image, begun on first use and ended before the image is shown or dropped.
  QPainter& Canvas();
  void EndPainting();
  void Changed();

  // A small ellipse drawn once and stamped wherever the same one is drawn again: the bars of a circle
  // or a row come by the thousand, and stroking each anew costs ten times as much.
  const QImage& Stamp(QSize size);

  QImage image_;
  QPainter painter_;
  QImage stamp_;
  QSize stampSize_;
  QPen stampPen_;
  QPen pen_;
  bool penChanged_ = true;
  QPoint position_;
  // The line or ellipse drawn last, while nothing has been drawn over it: the same shape on the same
  // pixels with the same pen changes none, and the marks of a long Print fall on those of the fiber before
  // by the hundred.
  struct Shape {
    bool ellipse;
    QLine corners;
    friend bool operator==(const Shape&, const Shape&) = default;
  };
  std::optional<Shape> lastShape_;
  bool updatePending_ = false;
};

}  // namespace tessaline::ui
