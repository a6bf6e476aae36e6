/*
 * Paints a push button's face in one of several styles and returns the rectangle left for its
 * content. Shades come from lightening or darkening one base colour; pressing usually swaps the
 * light and dark edges and moves the content in by one more pixel. Frame3D is the shared step: it
 * draws a one-pixel bevel and shrinks the caller's rectangle, so repeated calls nest. Rectangles
 * exclude their right and bottom edges.
 */
#include "controls/button_face.h"

#include <array>

#include "controls/color_man.h"
#include "controls/gradient.h"

namespace {

WinRect inset(const WinRect& r, int d) { return {r.left + d, r.top + d, r.right - d, r.bottom - d}; }

WinRect gradient_face(QPainter& p, const WinRect& face, uint32_t c, bool pressed) {
  WinRect r = face;
  // The bevel stops one pixel short on the right and bottom: a face from 0 to 20 gets its edges at
  // 0 and 18, not 19.
  r.right -= 1;
  r.bottom -= 1;
  const uint32_t light = LightenColor(c, 24);
  const uint32_t dark = DarkenColor(c, 96);
  Frame3D(p, r, pressed ? dark : light, pressed ? light : dark);
  r.right -= 1;
  r.bottom -= 1;
  if (pressed) {
    const std::array<uint32_t, 3> stops{c, DarkenColor(c, 24), DarkenColor(c, 64)};
    GradientFill(p, r, stops, 2, gdVertical, 2);
  } else {
    const std::array<uint32_t, 4> stops{light, c, DarkenColor(c, 24), DarkenColor(c, 48)};
    GradientFill(p, r, stops, 3, gdVertical, 2);
  }
  // Measured from face, not from the shrunken r: a face from 0 to 20 leaves 2 to 18, or 3 to 17
  // when pressed.
  return inset(face, pressed ? 3 : 2);
}

void outline(QPainter& p, const WinRect& r, uint32_t color) {
  fill_rect(p, {r.left, r.top, r.right, r.top + 1}, color);
  fill_rect(p, {r.left, r.bottom - 1, r.right, r.bottom}, color);
  fill_rect(p, {r.left, r.top, r.left + 1, r.bottom}, color);
  fill_rect(p, {r.right - 1, r.top, r.right, r.bottom}, color);
}

// Shrinks r for the caller through Frame3D. When pressed, the light edge uses a fixed 48 and
// light_d is ignored.
void bevel(QPainter& p, WinRect& r, uint32_t c, bool pressed, int light_d, int dark_d) {
  if (pressed)
    Frame3D(p, r, DarkenColor(c, dark_d), LightenColor(c, 48));
  else
    Frame3D(p, r, LightenColor(c, light_d), DarkenColor(c, dark_d));
}

}  // namespace

void Frame3D(QPainter& p, WinRect& rect, uint32_t top_color, uint32_t bottom_color) {
  const int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
  fill_rect(p, {l, t + 1, l + 1, b + 1}, top_color);  // left column, b up to t + 1
  fill_rect(p, {l, t, r, t + 1}, top_color);          // top row, l to r - 1
  fill_rect(p, {r, t, r + 1, b}, bottom_color);       // right column, t to b - 1
  // Drawn last so that the bottom-left pixel, already painted by the left column, takes
  // bottom_color. The top-right one has it too, as the top row stops at r - 1.
  fill_rect(p, {l, b, r + 1, b + 1}, bottom_color);   // bottom row, r to l
  rect = inset(rect, 1);
}

WinRect DrawButtonFace(QPainter& p, const WinRect& face, TClr95ButtonStyle style, uint32_t c,
                       bool pressed, bool hover, bool designer) {
  const int extra = pressed ? 1 : 0;
  WinRect r = face;
  switch (style) {
    case bsGradient:
      return gradient_face(p, face, c, pressed);
    case bsNew:
    case bsOwnerDraw:
      fill_rect(p, r, c);
      if (pressed) {
        Frame3D(p, r, DarkenColor(c, 96), LightenColor(c, 64));
        Frame3D(p, r, DarkenColor(c, 48), LightenColor(c, 48));
      } else {
        Frame3D(p, r, LightenColor(c, 12), DarkenColor(c, 100));
        Frame3D(p, r, LightenColor(c, 60), DarkenColor(c, 48));
      }
      return inset(face, 2 + extra);
    case bsWin31: {
      fill_rect(p, r, c);
      outline(p, r, DarkenColor(c, 126));
      // Giving the four corner pixels the base colour again makes the outline look rounded.
      for (auto [x, y] : {std::pair{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1},
                          {r.right - 1, r.bottom - 1}})
        fill_rect(p, {x, y, x + 1, y + 1}, c);
      r = inset(r, 1);
      if (pressed) {
        fill_rect(p, {r.left, r.top, r.right, r.top + 1}, DarkenColor(c, 48));
        fill_rect(p, {r.left, r.top, r.left + 1, r.bottom}, DarkenColor(c, 48));
      } else {
        Frame3D(p, r, LightenColor(c, 48), DarkenColor(c, 48));
        Frame3D(p, r, LightenColor(c, 48), DarkenColor(c, 48));
      }
      return inset(face, 3 + extra);
    }
    case bsIE4:
      // This style fills no background, and an idle button outside the designer draws nothing, so
      // whatever was painted behind it stays visible.
      if (pressed || hover || designer) bevel(p, r, c, pressed, 60, 48);
      return inset(face, 1 + extra);
    case bsEllipse:
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(to_qcolor(c));
      p.drawEllipse(QRect(r.left + 2, r.top + 2, r.width() - 4, r.height() - 4));
      p.restore();
      return inset(face, 2 + extra);
    case bsFlat:
    case bsTab:
    case bsSideDownTab:
    case bsGlass:
    case bsRoundRect:
      // Drawn as a plain flat face.
      fill_rect(p, r, c);
      bevel(p, r, c, pressed, 60, 48);
      // Flat insets by 1, round by 3 and the others by 2; pressed, these become 2, 4 and 3.
      return inset(face, (style == bsFlat ? 1 : style == bsRoundRect ? 3 : 2) + extra);
  }
  return face;
}
