#include "ui/ComposerPicture.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include "core/NumberText.h"
#include "ui/Text.h"

namespace tessaline::ui {
namespace {

constexpr int Margin = 12;  // pixels around the fitted section
constexpr int LegendSwatch = 10;
constexpr int CrossArm = 6;      // pixels from a reference point's centre to the ends of its cross
constexpr int CrossGap = 2;      // and to where its arms begin
constexpr int OutlineFill = 40;  // the alpha of an outline's fill, light enough for every dot to show
constexpr int MeshLine = 110;    // the alpha of the lines between a solid region's cells
// Lines between cells closer than this are left out, family by family, with lines shorter than it: a dense
// mesh reads as its fill and dots, not as a solid mass of lines.
constexpr double MinCellGap = 4;  // pixels

// The part of the segment from `a` to `b` within `view` (Liang and Barsky's clipping); nullopt when none.
std::optional<QLineF> ClippedTo(const QRectF& view, QPointF a, QPointF b) {
  const QPointF d = b - a;
  double enter = 0, leave = 1;
  const std::array<std::pair<double, double>, 4> edges{
      std::pair{-d.x(), a.x() - view.left()}, std::pair{d.x(), view.right() - a.x()},
      std::pair{-d.y(), a.y() - view.top()}, std::pair{d.y(), view.bottom() - a.y()}};
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return std::nullopt;
      continue;
    }
    const double r = q / p;
    if (p < 0)
      enter = std::max(enter, r);
    else
      leave = std::min(leave, r);
    if (enter > leave) return std::nullopt;
  }
  return QLineF(a + d * enter, a + d * leave);
}

double DotRadius(double area) {
  return std::sqrt(std::max(area, 0.0) / std::numbers::pi);
}

// A fiber of a solid region is a small dot in its cell, a quarter of its cell's equal-area radius and
// within these bounds, so that neighbours never run together into one blob.
constexpr double MinCellDot = 0.75;  // pixels
constexpr double MaxCellDot = 2.5;   // pixels

double ScreenRadius(const ComposedFiber& placed, double scale) {
  const double r = DotRadius(placed.fiber.area) * scale;
  return placed.solid ? std::clamp(r / 4, MinCellDot, MaxCellDot) : std::max(r, MinDotRadius);
}

// Far enough to see one bar of a large section fill the view, short of coordinates the painter cannot take.
constexpr double MinZoom = 1.0 / 16;
constexpr double MaxZoom = 1e4;

// Larger dots are few; they are filled each on its own.
constexpr double MaxStampRadius = 40;

// A dot of radius `r` pixels in the middle of a square of an even number of pixels.
QImage Stamp(const QColor& color, double r, qreal ratio) {
  const int side = 2 * static_cast<int>(std::ceil(r)) + 2;
  QImage stamp(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
  stamp.setDevicePixelRatio(ratio);
  stamp.fill(Qt::transparent);
  QPainter painter(&stamp);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawEllipse(QPointF(side / 2.0, side / 2.0), r, r);
  return stamp;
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
  setMouseTracking(true);
}

void ComposerPicture::SetFibers(std::vector<ComposedFiber> fibers, std::vector<std::string> materials,
                                std::vector<ReferencePoint> references,
                                std::vector<ComposedOutline> outlines) {
  fibers_ = std::move(fibers);
  materials_ = std::move(materials);
  references_ = std::move(references);
  outlines_ = std::move(outlines);
  hasFibers_.assign(materials_.size(), false);
  for (const ComposedFiber& placed : fibers_) hasFibers_[placed.material] = true;
  std::vector<bool> drawn = hasFibers_;
  for (const ComposedOutline& outline : outlines_) drawn[outline.material] = true;
  // Only what is drawn takes a colour, so that a part of no fibers uses up none.
  colors_.assign(materials_.size(), QColor());
  for (std::size_t m = 0; m < materials_.size(); ++m) {
    if (!drawn[m]) continue;
    auto seen = std::find(colorOrder_.begin(), colorOrder_.end(), materials_[m]);
    if (seen == colorOrder_.end()) seen = colorOrder_.insert(colorOrder_.end(), materials_[m]);
    colors_[m] = MaterialColor(static_cast<std::size_t>(seen - colorOrder_.begin()));
  }
  Measure();
  drawing_ = QImage();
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
  for (const ReferencePoint& point : references_) {
    left_ = std::min(left_, point.coord1);
    right_ = std::max(right_, point.coord1);
    bottom_ = std::min(bottom_, point.coord2);
    top_ = std::max(top_, point.coord2);
  }
  const auto include = [this](double coord1, double coord2, double r) {
    left_ = std::min(left_, coord1 - r);
    right_ = std::max(right_, coord1 + r);
    bottom_ = std::min(bottom_, coord2 - r);
    top_ = std::max(top_, coord2 + r);
  };
  for (const ComposedOutline& outline : outlines_) {
    for (const PlacedRing& ring : PlacedRings(outline.shape)) {
      if (ring.whole) {
        include(ring.whole->centre.coord1, ring.whole->centre.coord2, ring.whole->radius);
        continue;
      }
      for (const PlacedSegment& segment : ring.segments) {
        include(segment.from.coord1, segment.from.coord2, 0);
        for (const ReferencePoint& extreme : segment.extremes) include(extreme.coord1, extreme.coord2, 0);
      }
    }
  }
  // A section of one point at the origin, or none, still gets a scale.
  if (right_ - left_ <= 0 && top_ - bottom_ <= 0) {
    left_ = bottom_ = -1;
    right_ = top_ = 1;
  }
}

ComposerPicture::Frame ComposerPicture::Fitted(QSize size) const {
  const double width = std::max(1, size.width() - 2 * Margin);
  const double height = std::max(1, size.height() - 2 * Margin);
  const double spanX = right_ - left_;
  const double spanY = top_ - bottom_;
  double scale = std::min(width / spanX, height / spanY);
  if (spanX <= 0) scale = height / spanY;
  if (spanY <= 0) scale = width / spanX;
  const QPointF middle(size.width() / 2.0 - (left_ + right_) / 2 * scale,
                       size.height() / 2.0 + (bottom_ + top_) / 2 * scale);
  return {scale, middle};
}

ComposerPicture::Frame ComposerPicture::FrameFor(QSize size) const {
  const Frame fitted = Fitted(size);
  const QPointF middle(size.width() / 2.0, size.height() / 2.0);
  return {fitted.scale * zoom_, middle + (fitted.centre - middle) * zoom_ + pan_};
}

void ComposerPicture::ZoomAt(QPointF pixel, double factor) {
  factor = std::clamp(zoom_ * factor, MinZoom, MaxZoom) / zoom_;
  const Frame before = FrameFor(size());
  const QPointF centre = pixel + (before.centre - pixel) * factor;
  zoom_ *= factor;
  pan_ = QPointF();
  pan_ = centre - FrameFor(size()).centre;
  ViewChanged();
}

void ComposerPicture::PanBy(QPointF pixels) {
  pan_ += pixels;
  ViewChanged();
}

void ComposerPicture::FitToView() {
  zoom_ = 1;
  pan_ = QPointF();
  ViewChanged();
}

void ComposerPicture::ViewChanged() {
  drawing_ = QImage();
  update();
}

void ComposerPicture::AddRing(QPainterPath& path, const Frame& frame, const PlacedRing& ring) {
  if (ring.segments.empty()) return;
  const auto at = [&frame](const ReferencePoint& point) { return Map(frame, point.coord1, point.coord2); };
  path.moveTo(at(ring.segments.front().from));
  for (std::size_t i = 0; i < ring.segments.size(); ++i) {
    const PlacedSegment& segment = ring.segments[i];
    if (segment.arc) {
      // The screen's coordinate 2 runs downwards, which leaves Qt's counter-clockwise angles as ours.
      const double r = segment.circle.radius * frame.scale;
      const QPointF centre = at(segment.circle.centre);
      path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), segment.startDegrees,
                 segment.sweepDegrees);
    } else if (i + 1 < ring.segments.size()) {
      path.lineTo(at(ring.segments[i + 1].from));
    }
  }
  // The last straight segment is the closing one, as a polygon's.
  path.closeSubpath();
}

void ComposerPicture::DrawCells(QPainter& painter, const Frame& frame, const QRectF& view,
                                const ComposedOutline& outline, const QPainterPath& path) const {
  const CellLines& cells = outline.cells;
  if (cells.Empty()) return;
  // A pixel's margin, so that a line along the view's edge is still drawn whole.
  const QRectF seen = view.adjusted(-1, -1, 1, 1);
  const auto at = [&frame](const ReferencePoint& point) { return Map(frame, point.coord1, point.coord2); };
  std::vector<QLineF> lines;
  const auto add = [&](QPointF from, QPointF to) {
    if (QLineF(from, to).length() < MinCellGap) return;
    if (const std::optional<QLineF> shown = ClippedTo(seen, from, to)) lines.push_back(*shown);
  };
  for (const CellLadder& ladder : cells.ladders) {
    if (Spacing(ladder) * frame.scale < MinCellGap) continue;
    for (std::int32_t i = 0; i < ladder.count; ++i) {
      const auto [from, to] = LadderLine(ladder, i);
      add(at(from), at(to));
    }
  }
  for (const CellFan& fan : cells.fans) {
    if (Spacing(fan) * frame.scale < MinCellGap) continue;
    const QPointF centre = at(fan.centre);
    // Towards the centre the radial lines close in on one another: from where they would lie closer than
    // the gap they are left out too, so that the centre is no dark star.
    const double gapFrom = MinCellGap / (std::fabs(fan.stepDegrees) * std::numbers::pi / 180);
    const double inner = std::max(fan.inner * frame.scale, gapFrom), outer = fan.outer * frame.scale;
    for (std::int32_t i = 0; i < fan.count; ++i) {
      const double phi = (fan.startDegrees + i * fan.stepDegrees) * std::numbers::pi / 180;
      // The screen's coordinate 2 runs downwards.
      const QPointF direction(std::cos(phi), -std::sin(phi));
      add(centre + direction * inner, centre + direction * outer);
    }
  }
  QColor color = colors_[outline.material];
  color.setAlpha(MeshLine);
  painter.save();
  if (cells.clipToOutline) painter.setClipPath(path);
  painter.setPen(QPen(color, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  // Circles the view lies wholly inside or wholly outside of are not drawn.
  const std::array corners{seen.topLeft(), seen.topRight(), seen.bottomLeft(), seen.bottomRight()};
  for (const CellRings& rings : cells.rings) {
    if (Spacing(rings) * frame.scale < MinCellGap) continue;
    const QPointF centre = at(rings.centre);
    double farthest = 0;
    for (const QPointF& corner : corners) farthest = std::max(farthest, QLineF(centre, corner).length());
    const QPointF nearest(std::clamp(centre.x(), seen.left(), seen.right()),
                          std::clamp(centre.y(), seen.top(), seen.bottom()));
    const double nearestDistance = QLineF(centre, nearest).length();
    for (std::int32_t i = 0; i < rings.count; ++i) {
      const double r = (rings.first + i * rings.step) * frame.scale;
      if (r <= 0 || r < nearestDistance || r > farthest) continue;
      painter.drawEllipse(centre, r, r);
    }
  }
  painter.restore();
}

QPointF ComposerPicture::Map(const Frame& frame, double coord1, double coord2) {
  return {frame.centre.x() + coord1 * frame.scale, frame.centre.y() - coord2 * frame.scale};
}

double ComposerPicture::Scale() const {
  return FrameFor(size()).scale;
}

QPointF ComposerPicture::ToPixel(double coord1, double coord2) const {
  return Map(FrameFor(size()), coord1, coord2);
}

std::optional<std::size_t> ComposerPicture::FiberAt(QPointF pixel) const {
  const Frame frame = FrameFor(size());
  // The bars lie on top; a cell's fiber answers within the disc of its cell's area around it.
  for (const bool solid : {false, true}) {
    for (std::size_t i = fibers_.size(); i-- > 0;) {
      if (fibers_[i].solid != solid) continue;
      const Fiber& fiber = fibers_[i].fiber;
      const double r = std::max(DotRadius(fiber.area) * frame.scale, MinDotRadius);
      const QPointF d = Map(frame, fiber.coord1, fiber.coord2) - pixel;
      if (d.x() * d.x() + d.y() * d.y() <= r * r) return i;
    }
  }
  return std::nullopt;
}

QStringList ComposerPicture::LegendNames() const {
  QStringList names;
  for (std::size_t m = 0; m < materials_.size(); ++m) {
    if (hasFibers_[m]) names << Text(materials_[m]);
  }
  return names;
}

QString ComposerPicture::FiberText(std::size_t index) const {
  const ComposedFiber& placed = fibers_.at(index);
  return QStringLiteral("rebar-%1  %2\nA = %3\n(%4, %5)")
      .arg(Text(FormatFiberNumber(placed.fiber.number)), Text(materials_.at(placed.material)),
           Text(FormatGeneral(placed.fiber.area)), Text(FormatFixed(placed.fiber.coord1)),
           Text(FormatFixed(placed.fiber.coord2)));
}

void ComposerPicture::Paint(QPainter& painter, QSize size) const {
  painter.fillRect(QRect(QPoint(), size), Qt::white);
  const Frame frame = FrameFor(size);

  const QPointF origin = Map(frame, 0, 0);
  painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
  painter.drawLine(QPointF(0, origin.y()), QPointF(size.width(), origin.y()));
  painter.drawLine(QPointF(origin.x(), 0), QPointF(origin.x(), size.height()));
  painter.setPen(Qt::darkGray);
  painter.drawText(QPointF(size.width() - Margin - 8, origin.y() - 4), QStringLiteral("1"));
  painter.drawText(QPointF(origin.x() + 4, Margin), QStringLiteral("2"));

  painter.setRenderHint(QPainter::Antialiasing);
  // Beneath the dots; a hole lies inside its solid, so the odd-even rule leaves it open.
  for (const ComposedOutline& outline : outlines_) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    for (const PlacedRing& ring : PlacedRings(outline.shape)) {
      if (ring.whole) {
        const double r = ring.whole->radius * frame.scale;
        path.addEllipse(Map(frame, ring.whole->centre.coord1, ring.whole->centre.coord2), r, r);
        continue;
      }
      AddRing(path, frame, ring);
    }
    QColor fill = colors_[outline.material];
    fill.setAlpha(OutlineFill);
    painter.fillPath(path, fill);
    DrawCells(painter, frame, QRectF(QPointF(), size), outline, path);
    painter.strokePath(path, QPen(colors_[outline.material].darker(130), 1));
  }
  painter.setPen(Qt::NoPen);
  // On an image a dot is stamped from one drawn once for its colour and size: filling each anew costs
  // several times as much. Other painters (a picture file) get true circles.
  const bool stamping =
      painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
  const qreal ratio = painter.device()->devicePixelRatioF();
  std::map<std::pair<std::uint32_t, long>, QImage> stamps;
  std::size_t brush = materials_.size();  // none set yet
  // The cells' dots first, then the bars on top of every solid region.
  for (const bool solid : {true, false}) {
    for (const ComposedFiber& placed : fibers_) {
      if (placed.solid != solid) continue;
      const double r = ScreenRadius(placed, frame.scale);
      const QPointF at = Map(frame, placed.fiber.coord1, placed.fiber.coord2);
      if (stamping && r <= MaxStampRadius) {
        const long quarters = std::lround(r * 4);
        QImage& stamp = stamps[{placed.material, quarters}];
        if (stamp.isNull()) stamp = Stamp(colors_[placed.material], quarters / 4.0, ratio);
        const double half = stamp.deviceIndependentSize().width() / 2;
        painter.drawImage(QPointF(std::round(at.x() - half), std::round(at.y() - half)), stamp);
        continue;
      }
      if (placed.material != brush) {
        brush = placed.material;
        painter.setBrush(colors_[brush]);
      }
      painter.drawEllipse(at, r, r);
    }
  }

  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(Qt::black, 1));
  // Parts placed at one point share one cross and one label: "1, 2, 3".
  std::vector<std::pair<QPoint, QStringList>> crosses;
  for (std::size_t p = 0; p < references_.size(); ++p) {
    // Whole pixels, so that the cross is sharp.
    const QPoint at = Map(frame, references_[p].coord1, references_[p].coord2).toPoint();
    const auto same =
        std::find_if(crosses.begin(), crosses.end(), [at](const auto& cross) { return cross.first == at; });
    if (same != crosses.end())
      same->second << QString::number(p + 1);
    else
      crosses.push_back({at, {QString::number(p + 1)}});
  }
  for (const auto& [at, labels] : crosses) {
    // Open in the middle, so that a bar at the point still shows.
    for (const QPoint arm : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
      painter.drawLine(at + arm * CrossGap, at + arm * CrossArm);
    }
    // On white, so that it reads over the fibers.
    const QString label = labels.join(QStringLiteral(", "));
    const QPoint baseline = at + QPoint(CrossArm / 2 + 1, -CrossArm / 2 - 1);
    const QFontMetrics labelMetrics = painter.fontMetrics();
    painter.fillRect(QRect(baseline.x() - 1, baseline.y() - labelMetrics.ascent(),
                           labelMetrics.horizontalAdvance(label) + 2, labelMetrics.ascent() + 1),
                     Qt::white);
    painter.drawText(baseline, label);
  }

  const QFontMetrics metrics = painter.fontMetrics();
  const int line = metrics.height();
  int row = 0;
  for (std::size_t m = 0; m < materials_.size(); ++m) {
    if (!hasFibers_[m]) continue;
    const int top = Margin / 2 + row++ * line;
    painter.setBrush(colors_[m]);
    painter.setPen(Qt::black);
    painter.drawRect(Margin / 2, top + (line - LegendSwatch) / 2, LegendSwatch, LegendSwatch);
    painter.drawText(QPoint(Margin / 2 + LegendSwatch + 4, top + metrics.ascent()), Text(materials_[m]));
  }
}

void ComposerPicture::paintEvent(QPaintEvent*) {
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = size() * ratio;
  if (drawing_.size() != pixels) {
    drawing_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    drawing_.setDevicePixelRatio(ratio);
    QPainter canvas(&drawing_);
    canvas.setFont(font());
    Paint(canvas, size());
  }
  QPainter painter(this);
  painter.drawImage(QPoint(), drawing_);
}

void ComposerPicture::resizeEvent(QResizeEvent* event) {
  drawing_ = QImage();
  QWidget::resizeEvent(event);
}

void ComposerPicture::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
  QWidget::mousePressEvent(event);
}

void ComposerPicture::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_.reset();
  QWidget::mouseReleaseEvent(event);
}

void ComposerPicture::mouseDoubleClickEvent(QMouseEvent* event) {
  FitToView();
  QWidget::mouseDoubleClickEvent(event);
}

void ComposerPicture::wheelEvent(QWheelEvent* event) {
  // One notch of the wheel, 120 eighths of a degree, zooms by a quarter.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0) ZoomAt(event->position(), std::pow(1.25, notches));
  event->accept();
}

void ComposerPicture::mouseMoveEvent(QMouseEvent* event) {
  if (dragFrom_ && (event->buttons() & Qt::LeftButton)) {
    PanBy(event->position() - *dragFrom_);
    dragFrom_ = event->position();
    return;
  }
  const std::optional<std::size_t> fiber = FiberAt(event->position());
  if (fiber)
    QToolTip::showText(event->globalPosition().toPoint(), FiberText(*fiber), this);
  else
    QToolTip::hideText();
  QWidget::mouseMoveEvent(event);
}

}  // namespace tessaline::ui
