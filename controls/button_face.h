#pragma once
// The faces of the colour button, one painter per style.
#include <QPainter>
#include <cstdint>

#include "controls/paint_helpers.h"

enum TClr95ButtonStyle {
  bsWin31 = 0,
  bsNew = 1,
  bsEllipse = 2,
  bsTab = 3,
  bsIE4 = 4,
  bsSideDownTab = 5,
  bsGlass = 6,
  bsFlat = 7,
  bsOwnerDraw = 8,
  bsRoundRect = 9,
  bsGradient = 10,
};

// A 3-D frame of width 1 just inside rect: the left column and top row in
// top_color, the right column and bottom row in bottom_color (the top-right and
// bottom-left corners included). rect then shrinks by 1 on every side.
void Frame3D(QPainter& p, WinRect& rect, uint32_t top_color, uint32_t bottom_color);

// Paints the face of the given style over face and returns the content
// rectangle left for the glyph and caption.
WinRect DrawButtonFace(QPainter& p, const WinRect& face, TClr95ButtonStyle style, uint32_t color,
                       bool pressed_look, bool hover, bool designer);
