#include "controls/form_controls.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <algorithm>

#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/string_grid.h"

namespace {

// Room a button's frame leaves beside its caption.
constexpr int kCaptionPadding = 6;
// Room a text box leaves for its caret.
constexpr int kCaretRoom = 2;

}  // namespace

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
  if (w > 0)
    l->resize(w, l->sizeHint().height());
  else
    l->adjustSize();
  return l;
}

QLineEdit* make_edit(QWidget* parent, const char* name, int x, int y, int w, bool read_only, int h) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setGeometry(x, y, w, h);
  e->setReadOnly(read_only);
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

QListWidget* make_list(QWidget* parent, const char* name, int x, int y, int w, int h) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setGeometry(x, y, w, h);
  return l;
}

TStringGrid* make_grid(QWidget* parent, const char* name, int cols, int rows, int x, int y, int w, int h) {
  auto* g = new TStringGrid(parent, cols, rows);
  g->setObjectName(name);
  g->setGeometry(x, y, w, h);
  return g;
}

void press_on_escape(QAbstractButton* b) {
  QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), b->window()), &QShortcut::activated, b,
                   &QAbstractButton::click);
}

QPlainTextEdit* make_memo(QWidget* parent, const char* name, const QStringList& lines, int x, int y, int w, int h) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setReadOnly(true);
  memo->setGeometry(x, y, w, h);
  memo->setPlainText(lines.join('\n'));
  return memo;
}

void fit_caption(QAbstractButton* b) {
  if (b->text().isEmpty()) return;
  QFont font = b->font();
  while (font.pointSizeF() > 6.5 && QFontMetrics(font).horizontalAdvance(b->text()) + kCaptionPadding > b->width())
    font.setPointSizeF(font.pointSizeF() - 0.5);
  if (font != b->font()) b->setFont(font);
}

void fit_lines(QPlainTextEdit* memo) {
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QStringList lines = memo->toPlainText().split('\n');
  const int border = 2 * (memo->frameWidth() + int(memo->document()->documentMargin()));
  const int width = memo->width() - border - kCaretRoom;
  const int height = memo->height() - border;
  QFont font = memo->font();
  for (qreal size = font.pointSizeF(); size >= 6.5; size -= 0.5) {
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
  memo->setFont(font);
}

void fit_captions(QWidget* window) {
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
    if (!qobject_cast<QRadioButton*>(b) && !qobject_cast<QCheckBox*>(b)) fit_caption(b);
}
