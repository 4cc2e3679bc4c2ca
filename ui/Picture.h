#pragma once
// A tab's schematic picture: an SVG drawing scaled with its proportions kept to fit the frame, centred;
// what it leaves empty shows the window's background.

#include <QSvgRenderer>
#include <QWidget>

namespace tessaline::ui {

class Picture : public QWidget {
 public:
  Picture(const QString& resource, QSize frame, QWidget* parent);
  bool IsValid() const { return renderer_.isValid(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer renderer_;
};

}  // namespace tessaline::ui
