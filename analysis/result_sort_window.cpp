/*
 * Shows result lines and sorts them by three keys, each with its own direction. recoit_resultats()
 * loads the caller's lines into resultats, parses them and opens the window; tri() reads the
 * boxes, runs trie_resultats() on the same resultats and copies its lines to the list. The key
 * boxes are chained: a change of the first resets the other two, a change of the second resets the
 * third, and changing_ keeps these writes by code from setting off the handlers again.
 */
#include "analysis/result_sort_window.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

#include "analysis/long_run.h"
#include "controls/focus_events.h"
#include "controls/form_controls.h"
#include "controls/radio_group.h"
#include "controls/text_lists.h"
#include "mainwindow/shell_window.h"

namespace {

QComboBox* place_key(QWidget* parent, const char* name, const QStringList& items, const QString& text, int x, int y) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->addItems(items);
  // Set after addItems(), because the first item added to an empty box becomes its current text.
  c->setEditText(text);
  c->setGeometry(x, y, 100, 24);
  return c;
}

// Index 0 is ascending and 1 descending; tri() relies on this order when it compares item_index()
// with 1.
TRadioGroup* place_direction(QWidget* parent, const char* name, int index, int x, int y) {
  TRadioGroup* g = make_radio(parent, name, QString(), {"Ascending", "Descending"}, 1, x, y, 110, 56);
  g->set_item_index(index);
  return g;
}

// The third key for a first and a second: the one left.
QString remaining_key(const QString& first, const QString& second) {
  // "Checked" and "Calc." leave "Sigma". Two equal keys, or a name still half typed such as "Sig",
  // give an empty string, which combo2() takes as "change nothing".
  const QStringList all = {"Sigma", "Checked", "Calc."};
  if (first == second || !all.contains(first) || !all.contains(second)) return QString();
  for (const QString& k : all)
    if (k != first && k != second) return k;
  return QString();
}

}  // namespace

Tfbsol_sort::Tfbsol_sort(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfbsol_sort", "best Solution Sort", 900, 470) {
  setFont(QFont("MS Sans Serif", 8));
  setFixedSize(size());
  Label1 = make_label(this, "Label1", "Sort by", 10, 10);
  combobox1 = place_key(this, "combobox1", {"Checked", "Calc.", "Sigma"}, "Checked", 10, 30);
  RadioGroup1 = place_direction(this, "RadioGroup1", 1, 118, 6);
  Label2 = make_label(this, "Label2", "Then by", 250, 10);
  ComboBox2 = place_key(this, "ComboBox2", {"Calc.", "Sigma"}, "Calc.", 250, 30);
  RadioGroup2 = place_direction(this, "RadioGroup2", 0, 358, 6);
  Label3 = make_label(this, "Label3", "Then by", 490, 10);
  ComboBox3 = place_key(this, "ComboBox3", {"Sigma"}, "Sigma", 490, 30);
  RadioGroup3 = place_direction(this, "RadioGroup3", 0, 598, 6);
  BitBtn1 = make_button(this, "BitBtn1", "Sort", 730, 6, 75, 26);
  BitBtn1->setToolTip("Sort Start");
  BitBtn1->setDefault(true);
  BitBtn2 = make_button(this, "BitBtn2", "Cancel", 815, 6, 75, 26);
  BitBtn2->setToolTip("Quit the sort");
  BitBtn3 = make_button(this, "BitBtn3", "Edit/print", 730, 38, 75, 26);
  BitBtn3->setToolTip("Edit/Print the sorted list");
  ProgressBar1 = make_progress(this, "ProgressBar1", 815, 42, 75, 18);
  ProgressBar1->hide();
  ListBox2 = new LineList(this, "ListBox2");
  ListBox2->setGeometry(10, 70, 880, 392);
  ListBox2->setFont(fixed_font(122, 850));

  connect(BitBtn1, &QPushButton::clicked, this, [this] { tri(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { abandon(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // Return and the keypad's Enter are different keys to Qt, so each needs its own shortcut.
  for (QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
    connect(new QShortcut(key, this), &QShortcut::activated, BitBtn1, &QPushButton::click);
  press_on_escape(BitBtn2);
  // This signal comes for typed text and for text set by code alike; the flag lets only the user's
  // changes through.
  connect(combobox1, &QComboBox::editTextChanged, this, [this] {
    if (!changing_) combo1();
  });
  // Needed besides the text signal: picking the entry already shown changes no text, but still
  // resets the other keys.
  connect(combobox1, &QComboBox::textActivated, this, [this] { combo1(); });
  on_user_focus_in(combobox1, [this] { combo1(); });
  on_user_focus_out(combobox1, [this] { combo1(); });
  connect(ComboBox2, &QComboBox::editTextChanged, this, [this] {
    if (!changing_) combo2();
  });
  connect(ComboBox2, &QComboBox::textActivated, this, [this] { combo2(); });
}

Tfbsol_sort::~Tfbsol_sort() = default;

bool Tfbsol_sort::recoit_resultats(const std::vector<std::string>& result_list, int32_t nb_result_lines) {
  // When nothing is taken over, the list keeps its lines and the window is not opened.
  if (!remplit_tri(io_, resultats, result_list, nb_result_lines)) return false;
  ListBox2->set_lines(resultats.lines);
  init_active();
  ouvre_fenetre(this);
  return true;
}

void Tfbsol_sort::init_active() { lit_table_tri(io_, resultats); }

void Tfbsol_sort::set_key(QComboBox* box, const QStringList& items, const QString& text) {
  // The flag must cover clear() and addItems() too, since both can change the edit text and so
  // emit the signal.
  changing_ = true;
  box->clear();
  box->addItems(items);
  box->setEditText(text);
  changing_ = false;
}

void Tfbsol_sort::set_key_text(QComboBox* box, const QString& text) {
  changing_ = true;
  box->setEditText(text);
  changing_ = false;
}

void Tfbsol_sort::combo1() {
  const QString first = combobox1->currentText();
  QStringList others;
  // "Sigma" gives "Checked" then "Calc."; each known key has its own order for the rest. Any other
  // text, as while a name is being typed, leaves the boxes alone.
  if (first == "Sigma")
    others = {"Checked", "Calc."};
  else if (first == "Checked")
    others = {"Calc.", "Sigma"};
  else if (first == "Calc.")
    others = {"Sigma", "Checked"};
  else
    return;
  // The second box offers both remaining keys. As its handler is held back here, the third box's
  // text has to be set separately.
  set_key(ComboBox2, others, others[0]);
  set_key_text(ComboBox3, others[1]);
  update();
}

void Tfbsol_sort::combo2() {
  const QString third = remaining_key(combobox1->currentText(), ComboBox2->currentText());
  if (third.isEmpty()) return;
  set_key(ComboBox3, {third}, third);
}

void Tfbsol_sort::tri() {
  if (LongRun::running()) {
    io_.beep();
    return;
  }
  // Keys and directions are copied before the sort starts, so events handled during it cannot
  // change them.
  const std::array<std::string, 3> keys = {combobox1->currentText().toStdString(),
                                           ComboBox2->currentText().toStdString(),
                                           ComboBox3->currentText().toStdString()};
  const std::array<bool, 3> descending = {RadioGroup1->item_index() == 1, RadioGroup2->item_index() == 1,
                                          RadioGroup3->item_index() == 1};
  // Declared before the callback that refers to it, and alive until the function returns. No
  // control is left open, so the list and boxes take no input meanwhile.
  LongRun run(io_);
  const bool sorted = trie_resultats(io_, resultats, keys, descending, [this, &run](int32_t percent) {
    ProgressBar1->show();
    ProgressBar1->setValue(percent);
    if (run.due()) {
      // Draws the bar at once instead of waiting for a paint event.
      ProgressBar1->repaint();
      run.let_through();
    }
  });
  ProgressBar1->hide();
  // After a sort that reports false the list keeps showing its former lines.
  if (sorted) ListBox2->set_lines(resultats.lines);
}

void Tfbsol_sort::abandon() { hide(); }

void Tfbsol_sort::BitBtn3Click() { ecrit_sort_tmp(m_, io_, resultats); }
