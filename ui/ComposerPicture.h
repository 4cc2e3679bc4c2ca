#pragma once
// The composite section to scale: every fiber a filled dot whose area is the fiber's area on the drawing's
// scale (never smaller than MinDotRadius, so single bars stay visible), a colour per material with its
// legend, and axes 1 (to the right) and 2 (upwards) through the origin. The whole, origin included, is
// fitted to the widget with equal scales on both axes.
//
//   picture.SetFibers(section.fibers, section.materials);   // fitted and painted on the next paint
//   picture.ToPixel(0, 0);                                  // where the axes cross

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/ComposerListing.h"

namespace tessaline::ui {

inline constexpr double MinDotRadius = 1.5;  // pixels

// Material `index`'s colour; eight that tell apart on white, then round again.
QColor MaterialColor(std::size_t index);

class ComposerPicture : public QWidget {
  Q_OBJECT

 public:
  explicit ComposerPicture(QWidget* parent = nullptr);

  void SetFibers(std::vector<ComposedFiber> fibers, std::vector<std::string> materials);
  const std::vector<ComposedFiber>& Fibers() const { return fibers_; }

  // The widget's pixel of the section's point (coord1, coord2) at the current size.
  QPointF ToPixel(double coord1, double coord2) const;
  // Pixels per unit of length.
  double Scale() const;

  QSize sizeHint() const override { return {480, 400}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The section's extent, the dots' own size and the origin included.
  void Measure();

  std::vector<ComposedFiber> fibers_;
  std::vector<std::string> materials_;
  double left_ = -1;
  double right_ = 1;
  double bottom_ = -1;
  double top_ = 1;
};

}  // namespace tessaline::ui
