/*
 * Makes controls in a few shared steps: construct with a parent, which then owns the control, set
 * the geometry and usually a name, then add the traits of that kind. The special makers call the
 * plainer ones and alter the result, so a header list starts as a fixed list, which starts as a
 * plain list. The fitting functions measure text against the widget's present size and font, so
 * they must run after both text and geometry are set.
 */
#include "controls/form_controls.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>

#include "controls/check_list_box.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"

namespace {

// Room a button's frame leaves beside its caption.
constexpr int kCaptionPadding = 6;
// Room a text box leaves for its caret.
constexpr int kCaretRoom = 2;
// Red is in the low byte: this is red 0, green 128, blue 128.
constexpr uint32_t kTeal = 0x808000;

// The style hint and fixed pitch steer Qt to another typewriter face where Courier New is not
// installed.
QFont courier() {
  QFont f("Courier New");
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}

}  // namespace

QFont fixed_font() {
  QFont f = courier();
  f.setPointSize(8);
  return f;
}

// Stops at the first size whose row of M's fits: 80 columns in 560 pixels need an M of at most 7
// pixels. If even 6 pt is too wide, the font stays at 6 pt.
QFont fixed_font(int columns, int width) {
  QFont f = courier();
  for (qreal size = 9; size >= 6; size -= 0.5) {
    f.setPointSizeF(size);
    if (QFontMetrics(f).horizontalAdvance(QString(columns, 'M')) <= width) break;
  }
  return f;
}

QFrame* make_panel(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* p = new QFrame(parent);
  p->setObjectName(name);
  p->setFrameStyle(QFrame::Panel | QFrame::Raised);
  p->setGeometry(x, y, w, h);
  set_background(p, kSilver);
  return p;
}

QLabel* make_label(QWidget* parent, const QString& text, int x, int y, int w) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  // A w of 0 or less, such as the default -1, sizes the label to its text. With a positive w only
  // the height comes from the size hint, and longer text is cut off.
  if (w > 0)
    l->resize(w, l->sizeHint().height());
  else
    l->adjustSize();
  return l;
}

QLabel* make_label(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
  QLabel* l = make_label(parent, text, x, y, w);
  l->setObjectName(name);
  return l;
}

QLineEdit* make_edit(QWidget* parent, const char* name, int x, int y, int w, bool read_only, int h) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, w, h);
  e->setReadOnly(read_only);
  return e;
}

QLineEdit* make_edit(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  QLineEdit* e = make_edit(parent, name, x, y, w, false, h);
  e->setText(text);
  // setText leaves the cursor at the end, which would scroll a long text to its last characters.
  e->setCursorPosition(0);
  return e;
}

QLineEdit* make_instruction(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  QLineEdit* e = make_edit(parent, name, text, x, y, w, h);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::NoFocus);
  set_background(e, kYellow);
  return e;
}

TColor95Button* make_gradient(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* b = new TColor95Button(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setGeometry(x, y, w, h);
  return b;
}

QPushButton* make_button(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, h);
  return b;
}

QPushButton* make_toggle(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  QPushButton* b = make_button(parent, name, text, x, y, w, h);
  b->setCheckable(true);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

QListWidget* make_list(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setGeometry(x, y, w, h);
  return l;
}

QListWidget* make_fixed_list(QWidget* parent, const char* name, int x, int y, int w, int h) {
  QListWidget* l = make_list(parent, name, x, y, w, h);
  l->setFont(fixed_font());
  // Qt then measures one item and uses its height for all, so every row must have the same height.
  l->setUniformItemSizes(true);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return l;
}

QListWidget* make_header_list(QWidget* parent, const char* name, int x, int y, int w) {
  // One text line plus 6 pixels; a scroll bar in so low a box would cover the text, so both are
  // switched off.
  QListWidget* l = make_fixed_list(parent, name, x, y, w, QFontMetrics(fixed_font()).height() + 6);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setFocusPolicy(Qt::NoFocus);
  l->setSelectionMode(QAbstractItemView::NoSelection);
  set_background(l, kTeal);
  // Starting from the list's current palette changes the text colour alone.
  QPalette pal = l->palette();
  pal.setColor(QPalette::Text, Qt::white);
  l->setPalette(pal);
  return l;
}

TCheckListBox* make_check_list(QWidget* parent, const char* name, const QStringList& items, int x, int y, int w,
                               int h) {
  auto* l = new TCheckListBox(parent, items);
  l->setObjectName(name);
  l->setGeometry(x, y, w, h);
  return l;
}

TRadioGroup* make_radio(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                        int columns, int x, int y, int w, int h) {
  auto* g = new TRadioGroup(parent, caption, items, columns);
  g->setObjectName(name);
  g->setGeometry(x, y, w, h);
  return g;
}

TStringGrid* make_grid(QWidget* parent, const char* name, int cols, int rows, int x, int y, int w, int h) {
  auto* g = new TStringGrid(parent, cols, rows);
  g->setObjectName(name);
  g->setGeometry(x, y, w, h);
  return g;
}

void press_on_escape(QAbstractButton* b) {
  // The window is looked up now, so the button must already be inside its final window. Call this
  // once per window: two enabled Escape shortcuts there would be ambiguous and neither would send
  // activated. A disabled button ignores the click.
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), b->window()), &QShortcut::activated, b,
                   &QAbstractButton::click);
}

QProgressBar* make_progress(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* p = new QProgressBar(parent);
  p->setObjectName(name);
  p->setGeometry(x, y, w, h);
  p->setRange(0, 100);
  p->setValue(0);
  p->setTextVisible(false);
  return p;
}

QPlainTextEdit* make_memo(QWidget* parent, const char* name, const QStringList& lines, int x, int y, int w, int h) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setGeometry(x, y, w, h);
  memo->setPlainText(lines.join('\n'));
  return memo;
}

QPlainTextEdit* make_help_memo(QWidget* parent, const char* name, const QStringList& lines, int x, int y, int w,
                               int h) {
  QPlainTextEdit* memo = make_memo(parent, name, lines, x, y, w, h);
  fit_lines(memo);
  return memo;
}

void fit_caption(QAbstractButton* b) {
  if (b->text().isEmpty()) return;
  QFont font = b->font();
  // Half-point steps end once the size is 6.5 or less, even if the caption is still too wide: 9 pt
  // can go down to 6.5, and 8.25 pt to 6.25. A font sized in pixels reports -1 here and is left
  // alone.
  while (font.pointSizeF() > 6.5 && QFontMetrics(font).horizontalAdvance(b->text()) + kCaptionPadding > b->width())
    font.setPointSizeF(font.pointSizeF() - 0.5);
  // A caption that already fits leaves the button without a font of its own, so it goes on
  // following its parent's.
  if (font != b->font()) b->setFont(font);
}

void fit_lines(QPlainTextEdit* memo) {
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QStringList lines = memo->toPlainText().split('\n');
  // Frame and document margin count on both sides: a frame of 1 and a margin of 4 take 10 pixels,
  // so a box 300 wide leaves 288 for text after the caret's room.
  const int border = 2 * (memo->frameWidth() + int(memo->document()->documentMargin()));
  const int width = memo->width() - border - kCaretRoom;
  const int height = memo->height() - border;
  QFont font = memo->font();
  for (qreal size = font.pointSizeF(); size >= 6.5; size -= 0.5) {
    // All three widths are tried before the size drops: 9 pt at 100, 87 and 75 percent, then 8.5
    // pt at 100 again. This keeps the letters as tall as possible.
    for (int stretch : {int(QFont::Unstretched), int(QFont::SemiCondensed), int(QFont::Condensed)}) {
      font.setPointSizeF(size);
      font.setStretch(stretch);
      QFontMetrics metrics(font);
      int widest = 0;
      for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
      if (widest <= width && metrics.lineSpacing() * int(lines.size()) <= height) {
        memo->setFont(font);
        return;
      }
    }
  }
  // Nothing fitted: the last font tried, the smallest and narrowest, is used. If the starting size
  // was below 6.5, the loop never ran and the font is unchanged.
  memo->setFont(font);
}

void fit_captions(QWidget* window) {
  // The search reaches buttons nested in panels at any depth, so call this once all of them are
  // made.
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (!qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b)) fit_caption(b);
}
