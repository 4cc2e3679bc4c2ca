// Renders the program's SVG icon as a square PNG, at build time, for the hicolor icon theme.
// Usage: tessaline-render-icon <input.svg> <output.png> <side in pixels>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  bool isNumber = false;
  const int side = args.size() == 4 ? args[3].toInt(&isNumber) : 0;
  if (!isNumber || side < 1 || side > 4096) {
    std::fprintf(stderr, "usage: tessaline-render-icon <input.svg> <output.png> <side in pixels>\n");
    return 2;
  }
  QSvgRenderer svg(args[1]);
  if (!svg.isValid()) {
    std::fprintf(stderr, "tessaline-render-icon: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  svg.render(&painter);
  painter.end();
  if (!image.save(args[2], "PNG")) {
    std::fprintf(stderr, "tessaline-render-icon: cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  return 0;
}
