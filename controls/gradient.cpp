/*
 * Paints the rectangle as a row of solid bands, adding a fixed colour change after each one. At
 * each segment boundary the next pair of stops sets a new change, while the running colour carries
 * on from where it is.
 */
#include "controls/gradient.h"

#include <algorithm>

#include "controls/color_man.h"

namespace {

struct RealColor {
  double c[3];
};

RealColor components(uint32_t color) {
  int r, g, b;
  GetRGB(color, r, g, b);
  return {{double(r), double(g), double(b)}};
}

}  // namespace

void GradientFill(QPainter& p, const WinRect& rect, std::span<const uint32_t> stops, int segments,
                  int direction, int band_size) {
  if (rect.right == 0 || rect.bottom == 0 || stops.empty()) return;
  const int band = band_size <= 0 ? 1 : band_size;
  if (segments <= 0) segments = 3;
  // A single stop gives 0 segments, and so one plain colour.
  segments = std::min<int>(segments, static_cast<int>(stops.size()) - 1);
  const bool vertical = direction == gdVertical;

  int pos = vertical ? rect.top : rect.left;
  const int end = vertical ? rect.bottom : rect.right;
  // A face too small for the segments would give a step of 0.
  int step = segments > 0 ? (end - pos) / segments : end - pos;
  if (step == 0) step = 1;

  int index = segments > 1 ? 1 : 0;
  RealColor first = components(stops[0]);
  RealColor second = components(stops[index]);
  RealColor running = first;
  int boundary = step;

  while (pos <= end) {
    const uint32_t color = MakeRGB(running.c[0], running.c[1], running.c[2]);
    if (vertical)
      fill_rect(p, {rect.left, pos, rect.right, pos + band}, color);
    else
      fill_rect(p, {pos, rect.top, pos + band, rect.bottom}, color);
    pos += band;
    if (pos >= boundary) {
      boundary += step;
      // The cap keeps the index inside the stops; past the last one both colours are equal and the
      // change is 0.
      index = std::min(index + 1, segments);
      first = second;
      second = components(stops[index]);
    }
    // Going from 0 to 100 over a step of 50 with bands of 2 adds 4 per band.
    for (int i = 0; i < 3; ++i)
      running.c[i] = double(running.c[i] + (long double)(second.c[i] - first.c[i]) / step * band);
  }
}
