/*
 * Creates labels, edits, buttons and memos at fixed pixel positions and fits fonts to the room a
 * text has. LineList keeps its lines in a list model nested in the class: each change to the text
 * goes through that model, which tells the view what to redraw, while the selected row stays with
 * the view. prend_tolerance takes the text of a box through a parse, into the model and on to the
 * main window.
 */
#include "analysis/window_parts.h"

#include <QAbstractListModel>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "controls/form_controls.h"
#include "core/pairing.h"
#include "core/text_helpers.h"
#include "mainwindow/main_window.h"

QLabel* place_label(QWidget* parent, const char* name, const QString& text, int x, int y) {
  QLabel* l = make_label(parent, text, x, y);
  if (name) l->setObjectName(name);
  return l;
}

QLineEdit* place_edit(QWidget* parent, const char* name, int x, int y, int w, bool read_only) {
  return make_edit(parent, name, x, y, w, read_only);
}

QPushButton* place_button(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  return make_button(parent, name, text, x, y, w, h);
}

QPlainTextEdit* place_memo(QWidget* parent, const char* name, int x, int y, int w, int h, const QStringList& help) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setGeometry(x, y, w, h);
  memo->setReadOnly(true);
  // Without a help text the memo stays empty and keeps its default font, wrapping and scroll bars.
  if (help.isEmpty()) return memo;
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setPlainText(help.join('\n'));
  // The font shrinks until the widest line and every line fit inside the frame.
  const int room_w = w - 2 * memo->frameWidth() - 2 * int(memo->document()->documentMargin()) - 4;
  const int room_h = h - 2 * memo->frameWidth() - 2 * int(memo->document()->documentMargin());
  QFont f = memo->font();
  // Width is tested on the widest line, height on the line spacing times the number of lines. The
  // font loses half a point per failed test and is left alone once it is at 6 points or less,
  // fitting or not.
  auto fits = [&](const QFont& font) {
    const QFontMetrics fm(font);
    int widest = 0;
    for (const QString& line : help) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest <= room_w && fm.lineSpacing() * int(help.size()) <= room_h;
  };
  while (f.pointSizeF() > 6 && !fits(f)) f.setPointSizeF(f.pointSizeF() - 0.5);
  memo->setFont(f);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return memo;
}

QFont fixed_font(int columns, int width) {
  QFont f("Courier New");
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  // Steps of 0.5 are exact in binary, so the loop does reach 6; when even that is too wide, f
  // keeps 6 points.
  for (qreal size = 9; size >= 6; size -= 0.5) {
    f.setPointSizeF(size);
    if (QFontMetrics(f).horizontalAdvance(QString(columns, 'M')) <= width) break;
  }
  return f;
}

class LineList::Lines : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  std::vector<std::string> lines;

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(lines.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(lines.size())) return {};
    return QString::fromStdString(lines[static_cast<std::size_t>(index.row())]);
  }
  // A reset makes the view drop its current row and selection, while add() keeps them.
  void reset(std::vector<std::string> v) {
    beginResetModel();
    lines = std::move(v);
    endResetModel();
  }
  void add(const std::vector<std::string>& more) {
    if (more.empty()) return;
    const int first = int(lines.size());
    // Qt wants the first and last new row, both included: 2 lines added to 3 are rows 3 to 4. An
    // empty batch would put the last row before the first, hence the early return.
    beginInsertRows(QModelIndex(), first, first + int(more.size()) - 1);
    lines.insert(lines.end(), more.begin(), more.end());
    endInsertRows();
  }
};

// The model is a child of the view, so Qt deletes it and the destructor has nothing to free.
LineList::LineList(QWidget* parent, const char* name) : QListView(parent), lines_(new Lines(this)) {
  setObjectName(name);
  setModel(lines_);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

LineList::~LineList() = default;

const std::vector<std::string>& LineList::lines() const { return lines_->lines; }
int LineList::count() const { return int(lines_->lines.size()); }
// An index of -1 turns into a huge unsigned value, so at() throws std::out_of_range for it as for
// a row past the end.
const std::string& LineList::line(int index) const { return lines_->lines.at(static_cast<std::size_t>(index)); }
void LineList::clear() { lines_->reset({}); }
void LineList::set_lines(std::vector<std::string> lines) { lines_->reset(std::move(lines)); }
void LineList::append(const std::vector<std::string>& more) { lines_->add(more); }

int LineList::item_index() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

void LineList::set_item_index(int index) {
  if (index < 0 || index >= count()) {
    setCurrentIndex(QModelIndex());
    clearSelection();
    return;
  }
  const QModelIndex i = lines_->index(index);
  setCurrentIndex(i);
  scrollTo(i);
}

bool prend_tolerance(Model& m, Ports& io, Tform1& main_window, QLineEdit* box) {
  const std::optional<reel> t = valeur_tolerance(box->text().toStdString(), false);
  if (!t) {
    message_erreur(io, "Read error on tolerance");
    return false;
  }
  // The mark of an edit is cleared only after a good read, so an edited box with a rejected text
  // still counts as modified.
  box->setModified(false);
  m.tolerance_angulaire = *t;
  main_window.affiche_tolerance(box);
  return true;
}
