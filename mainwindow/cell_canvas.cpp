/*
 * Passes cell drawing calls to a QPainter, and sets or reads a widget's background through its
 * palette.
 */
#include "mainwindow/cell_canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include "mainwindow/colors.h"

void QtCellCanvas::fill_rect(const QRect& r, uint32_t color) { p_.fillRect(r, to_qcolor(color)); }

void QtCellCanvas::set_font_color(uint32_t color) { p_.setPen(to_qcolor(color)); }

int QtCellCanvas::text_width(const QString& text) { return p_.fontMetrics().horizontalAdvance(text); }

void QtCellCanvas::text_out(int x, int y, const QString& text) {
  // drawText wants the baseline while y is the top of the text: with an ascent of 11, y = 20 draws
  // at 31.
  p_.drawText(QPoint(x, y + p_.fontMetrics().ascent()), text);
}

void set_background(QWidget* w, uint32_t color) {
  // Plain widgets paint Window, text boxes and lists paint Base, so both are set.
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, to_qcolor(color));
  pal.setColor(QPalette::Base, to_qcolor(color));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

uint32_t background_of(const QWidget* w) { return from_qcolor(w->palette().color(QPalette::Window)); }
