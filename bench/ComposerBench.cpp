// composer_bench: the composer's picture, timed offscreen. For 10^3, 10^4 and 10^5 fibers (or the counts
// given) of a concrete disc inside a ring of bars it prints the time to compose the parts' fibers (what
// each edit costs before the picture follows it), to compose them with their listing (a Print, before
// its box is filled), and the median time of a redraw of the whole picture, outlines included, at
// 1000 x 700 pixels. Run: build/bench/ui/composer_bench [count ...]   (QT_QPA_PLATFORM defaults to
// offscreen).

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "ui/ComposerListing.h"
#include "ui/ComposerPicture.h"
#include "ui/ComposerWindow.h"

using namespace tessaline;
using namespace tessaline::ui;

namespace {

constexpr QSize PictureSize{1000, 700};
constexpr int Redraws = 9;
constexpr int Bars = 100;

double Milliseconds(const QElapsedTimer& clock) {
  return static_cast<double>(clock.nsecsElapsed()) * 1e-6;
}

Part PartOf(std::string_view kind, std::initializer_list<FieldOverride> overrides) {
  const SectionKind& found = *FindSectionKind(kind);
  Part part = NewPart(found);
  for (const auto& [symbol, text] : overrides) part.texts[*FieldIndex(found, symbol)] = std::string(text);
  return part;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ConfigureApplication(app);
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {1'000, 10'000, 100'000};

  std::printf("%-28s %14s %14s %14s\n", "fibers (disc + 100 bars)", "compose ms", "with listing ms",
              "redraw ms");
  for (const int count : counts) {
    const int sectors = 100;
    const std::string rings = std::to_string(std::max(1, (count - Bars) / sectors));
    const std::string bars = std::to_string(Bars);
    const std::vector<Part> parts{
        PartOf("disc", {{"D", "1000"}, {"nr", rings}, {"nt", "100"}}),
        PartOf("circle", {{"D", "900"}, {"n", bars}, {"A", "490.9"}}),
    };
    QElapsedTimer clock;
    clock.start();
    ComposedSection section = ComposeParts(parts, ".", MaxComposerFibers, ComposerOutput::FibersOnly);
    const double compose = Milliseconds(clock);
    clock.restart();
    const std::size_t listed = ComposeParts(parts, ".", MaxComposerFibers).listing.size();
    const double print = Milliseconds(clock);
    if (section.failure) {
      std::fprintf(stderr, "composer_bench: %s\n", section.failure->c_str());
      return 1;
    }
    const std::size_t fibers = section.fibers.size();

    ComposerPicture picture;
    picture.resize(PictureSize);
    picture.SetFibers(std::move(section.fibers), std::move(section.materials), std::move(section.references),
                      std::move(section.outlines));
    QImage image(PictureSize, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    for (int i = 0; i < Redraws; ++i) {
      clock.restart();
      QPainter painter(&image);
      picture.Paint(painter, PictureSize);
      painter.end();
      times.push_back(Milliseconds(clock));
    }
    std::nth_element(times.begin(), times.begin() + Redraws / 2, times.end());
    if (listed == 0) return 1;
    std::printf("%-28zu %14.2f %14.2f %14.2f\n", fibers, compose, print, times[Redraws / 2]);
  }
  return 0;
}
