#pragma once
// The program's push button: a gradient face, an optional glyph strip and a
// caption with an "&" mnemonic. It never takes the keyboard focus.
#include <QAbstractButton>
#include <QPixmap>
#include <cstdint>
#include <functional>

#include "controls/button_face.h"
#include "controls/button_glyph.h"
#include "controls/paint_helpers.h"

class QTimer;

class TColor95Button : public QAbstractButton {
  Q_OBJECT
 public:
  enum TButtonOption : unsigned {
    boShowMouseFocus = 1u << 0,
    boRepeatable = 1u << 1,
    boDitherPattern = 1u << 2,
    boAutoBlackWhiteText = 1u << 3,
  };
  using TButtonOptions = unsigned;
  // Object name of the one auto-repeat timer of all buttons, a child of the
  // application made at the first press of a repeating button.
  static constexpr const char* kRepeatTimerName = "button_repeat_timer";
  // Paints a bsOwnerDraw face; may change the content rectangle.
  using OwnerDrawHandler = std::function<void(TColor95Button* sender, QPainter& canvas, WinRect& rect)>;

  explicit TColor95Button(QWidget* parent = nullptr);

  // Face colour as a 32-bit value with red in the low byte.
  void setColor(uint32_t color);
  uint32_t color() const { return color_; }

  // Glyph strip of equal parts (up, disabled, pressed, down). With
  // num_glyphs 0 the count follows the strip's shape; otherwise it is then
  // set as with setNumGlyphs.
  void setGlyph(const QPixmap& strip, int num_glyphs = 0);
  void setNumGlyphs(int n);
  int numGlyphs() const { return glyph_.numGlyphs(); }
  QSize glyphSize() const { return glyph_.glyphSize(); }

  void setFaceStyle(TClr95ButtonStyle style);
  TClr95ButtonStyle faceStyle() const { return style_; }
  void setOptions(TButtonOptions options);
  TButtonOptions options() const { return options_; }
  void setGlyphLayout(TButtonLayout layout);
  TButtonLayout glyphLayout() const { return layout_; }
  // Pixels between the edge and the glyph; -1 centres. Below -1 is ignored.
  void setMargin(int margin);
  int margin() const { return margin_; }
  // Pixels between glyph and caption; -1 spreads evenly.
  void setSpacing(int spacing);
  int spacing() const { return spacing_; }
  void setOwnerDraw(OwnerDrawHandler handler);

  // Buttons of equal non-zero group index on one parent act as a radio group;
  // the one held down is "group down".
  void setGroupIndex(int index);
  int groupIndex() const { return group_index_; }
  void setAllowAllUp(bool allow);
  bool allowAllUp() const { return allow_all_up_; }
  void setGroupDown(bool down);
  bool groupDown() const { return group_down_; }

  TButtonState drawState() const { return state_; }
  bool hovered() const { return hover_; }

  QSize sizeHint() const override;

 signals:
  // A double click on a button held down in its group.
  void doubleClicked();

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;

 private:
  void fire_click();
  void repeat_tick(QTimer* timer);
  bool inside(const QPointF& pos) const;
  void send_group_message();
  void group_message(TColor95Button* sender);
  void paint_caption(QPainter& p, const QRect& rect, bool enabled);

  uint32_t color_ = 0x00C0C0C0;
  TButtonGlyph glyph_;
  TClr95ButtonStyle style_ = bsGradient;
  TButtonOptions options_ = boShowMouseFocus | boDitherPattern | boAutoBlackWhiteText;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  int group_index_ = 0;
  bool allow_all_up_ = false;
  bool group_down_ = false;
  OwnerDrawHandler owner_draw_;

  TButtonState state_ = stUp;
  bool hover_ = false;
  bool dragging_ = false;
};
