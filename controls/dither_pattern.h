#pragma once
// The 8 x 8 checkerboard brush of a button held down.
#include <QImage>
#include <cstdint>

// Filled with color, every pixel whose x and y have equal parity (the corner
// (0, 0) included) in LightenColor(color, 128).
QImage make_dither_pattern(uint32_t color);
