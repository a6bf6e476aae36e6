/*
 * Pairs two arrow buttons with a position held between min_ and max_. Clicks go through step(),
 * which moves the position and emits clicked(); set_position() clamps in the same way but emits
 * nothing.
 */
#include "controls/up_down.h"

#include <QToolButton>
#include <algorithm>

TUpDown::TUpDown(QWidget* parent, Qt::Orientation orientation, int min, int max, int increment, int position)
    : QWidget(parent), orientation_(orientation), min_(min), max_(max), increment_(increment) {
  const bool horizontal = orientation == Qt::Horizontal;
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
  down_->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
  for (QToolButton* b : {up_, down_}) {
    // The arrows do not take the keyboard focus from the field being edited.
    b->setFocusPolicy(Qt::NoFocus);
    // Holding an arrow down repeats the click, and so the step and the signal.
    b->setAutoRepeat(true);
  }
  connect(up_, &QToolButton::clicked, this, [this] { step(1); });
  connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
  set_position(position);
}

void TUpDown::set_position(int position) { position_ = std::clamp(position, min_, max_); }

void TUpDown::step(int sign) {
  // At 8 with increment 5 and maximum 10 the position becomes 10, not 13.
  position_ = std::clamp(position_ + sign * increment_, min_, max_);
  emit clicked(position_);
}

void TUpDown::resizeEvent(QResizeEvent*) {
  if (orientation_ == Qt::Horizontal) {
    // With an odd width the second button takes the spare pixel: 33 splits into 16 and 17.
    const int half = width() / 2;
    down_->setGeometry(0, 0, half, height());
    up_->setGeometry(half, 0, width() - half, height());
  } else {
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
  }
}
