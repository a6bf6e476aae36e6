/*
 * Runs a mouse-driven button whose look is derived from a few state fields each time it is
 * painted. The mouse handlers move state_ between up, pressed and down, dragging_ marks a left
 * press in progress, and clicks leave through fire_click on release, on a repeat tick or on the
 * mnemonic. Grouped buttons keep group_down_ as the lasting state and tell their siblings about
 * changes directly. paintEvent draws the face first, then fills, glyph and caption into the
 * rectangle the face leaves.
 */
#include "controls/color95_button.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "controls/color_man.h"
#include "controls/dither_pattern.h"

namespace {

// One auto-repeat timer for all buttons: a press on a repeating button takes
// it over, every release stops it.
struct RepeatTimer {
  // Both pointers become null when their object is destroyed, so a tick after the button's end
  // finds no target.
  QPointer<QTimer> timer;
  QPointer<TColor95Button> target;
};

RepeatTimer& repeat_timer() {
  static RepeatTimer shared;
  return shared;
}

void stop_repeat() {
  if (repeat_timer().timer) repeat_timer().timer->stop();
}

}  // namespace

TColor95Button::TColor95Button(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  if (parent) color_ = from_qrgb(parent->palette().color(QPalette::Window).rgb());
  // The glyph has its own copy of the colour, which starts at 0, so it must be set here even
  // without a parent.
  glyph_.setColor(color_);
  resize(25, 25);
}

void TColor95Button::setColor(uint32_t color) {
  color &= 0x00FFFFFF;
  if (color == color_) return;
  color_ = color;
  glyph_.setColor(color);
  update();
}

void TColor95Button::setGlyph(const QPixmap& strip, int num_glyphs) {
  glyph_.setImage(strip);
  // Runs after setImage, which may derive a count from the strip's shape; a positive num_glyphs
  // then overrides it, while 0 leaves it alone.
  glyph_.setNumGlyphs(num_glyphs);
  update();
}

void TColor95Button::setNumGlyphs(int n) {
  if (n <= 0) return;
  glyph_.setNumGlyphs(n);
  update();
}

void TColor95Button::setFaceStyle(TClr95ButtonStyle style) {
  if (style == style_) return;
  style_ = style;
  repaint();
}

void TColor95Button::setOptions(TButtonOptions options) {
  if (options == options_) return;
  options_ = options;
  update();
}

void TColor95Button::setGlyphLayout(TButtonLayout layout) {
  if (layout == layout_) return;
  layout_ = layout;
  update();
}

void TColor95Button::setMargin(int margin) {
  if (margin < -1 || margin == margin_) return;
  margin_ = margin;
  update();
}

void TColor95Button::setSpacing(int spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  update();
}

void TColor95Button::setOwnerDraw(OwnerDrawHandler handler) {
  owner_draw_ = std::move(handler);
  update();
}

void TColor95Button::setGroupIndex(int index) {
  if (index == group_index_) return;
  group_index_ = index;
  // Siblings of the new group take over this button's all-up setting, and if this one is down, a
  // sibling that is down comes up.
  send_group_message();
}

void TColor95Button::setAllowAllUp(bool allow) {
  if (allow == allow_all_up_) return;
  allow_all_up_ = allow;
  send_group_message();
}

// Outside a group the button can't be held down. Once down in a group without all-up, it can't be
// raised from here; it comes up through group_message when a sibling goes down.
void TColor95Button::setGroupDown(bool down) {
  if (group_index_ == 0) down = false;
  if (down == group_down_) return;
  if (group_down_ && !allow_all_up_) return;
  group_down_ = down;
  state_ = down ? stDown : stUp;
  repaint();
  if (down) send_group_message();
}

void TColor95Button::send_group_message() {
  if (group_index_ == 0 || !parentWidget()) return;
  const auto siblings = parentWidget()->findChildren<TColor95Button*>(Qt::FindDirectChildrenOnly);
  for (TColor95Button* b : siblings)
    if (b != this) b->group_message(this);
}

void TColor95Button::group_message(TColor95Button* sender) {
  if (sender->group_index_ != group_index_) return;
  if (sender->group_down_ && group_down_) {
    // The fields are set directly because setGroupDown would refuse to raise the button while
    // all-up is not allowed.
    group_down_ = false;
    state_ = stUp;
    repaint();
  }
  allow_all_up_ = sender->allow_all_up_;
}

QSize TColor95Button::sizeHint() const { return {75, 25}; }

bool TColor95Button::inside(const QPointF& pos) const {
  const QPoint pt = pos.toPoint();
  return pt.x() >= 0 && pt.x() < width() && pt.y() >= 0 && pt.y() <= height();
}

void TColor95Button::fire_click() { emit clicked(false); }

void TColor95Button::repeat_tick(QTimer* timer) {
  // The first tick comes after the 500 ms set by the press, later ones every 100 ms. Holding for
  // 650 ms thus clicks at about 500 and 600, and the release inside adds one more.
  timer->setInterval(100);
  // While the pointer is dragged off, state_ is up and ticks pass without a click; the timer runs
  // on, so clicking resumes when the pointer returns.
  if (state_ != stPressed || !dragging_) return;
  try {
    fire_click();
  } catch (...) {
    // Stopped before the exception travels on, so a failing click handler is not called again by
    // the next tick.
    timer->stop();
    throw;
  }
}

void TColor95Button::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && isEnabled()) {
    // A button held down in its group keeps its down look during the press.
    if (!group_down_) state_ = stPressed;
    repaint();
    dragging_ = true;
    emit pressed();
  }
  if (options_ & boRepeatable) {
    RepeatTimer& shared = repeat_timer();
    if (!shared.timer) {
      shared.timer = new QTimer(QCoreApplication::instance());
      shared.timer->setObjectName(kRepeatTimerName);
      QTimer* timer = shared.timer;
      // The target is looked up at each timeout and not captured, since the one timer serves
      // whichever repeating button was pressed last.
      connect(timer, &QTimer::timeout, timer, [timer] {
        if (TColor95Button* target = repeat_timer().target)
          target->repeat_tick(timer);
        else
          timer->stop();
      });
    }
    shared.target = this;
    shared.timer->setInterval(500);
    shared.timer->start();
  }
}

void TColor95Button::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return;
  // Enter and leave events wait for the release while a mouse button is held,
  // so the hover follows the pointer here.
  bool changed = false;
  const bool over = rect().contains(e->position().toPoint());
  if (!over && hover_) {
    hover_ = false;
    changed = true;
  } else if (over && !hover_ && (options_ & boShowMouseFocus) && isEnabled()) {
    hover_ = true;
    changed = true;
  }
  // Dragging out of the button lifts it and dragging back presses it again; one that is down in
  // its group stays down throughout.
  const TButtonState next = group_down_ ? stDown : inside(e->position()) ? stPressed : stUp;
  if (next != state_) {
    state_ = next;
    changed = true;
  }
  if (changed) repaint();
}

void TColor95Button::mouseReleaseEvent(QMouseEvent* e) {
  // Comes before the early return, so the release of another mouse button ends the repeat too.
  stop_repeat();
  if (!dragging_ || e->button() != Qt::LeftButton) return;
  dragging_ = false;
  const bool in = inside(e->position());
  state_ = stUp;
  if (group_index_ == 0) {
    repaint();
  } else if (in) {
    const bool was_down = group_down_;
    // setGroupDown may refuse the change, which is why group_down_ is compared with its old value
    // afterwards.
    setGroupDown(!was_down);
    if (group_down_ == was_down) {
      // The last button down of a group that does not allow all up stays down.
      state_ = group_down_ ? stDown : stUp;
      repaint();
    }
  } else {
    if (group_down_) state_ = stDown;
    repaint();
  }
  // released goes out wherever the pointer is, clicked only inside. By then the group state is
  // settled, so handlers see the new groupDown value.
  emit released();
  if (in) fire_click();
}

void TColor95Button::mouseDoubleClickEvent(QMouseEvent* e) {
  // Qt sends a double click in place of the second press, so it has to start a press itself or the
  // following release would be ignored.
  mousePressEvent(e);
  if (group_down_) emit doubleClicked();
}

void TColor95Button::enterEvent(QEnterEvent* e) {
  QAbstractButton::enterEvent(e);
  if ((options_ & boShowMouseFocus) && isEnabled() && !hover_) {
    hover_ = true;
    repaint();
  }
}

void TColor95Button::leaveEvent(QEvent* e) {
  QAbstractButton::leaveEvent(e);
  hover_ = false;
  repaint();
}

void TColor95Button::changeEvent(QEvent* e) {
  QAbstractButton::changeEvent(e);
  if (e->type() == QEvent::EnabledChange) {
    state_ = isEnabled() ? stUp : stDisabled;
    if (!isEnabled()) {
      // Ends a press in progress, so the later release does not click. The shared timer is stopped
      // only if this button holds it.
      dragging_ = false;
      if (repeat_timer().target == this) stop_repeat();
    }
    update();
  } else if (e->type() == QEvent::FontChange) {
    update();
  }
}

bool TColor95Button::event(QEvent* e) {
  if (e->type() == QEvent::Shortcut) {
    // Clicks at once, without the base class's animated press and without changing the group
    // state.
    if (isEnabled()) fire_click();
    e->accept();
    return true;
  }
  return QAbstractButton::event(e);
}

void TColor95Button::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  // Brings state_ into line with the enabled flag before anything is chosen by it, the glyph
  // variant included.
  if (!isEnabled()) {
    state_ = stDisabled;
    dragging_ = false;
  } else if (state_ == stDisabled) {
    state_ = stUp;
  }
  const bool pressed_look = state_ == stPressed || state_ == stDown;

  WinRect f{0, 0, width(), height()};
  if (style_ == bsOwnerDraw && owner_draw_)
    owner_draw_(this, p, f);
  else
    f = DrawButtonFace(p, f, style_ == bsOwnerDraw ? bsNew : style_, color_, pressed_look, hover_, false);

  // Fills follow the outline: an ellipse is filled one pixel inside its rectangle, so its corners
  // stay free.
  auto fill_content = [&](const QBrush& brush) {
    if (style_ == bsEllipse) {
      p.save();
      p.setPen(Qt::NoPen);
      p.setBrush(brush);
      p.drawEllipse(QRect(f.left + 1, f.top + 1, f.width() - 2, f.height() - 2));
      p.restore();
    } else if (f.width() > 0 && f.height() > 0) {
      p.fillRect(QRect(f.left, f.top, f.width(), f.height()), brush);
    }
  };
  if (state_ == stDown && (options_ & boDitherPattern) && style_ != bsOwnerDraw) {
    // The smaller rectangle is also used for the layout below, so it can shift the glyph and
    // caption slightly.
    f.right -= 1;
    f.bottom -= 1;
    fill_content(QBrush(make_dither_pattern(color_)));
  }
  // The hover fill lies over the dither pattern, so a held-down button under the pointer shows a
  // plain lighter face. Face 0xC0C0C0 becomes 0xD8D8D8.
  if (hover_ && isEnabled() && state_ != stPressed && style_ != bsIE4)
    fill_content(QBrush(to_qcolor(LightenColor(color_, 24))));

  const QSize glyph_size = glyph_.glyphSize();
  const QSize caption_size =
      text().isEmpty() ? QSize(0, 0) : p.fontMetrics().size(Qt::TextShowMnemonic, text());
  const TButtonLayoutResult at =
      CalcButtonLayout(QSize(f.width(), f.height()), glyph_size, caption_size, layout_, margin_, spacing_);
  if (!glyph_size.isEmpty())
    DrawTransparentBitmap(p, glyph_.variant(state_), f.left + at.glyph.x(), f.top + at.glyph.y(),
                          glyph_.transparentColor());
  if (!text().isEmpty())
    paint_caption(p, QRect(QPoint(f.left + at.caption.x(), f.top + at.caption.y()), caption_size),
                  isEnabled());
}

void TColor95Button::paint_caption(QPainter& p, const QRect& rect, bool enabled) {
  if (!enabled) {
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    // The light copy is drawn first, one pixel right and down, so the dark text on top looks
    // engraved.
    p.setPen(to_qcolor(LightenColor(color_, 96)));
    p.drawText(rect.translated(1, 1), flags, text());
    p.setPen(to_qcolor(DarkenColor(color_, 96)));
    p.drawText(rect, flags, text());
    return;
  }
  QColor pen = palette().color(QPalette::ButtonText);
  // This option takes precedence over the palette's text colour.
  if (options_ & boAutoBlackWhiteText) pen = IsLightColor(color_) ? Qt::black : Qt::white;
  p.setPen(pen);
  p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, text());
}
