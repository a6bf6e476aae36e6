#include "controls/colors.h"

#include <QPalette>
#include <QWidget>

void set_background(QWidget* w, uint32_t color) {
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, to_qcolor(color));
  // Text areas draw on Base; panels leave it to their boxes.
  if (w->inherits("QAbstractScrollArea") || w->inherits("QLineEdit")) pal.setColor(QPalette::Base, to_qcolor(color));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
}

uint32_t background_of(const QWidget* w) { return from_qcolor(w->palette().color(QPalette::Window)); }
