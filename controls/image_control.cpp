/*
 * Paints a stored picture and turns mouse and size events into signals; the picture itself is
 * changed by its owner.
 */
#include "controls/image_control.h"

#include <QMouseEvent>
#include <QPainter>

TImage::TImage(QWidget* parent) : QWidget(parent) {
  // Without tracking, moves would arrive only while a button is held.
  setMouseTracking(true);
  setCursor(Qt::CrossCursor);
  setAttribute(Qt::WA_OpaquePaintEvent);
  picture = QImage(1, 1, QImage::Format_RGB32);
  picture.fill(Qt::white);
}

void TImage::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // The opaque attribute stops Qt clearing the background, so white must cover whatever the
  // picture does not.
  p.fillRect(event->rect(), Qt::white);
  p.drawImage(QPoint(0, 0), picture);
}

void TImage::resizeEvent(QResizeEvent*) {
  if (picture.size() != size()) emit resized();
}

void TImage::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouse_down(event->button(), p.x(), p.y());
}

void TImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouse_move(p.x(), p.y());
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  emit mouse_up(event->button(), p.x(), p.y());
}
