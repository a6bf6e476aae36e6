/*
 * Draws cells through a borrowed QPainter, which must outlive the canvas because only a reference
 * is kept.
 */
#include "controls/cell_canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "controls/colors.h"

void QtCellCanvas::fill_rect(const QRect& r, uint32_t color) { p_.fillRect(r, to_qcolor(color)); }

void QtCellCanvas::set_font_color(uint32_t color) { p_.setPen(to_qcolor(color)); }

int QtCellCanvas::text_width(const QString& text) { return p_.fontMetrics().horizontalAdvance(text); }

void QtCellCanvas::text_out(int x, int y, const QString& text) {
  // drawText expects the baseline, so the ascent is added to y.
  p_.drawText(QPoint(x, y + p_.fontMetrics().ascent()), text);
}
