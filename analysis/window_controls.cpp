/*
 * Creates the controls of the analysis windows and moves text between string vectors and list
 * widgets. A ControlBuilder hands its one parent to every control it makes, so Qt's parent
 * ownership frees them and callers keep plain pointers they must not delete. The more special
 * controls are built on the simpler ones, such as header() on list() and toggle() on button(), so
 * a change to a basic builder reaches those too.
 */
#include "analysis/window_controls.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "analysis/window_parts.h"
#include "controls/check_list_box.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/radio_group.h"

namespace {

constexpr uint32_t kTeal = 0x808000;

// Returns the pointer in its own type, so a new control can be created, placed and assigned in one
// expression. A null name leaves the object unnamed.
template <typename W>
W* placed(W* w, const char* name, int x, int y, int width, int height) {
  if (name) w->setObjectName(name);
  w->setGeometry(x, y, width, height);
  return w;
}

}  // namespace

QFont fonte_fixe() {
  QFont f("Courier New", 8);
  // If the named face is not installed, the hint and the fixed pitch steer Qt to a similar one,
  // which keeps columns aligned.
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  return f;
}

QLabel* ControlBuilder::label(const QString& text, int x, int y, int w) {
  QLabel* l = place_label(parent_, nullptr, text, x, y);
  // The default of -1 keeps the width the label already has.
  if (w > 0) l->resize(w, l->height());
  return l;
}

QLineEdit* ControlBuilder::edit(const char* name, const QString& text, int x, int y, int w, int h) {
  QLineEdit* e = place_edit(parent_, name, x, y, w);
  e->resize(w, h);
  e->setText(text);
  // setText() leaves the cursor at the end; moving it back shows the beginning of a text wider
  // than the box.
  e->setCursorPosition(0);
  return e;
}

QLineEdit* ControlBuilder::instruction(const char* name, const QString& text, int x, int y, int w, int h) {
  QLineEdit* e = edit(name, text, x, y, w, h);
  e->setReadOnly(true);
  // Keeps the Tab key and clicks from putting the focus into a box that cannot be edited.
  e->setFocusPolicy(Qt::NoFocus);
  set_background(e, kYellow);
  return e;
}

QListWidget* ControlBuilder::list(const char* name, int x, int y, int w, int h) {
  auto* l = placed(new QListWidget(parent_), name, x, y, w, h);
  l->setFont(fonte_fixe());
  // Lets Qt measure one row for all, which speeds up long lists; it holds only while every line
  // has the same height.
  l->setUniformItemSizes(true);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return l;
}

QListWidget* ControlBuilder::header(const char* name, int x, int y, int w) {
  // One text row plus 6 for the frame: a font height of 14 gives 20.
  QListWidget* l = list(name, x, y, w, QFontMetrics(fonte_fixe()).height() + 6);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  l->setFocusPolicy(Qt::NoFocus);
  l->setSelectionMode(QAbstractItemView::NoSelection);
  set_background(l, kTeal);
  // Read back after the background is set and changed in one colour only, so the rest of the
  // palette stays.
  QPalette pal = l->palette();
  pal.setColor(QPalette::Text, Qt::white);
  l->setPalette(pal);
  return l;
}

TColor95Button* ControlBuilder::gradient(const char* name, const QString& text, int x, int y, int w, int h) {
  auto* b = placed(new TColor95Button(parent_), name, x, y, w, h);
  b->setText(text);
  return b;
}

QPushButton* ControlBuilder::button(const char* name, const QString& text, int x, int y, int w, int h) {
  return place_button(parent_, name, text, x, y, w, h);
}

QPushButton* ControlBuilder::toggle(const char* name, const QString& text, int x, int y, int w, int h) {
  QPushButton* b = button(name, text, x, y, w, h);
  b->setCheckable(true);
  // A click on the toggle then leaves the focus in the control the user was working in.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

TCheckListBox* ControlBuilder::check_list(const char* name, const QStringList& items, int x, int y, int w, int h) {
  return placed(new TCheckListBox(parent_, items), name, x, y, w, h);
}

TRadioGroup* ControlBuilder::radio(const char* name, const QString& caption, const QStringList& items, int columns,
                                   int x, int y, int w, int h) {
  return placed(new TRadioGroup(parent_, caption, items, columns), name, x, y, w, h);
}

QPlainTextEdit* ControlBuilder::memo(const char* name, const QStringList& lines, int x, int y, int w, int h) {
  return place_memo(parent_, name, x, y, w, h, lines);
}

QProgressBar* ControlBuilder::progress(const char* name, int x, int y, int w, int h) {
  auto* p = placed(new QProgressBar(parent_), name, x, y, w, h);
  // Callers pass percentages.
  p->setRange(0, 100);
  p->setValue(0);
  p->setTextVisible(false);
  return p;
}

void ouvre_fenetre(QWidget* window) {
  if (!window) return;
  window->show();
  // show() does nothing for a window already visible, so it has to be raised and activated as
  // well.
  window->raise();
  window->activateWindow();
}

void remplit_liste(QListWidget* list, const std::vector<std::string>& lines) {
  // Deletes the old items, and with them the selection and any item pointer still held.
  list->clear();
  QStringList items;
  items.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& l : lines) items.push_back(qs(l));
  list->addItems(items);
}

void ajoute_ligne(QListWidget* list, const std::string& line) { list->addItem(qs(line)); }

std::vector<std::string> lignes_de(const QListWidget* list) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) out.push_back(ss(list->item(i)->text()));
  return out;
}

int32_t ligne_choisie(const QListWidget* list) {
  // Goes by the selection, not the current row, since a row can be current without being selected.
  // With several selected, the first one Qt returns counts.
  const QList<QListWidgetItem*> chosen = list->selectedItems();
  return chosen.isEmpty() ? -1 : list->row(chosen.front());
}

void choisit_ligne(QListWidget* list, int32_t index) {
  // In a list of 3 lines, 0 to 2 select; -1 and 3 both mean no line. Current row and selection are
  // separate in Qt, so both are cleared.
  if (index < 0 || index >= list->count()) {
    list->setCurrentRow(-1);
    list->clearSelection();
    return;
  }
  list->setCurrentRow(index);
  list->scrollToItem(list->item(index));
}
