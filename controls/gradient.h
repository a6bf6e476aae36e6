#pragma once
// Banded gradient fill between colour stops.
#include <QPainter>
#include <cstdint>
#include <span>

#include "controls/paint_helpers.h"

enum TGradientDirection { gdVertical = 0, gdHorizontal = 1 };

// Fills rect in bands of band_size pixels, blending through the stops over
// `segments` equal segments. Needs segments + 1 stops; with fewer, the count of
// segments is cut to what the stops allow.
void GradientFill(QPainter& p, const WinRect& rect, std::span<const uint32_t> stops, int segments,
                  int direction, int band_size);
