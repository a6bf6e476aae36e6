/*
 * Tests space groups on the cells a search found and lets the user send one of them to the
 * candidate list. A search fills ListBox4 through debut_recherche and remplit_trouvees; go_calcul
 * then scans those lines, while Observer puts progress and results into the lists and looks for an
 * abort. The finished run_ links result rows to cells, so a click on a result can select its cell
 * in ListBox4, the selection that the tolerance estimate and add_to_summary read. Row r of
 * ListBox4 stands for record r + 1 of the Model, so the two must stay in step.
 */
#include "analysis/found_cells_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "analysis/long_run.h"
#include "analysis/truecell_window.h"
#include "controls/form_controls.h"
#include "controls/text_lists.h"
#include "app/windows.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "core/errors.h"
#include "core/model.h"
#include "core/reflections.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/main_window.h"

namespace {

// Shown in its own list, ListBox6, above ListBox4, so that row 0 of ListBox4 is already a cell.
constexpr const char* kEnteteTrouvees =
    " Nb I/I20  FOM   V/V1    a      b      c   alpha   beta   gamma    Vol.  ";

}  // namespace

// The run's polling point, the list of the cell under test and the result lines as they come.
class Tfsupple::Observer : public FoundCellsObserver {
 public:
  Observer(Tfsupple& w, LongRun& guard) : w_(w), guard_(guard) {}
  bool stop_requested() override {
    if (guard_.due()) {
      flush();
      guard_.let_through();
    }
    if (!w_.SpeedButton1->isChecked()) return false;
    w_.io_.beep();
    const bool yes = w_.io_.confirm(" Do you want to abort the process?");
    // The button acts as a latch: it is released whatever the answer, otherwise a No would bring
    // the question back at the next poll.
    w_.SpeedButton1->setChecked(false);
    if (!yes) {
      w_.show();
      w_.raise();
    }
    return yes;
  }
  void cell_under_test(int32_t i, const std::vector<std::string>& groups) override {
    // Cell numbers start at 1 and rows at 0: cell 3 is row 2.
    choisit_ligne(w_.ListBox4, i - 1);
    remplit_liste(w_.ListBox1, groups);
  }
  void group_under_test(int32_t index, const std::string&) override { choisit_ligne(w_.ListBox1, index - 1); }
  // Lines wait here rather than go in one by one; flush adds them in a single call.
  void result_line(const std::string& line) override { pending_.push_back(qs(line)); }
  // The lines made since the last polling point go into the list at once.
  void flush() {
    if (pending_.isEmpty()) return;
    w_.ListBox2->addItems(pending_);
    pending_.clear();
    w_.ListBox2->scrollToBottom();
  }

 private:
  Tfsupple& w_;
  LongRun& guard_;
  QStringList pending_;
};

Tfsupple::Tfsupple(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfsupple", "Best solution for Truecell", 886, 572) {
  Label2 = make_label(this, "Cells found by Truecell  (The first line = starting cell)", 8, 6, 540);
  Label2->setObjectName("Label2");
  ListBox6 = make_header_list(this, "ListBox6", 8, 24, 540);
  ListBox4 = make_fixed_list(this, "ListBox4", 8, 43, 540, 150);

  make_label(this, "Oberved reflections Nb.", 560, 27);
  Edit8 = make_edit(this, "Edit8", "", 808, 24, 70);
  Edit8->setReadOnly(true);
  make_label(this, "Angular tolerance (°)", 560, 53);
  Edit4 = make_edit(this, "Edit4", "", 808, 50, 70);
  make_label(this, "Min. checked Reflections Nb.", 560, 79);
  Edit6 = make_edit(this, "Edit6", "", 808, 76, 70);
  Color95Button2 = make_gradient(this, "Color95Button2", "Run", 560, 110, 154);
  SpeedButton1 = make_toggle(this, "SpeedButton1", "Abort", 724, 110, 154, 30);
  Color95Button4 = make_gradient(this, "Color95Button4", "Edit/Print", 560, 148, 154);
  Color95Button6 = make_gradient(this, "Color95Button6", "Opt. Tol.", 724, 148, 154);

  make_label(this, "Best group/solution(s)", 8, 202);
  ListBox3 = make_header_list(this, "ListBox3", 8, 218, 870);
  ListBox2 = make_fixed_list(this, "ListBox2", 8, 237, 870, 262);
  // Lies over the top left corner of ListBox2 (both start at 8, 237) and is hidden at once; the
  // observer still fills it.
  ListBox1 = make_fixed_list(this, "ListBox1", 8, 237, 100, 100);
  ListBox1->hide();

  Panel2 = make_panel(this, "Panel2", 8, 506, 620, 60);
  Memo1 = make_help_memo(Panel2, "Memo1",
                         {"To add a cell onto the top of the summary Crysfire list, ",
                          "select a line either in the blue window or in the silver ",
                          "one, then click on the above button"},
                         4, 4, 430, 52);
  set_background(Memo1, kYellow);
  SpeedButton2 = make_toggle(Panel2, "SpeedButton2", "Add to summary list", 444, 14, 168, 30);
  Panel2->hide();
  BitBtn1 = make_button(this, "BitBtn1", "Close", 778, 520, 100, 30);

  // itemClicked comes from the mouse, so the rows the observer selects during a run do not make
  // the Add button ready.
  connect(ListBox4, &QListWidget::itemClicked, this, [this] { selecte_sol(); });
  connect(ListBox2, &QListWidget::itemClicked, this, [this] { click_fenetre2(); });
  connect(Color95Button2, &QAbstractButton::clicked, this, [this] { go_calcul(); });
  connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
  connect(Color95Button4, &QAbstractButton::clicked, this, [this] { edite_listbox2(); });
  connect(Color95Button6, &QAbstractButton::clicked, this, [this] { fitte_tolerance(); });
  connect(SpeedButton2, &QAbstractButton::clicked, this, [this] { add_to_summary(); });
  connect(BitBtn1, &QAbstractButton::clicked, this, [this] { close(); });
  init_creation();
}

void Tfsupple::init_creation() {
  SpeedButton2->setChecked(true);
  add_ready(false);
}

// Grey is only a colour: the button stays enabled and clickable, so add_to_summary has to check
// the selection itself.
void Tfsupple::add_ready(bool ready) {
  SpeedButton2->setChecked(!ready);
  QPalette pal = SpeedButton2->palette();
  pal.setColor(QPalette::ButtonText, ready ? QColor(0, 0, 0) : QColor(128, 128, 128));
  SpeedButton2->setPalette(pal);
}

void Tfsupple::init() {
  remplit_liste(ListBox6, {kEnteteTrouvees});
  Edit8->setText(qs(format_int(m_.nb_pics)));
  // Filled only while empty, so a value typed by the user survives later activations, whereas
  // Edit8 follows nb_pics each time.
  if (Edit6->text().isEmpty()) Edit6->setText(Edit8->text());
  if (Edit4->text().isEmpty() && w_.form1) w_.form1->affiche_tolerance();
}

void Tfsupple::vide_trouvees() {
  ListBox4->clear();
  ListBox2->clear();
  // run_ and the line count describe the rows of ListBox2, so they are reset with it; a kept
  // cell_of_line would map new rows to old cells.
  nb_lignes_test_ = 0;
  run_ = FoundCellsRun{};
  Panel2->hide();
}

void Tfsupple::debut_recherche(const QString& caption, const QString& title, const std::vector<std::string>& lines) {
  vide_trouvees();
  setWindowTitle(caption);
  Label2->setText(title);
  remplit_liste(ListBox4, lines);
}

void Tfsupple::remplit_trouvees(const std::vector<std::string>& lines) { remplit_liste(ListBox4, lines); }

void Tfsupple::go_calcul() {
  if (LongRun::running()) {
    io_.beep();
    return;
  }
  // Old results go before the boxes are read, so a refused count or tolerance leaves the list
  // empty.
  ListBox2->clear();
  nb_lignes_test_ = 0;
  run_ = FoundCellsRun{};
  const std::string min_text = ss(Edit6->text());
  if (val_int(min_text, min_indexees_) != 0) throw_not_integer(min_text);
  double t = 0;
  if (val_real(ss(Edit4->text()), t) != 0) {
    message_erreur(io_, "Tolerance error");
    Edit4->setFocus();
    return;
  }
  m_.tolerance_angulaire = t;
  if (w_.form1) w_.form1->affiche_tolerance(Edit4);
  remplit_liste(ListBox3, {kEnteteResultatsTrouvees});

  std::vector<std::string> cells = lignes_de(ListBox4);
  // Only lines within the Model's count are scanned: 12 lines with nb_cellules 10 give 10. A
  // negative count is raised to 0 before the cast to an unsigned size, where it would become huge.
  cells.resize(std::min<std::size_t>(cells.size(), static_cast<std::size_t>(std::max(m_.nb_cellules, 0))));
  FoundCellsSettings settings;
  settings.tolerance = m_.tolerance_angulaire;
  settings.min_count = min_indexees_;
  {
    // The block ends the guard's life right after the scan; the last flush is needed for lines
    // made after the last polling point.
    LongRun guard(io_, {SpeedButton1});
    Observer observer(*this, guard);
    run_ = test_cellules_trouvees(m_, io_, cells, settings, observer);
    observer.flush();
  }
  // Set before the end is examined, so that edite_listbox2 has the count for a stopped run too.
  nb_lignes_test_ = run_.nb_lignes_test;
  if (run_.end == FoundCellsEnd::Stopped) {
    SpeedButton1->setChecked(false);
    SpeedButton2->hide();
    return;
  }
  if (run_.end != FoundCellsEnd::Completed) return;
  io_.beep();
  SpeedButton2->show();
  Panel2->show();
  io_.beep();
}

void Tfsupple::edite_listbox2() {
  if (ListBox2->count() == 0) return;
  std::vector<std::string> lines{kEnteteResultatsTrouvees};
  const std::vector<std::string> shown = lignes_de(ListBox2);
  // The smaller count wins: 20 rows shown with nb_lignes_test_ at 15 print 15 lines under the
  // header.
  const std::size_t n = std::min<std::size_t>(shown.size(), static_cast<std::size_t>(nb_lignes_test_));
  lines.insert(lines.end(), shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(n));
  ecrit_rapport_lignes(m_, io_, "listbox2.tmp", lines);
}

namespace {

// The record of the selected found cell, 0 when none can be taken.
int32_t cellule_choisie(const QListWidget* list, const Model& m) {
  // Row 4 gives record 5 and row -1 gives 0, the same answer as for a record beyond either limit.
  const int32_t k = ligne_choisie(list) + 1;
  return k >= 1 && k <= std::min(m.nb_cellules, kMaxCellulesTrouvees) ? k : 0;
}

}  // namespace

void Tfsupple::fitte_tolerance() {
  const int32_t k = cellule_choisie(ListBox4, m_);
  if (k == 0) {
    io_.show_information("Please first select a Cell found by Truecell");
    return;
  }
  if (!propose_tolerance(m_, io_, tolerance_cellule_trouvee(m_, io_, k))) return;
  if (w_.form1) w_.form1->affiche_tolerance();
  io_.beep();
}

void Tfsupple::selecte_sol() { add_ready(true); }

void Tfsupple::click_fenetre2() {
  const int32_t row = ligne_choisie(ListBox2);
  // The row is checked against cell_of_line, which is empty until a run returns. An entry of 3
  // selects row 2 of ListBox4; an entry of 0 or less leaves the selection alone.
  if (row >= 0 && row < static_cast<int32_t>(run_.cell_of_line.size())) {
    const int32_t cell = run_.cell_of_line[static_cast<std::size_t>(row)];
    if (cell > 0) choisit_ligne(ListBox4, cell - 1);
  }
  add_ready(true);
}

void Tfsupple::add_to_summary() {
  const int32_t k = cellule_choisie(ListBox4, m_);
  if (k == 0) {
    add_ready(false);
    return;
  }
  io_.set_busy(true);
  SpeedButton2->setChecked(false);
  const AjoutTrouvee done = ajoute_cellule_trouvee(m_, k, ss(ListBox4->item(k - 1)->text()));
  if (done == AjoutTrouvee::deja_deplace) {
    io_.set_busy(false);
    message_erreur(io_, kAlreadyMoved);
    return;
  }
  if (w_.ftruecell) w_.ftruecell->recopie_liste_candidats();
  if (w_.form1) w_.form1->affiche_liste_candidats();
  io_.beep();
  add_ready(false);
  io_.set_busy(false);
}
