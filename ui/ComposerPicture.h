#pragma once
// The composite section to scale: each part's outline to scale, lightly filled in its material's colour;
// in a solid region (a part whose kind has an outline) the lines between its cells, left out where they
// would lie closer than a few pixels, and each fiber a small dot in its cell; every bar on
// top a filled dot whose area is the fiber's area on the drawing's scale (never smaller than MinDotRadius,
// so single bars stay visible); a colour per material with its legend of the materials drawn; axes 1
// (to the right) and 2 (upwards) through the origin, and each part's reference point as a cross with its
// part's number. The whole, origin included, is
// fitted to the widget with equal scales on both axes; the wheel zooms about the pointer, dragging pans,
// a double click fits the whole again. The drawing is kept in an image and painted from it, so that only
// a change of the fibers, the size or the view draws the fibers again; hovering a dot names its fiber
// in a tool tip.
//
//   picture.SetFibers(section.fibers, section.materials, section.references, section.outlines);
//                                                           // drawn on the next paint
//   picture.ToPixel(0, 0);                                  // where the axes cross
//   picture.FiberAt(picture.ToPixel(fiber.coord1, fiber.coord2));   // that fiber's index

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "ui/ComposerListing.h"

class QPainter;
class QPainterPath;

namespace tessaline::ui {

inline constexpr double MinDotRadius = 1.5;  // pixels

// The `index`th colour a material is given; eight that tell apart on white, then round again.
QColor MaterialColor(std::size_t index);

class ComposerPicture : public QWidget {
  Q_OBJECT

 public:
  explicit ComposerPicture(QWidget* parent = nullptr);

  void SetFibers(std::vector<ComposedFiber> fibers, std::vector<std::string> materials,
                 std::vector<ReferencePoint> references, std::vector<ComposedOutline> outlines = {});
  const std::vector<ComposedFiber>& Fibers() const { return fibers_; }
  const std::vector<ComposedOutline>& Outlines() const { return outlines_; }
  // The colour of material `material` of the fibers: a material keeps the colour it was first given by
  // this picture however the parts change (MaterialColor(0) for the first name seen, 1 for the next...).
  QColor ColorOf(std::size_t material) const { return colors_.at(material); }
  // The materials the legend lists: those with fibers, in order.
  QStringList LegendNames() const;

  // The widget's pixel of the section's point (coord1, coord2) at the current size.
  QPointF ToPixel(double coord1, double coord2) const;
  // Pixels per unit of length at the current size.
  double Scale() const;
  // The last-drawn bar whose dot covers `pixel`, as the eye sees the topmost, else the last fiber of a
  // solid region whose cell's equal-area disc covers it; nullopt where none does.
  std::optional<std::size_t> FiberAt(QPointF pixel) const;
  // Fiber `index` as its tool tip names it:
  // "rebar-021  iSteel01\nA = 314.2\n(0.000000, 160.000000)"
  QString FiberText(std::size_t index) const;

  // The view: ZoomAt(p, 2) doubles the scale and keeps the point under pixel p where it is; PanBy moves
  // the drawing by so many pixels; FitToView shows the whole again. The view stays while the fibers change.
  void ZoomAt(QPointF pixel, double factor);
  void PanBy(QPointF pixels);
  void FitToView();

  // The whole drawing at `size`, onto any painter: the widget's kept image, a benchmark's, a file's.
  void Paint(QPainter& painter, QSize size) const;

  QSize sizeHint() const override { return {480, 400}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct Frame {
    double scale;
    QPointF centre;  // the widget's pixel of the section's middle
  };
  // The whole fitted to `size`, then the view's zoom and pan.
  Frame Fitted(QSize size) const;
  Frame FrameFor(QSize size) const;
  void ViewChanged();
  static QPointF Map(const Frame& frame, double coord1, double coord2);
  // A ring of lines and arcs as one closed subpath.
  static void AddRing(QPainterPath& path, const Frame& frame, const PlacedRing& ring);
  // The lines between the outline's cells within `view`, over its fill; `path` is its outline drawn.
  void DrawCells(QPainter& painter, const Frame& frame, const QRectF& view, const ComposedOutline& outline,
                 const QPainterPath& path) const;
  // The section's extent, the dots' own size, the outlines and the origin included.
  void Measure();

  std::vector<ComposedFiber> fibers_;
  std::vector<std::string> materials_;
  std::vector<QColor> colors_;           // of each of materials_
  std::vector<bool> hasFibers_;          // of each of materials_
  std::vector<std::string> colorOrder_;  // every material's name in the order first seen
  std::vector<ReferencePoint> references_;
  std::vector<ComposedOutline> outlines_;
  double left_ = -1;
  double right_ = 1;
  double bottom_ = -1;
  double top_ = 1;
  double zoom_ = 1;
  QPointF pan_;
  std::optional<QPointF> dragFrom_;
  QImage drawing_;  // null until painted, and again after every change
};

}  // namespace tessaline::ui
