/*
 * Sets up a coloured parent with one button, sends it synthetic mouse events and reads back
 * pixels. Events go straight to the button, so no real pointer is involved; a test builds the
 * scene, sends events, then takes a shot, which is a copy that later events do not change. A
 * QApplication must exist first, as for any widget.
 */
#pragma once
// A parent window with a known background holding one button, rendered on the
// offscreen platform.
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <memory>

#include "controls/color95_button.h"

inline constexpr QRgb kParentBackground = 0xFF0AC81Eu;  // (10, 200, 30)

struct ButtonScene {
  static constexpr int kLeft = 7, kTop = 5;

  explicit ButtonScene(int width = 75, int height = 25, uint32_t color = 0x808080) {
    QPalette pal = parent.palette();
    pal.setColor(QPalette::Window, QColor(kParentBackground));
    parent.setPalette(pal);
    parent.setAutoFillBackground(true);
    parent.resize(200, 80);
    button = new TColor95Button(&parent);
    button->setGeometry(kLeft, kTop, width, height);
    button->setColor(color);
    parent.show();
  }

  // The parent's picture, in the button's coordinates.
  struct Shot {
    QImage img;
    QRgb at(int x, int y) const { return img.pixel(kLeft + x, kTop + y); }
    // Returns the red channel alone and does not check that the pixel is grey.
    int grey(int x, int y) const { return qRed(at(x, y)); }
  };
  // Grabbing the parent makes pixels the button leaves unpainted show the background; RGB32 gives
  // them full alpha, so they compare equal to it.
  Shot shot() { return {parent.grab().toImage().convertToFormat(QImage::Format_RGB32)}; }

  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton which = Qt::LeftButton) {
    // As Qt reports it, a release no longer lists its button. A move has the left button held, so
    // it is a drag.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                  : type == QEvent::MouseMove          ? Qt::MouseButtons(Qt::LeftButton)
                                                                       : Qt::MouseButtons(which);
    QMouseEvent e(type, QPointF(pos), QPointF(button->mapToGlobal(pos)),
                  type == QEvent::MouseMove ? Qt::NoButton : which, held, Qt::NoModifier);
    QApplication::sendEvent(button, &e);
  }
  void press(QPoint pos, Qt::MouseButton which = Qt::LeftButton) {
    mouse(QEvent::MouseButtonPress, pos, which);
  }
  void move(QPoint pos) { mouse(QEvent::MouseMove, pos); }
  void release(QPoint pos, Qt::MouseButton which = Qt::LeftButton) {
    mouse(QEvent::MouseButtonRelease, pos, which);
  }
  void enter() {
    QEnterEvent e(QPointF(3, 3), QPointF(3, 3), QPointF(button->mapToGlobal(QPoint(3, 3))));
    QApplication::sendEvent(button, &e);
  }
  void leave() {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(button, &e);
  }

  QWidget parent;
  // Owned by the parent widget, which deletes it.
  TColor95Button* button = nullptr;
};
