/*
 * Searches for further cells from one line of a copied candidate list and keeps the outcome for
 * the report, transformation and density commands. run() reads the boxes, derives a start with
 * truecell_depart(), then searches under a LongRun while the Observer feeds the progress bar, the
 * found list and the "Abort" question. The later commands depend on start_, result_ and
 * nb_lignes_cellules_. Emptying the found list resets the last two but keeps start_.
 */
#include "analysis/truecell_window.h"

#include <QCloseEvent>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "analysis/found_cell_searches.h"
#include "analysis/found_cells_window.h"
#include "analysis/long_run.h"
#include "controls/form_controls.h"
#include "controls/text_lists.h"
#include "app/windows.h"
#include "controls/check_list_box.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/radio_group.h"
#include "core/candidate_list.h"
#include "core/errors.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/main_window.h"

// The search's polling point (the "Abort" question), its progress and its lines as they come.
class Tftruecell::Observer : public SearchObserver {
 public:
  Observer(Tftruecell& w, LongRun& guard) : w_(w), guard_(guard) {}
  bool abort_requested() override {
    // Pending events go first, so that a click on "Abort" made since the last poll has reached the
    // toggle before it is read.
    if (guard_.due()) guard_.let_through();
    if (!w_.SpeedButton1->isChecked()) return false;
    w_.io_.beep();
    const bool yes = w_.io_.confirm(" Do you want to abort the search?");
    // Put up whatever the answer; otherwise a "No" would bring the same question back at the next
    // poll.
    w_.SpeedButton1->setChecked(false);
    return yes;
  }
  void progress(int32_t value) override { w_.ProgressBar1->setValue(value); }
  void line_found(const std::string& line) override { ajoute_ligne(w_.ListBox4, line); }

 private:
  Tftruecell& w_;
  LongRun& guard_;
};

Tftruecell::Tftruecell(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tftruecell", "Truecell. Search for a multiple more symetric cell", 1010, 660) {
  make_label(this, "Parameter tolerance", 8, 11);
  Edit1 = make_edit(this, "Edit1", "0.005", 150, 8, 70);
  make_label(this, "Angle tolerance", 8, 37);
  Edit2 = make_edit(this, "Edit2", "0.3", 150, 34, 70);
  make_label(this, "Max vector", 8, 63);
  Edit9 = make_edit(this, "Edit9", "3", 150, 60, 70);
  make_label(this, "Max V/Vo", 8, 89);
  Edit11 = make_edit(this, "Edit11", "10", 150, 86, 70);
  make_label(this, "System", 8, 114);
  CheckListBox1 = make_check_list(this, "CheckListBox1", kSystemItems, 8, 130, 212, 118);
  RadioGroup1 = make_radio(this, "RadioGroup1", "Repeat identical cell?", {"Yes", "No"}, 2, 8, 254, 212, 44);
  RadioGroup1->set_item_index(1);
  make_label(this, "Crysfire comparison conditions", 8, 306);
  make_label(this, "Parameter tolerance", 8, 327);
  Edit3 = make_edit(this, "Edit3", "0.01", 150, 324, 70);
  make_label(this, "Angle tolerance", 8, 353);
  Edit4 = make_edit(this, "Edit4", "0.5", 150, 350, 70);

  Edit10 = make_instruction(this, "Edit10", "Select a line in the Crysfile list, then click on the Run button ", 232, 8, 540);
  ListBox1 = make_fixed_list(this, "ListBox1", 232, 34, 540, 200);
  make_label(this, "Initial cell", 232, 242);
  ListBox2 = make_fixed_list(this, "ListBox2", 232, 258, 770, 38);
  ProgressBar1 = make_progress(this, "ProgressBar1", 232, 304, 770, 16);

  Color95Button2 = make_gradient(this, "Color95Button2", "Run", 784, 34, 104);
  SpeedButton1 = make_toggle(this, "SpeedButton1", "Abort", 896, 34, 104, 30);
  Color95Button4 = make_gradient(this, "Color95Button4", "Edit/Print", 784, 72, 104);
  Color95Button1 = make_gradient(this, "Color95Button1", "Best", 896, 72, 104);
  Color95Button1->setColor(kRed);
  QFont bold = Color95Button1->font();
  bold.setBold(true);
  Color95Button1->setFont(bold);
  // Stays hidden until a search runs to completion.
  Color95Button1->hide();
  BitBtn10 = make_button(this, "BitBtn10", "Cell transf.", 784, 110, 104);

  make_label(this, "Found cell(s)", 8, 384);
  // The header is one text row plus 6 high and the list below takes the rest of 250: with a row of
  // 14, the header is 20 high and the list starts at 420 with a height of 230.
  ListBox6 = make_fixed_list(this, "ListBox6", 8, 400, 880, QFontMetrics(fixed_font()).height() + 6);
  ListBox6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ListBox4 = make_fixed_list(this, "ListBox4", 8, 400 + ListBox6->height(), 880, 250 - ListBox6->height());
  BitBtn1 = make_button(this, "BitBtn1", "Cell transf.", 898, 419, 104);
  BitBtn13 = make_button(this, "BitBtn13", "Density", 898, 450, 104);
  BitBtn7 = make_button(this, "BitBtn7", "Close", 898, 620, 104, 30);

  connect(Color95Button2, &QAbstractButton::clicked, this, [this] { run(); });
  connect(Color95Button4, &QAbstractButton::clicked, this, [this] { ed_print(); });
  connect(Color95Button1, &QAbstractButton::clicked, this, [this] { cherche_best_sol(); });
  connect(CheckListBox1, &TCheckListBox::click_check, this, [this](int item) { on_click_lischeckbox(item); });
  connect(CheckListBox1, &TCheckListBox::exited, this, [this] { onexitcheck(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
  connect(BitBtn10, &QAbstractButton::clicked, this, [this] { BitBtn10Click(); });
  connect(BitBtn1, &QAbstractButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn13, &QAbstractButton::clicked, this, [this] { calcule_densite(); });
  connect(BitBtn7, &QAbstractButton::clicked, this, [this] { sortie(); });
  coche_tous_systemes(CheckListBox1);
}

// Runs at every activation, so the selected candidate and the starting cell shown do not survive a
// switch to another window and back. The found list is not touched.
void Tftruecell::Initialise() {
  ListBox1->clear();
  ListBox2->clear();
  coche_tous_systemes(CheckListBox1);
  copie_liste_candidats(m_, ListBox1);
}

// List, result and count are emptied together, because the commands on found cells go by the count
// and the report by the result.
void Tftruecell::empty_found_list() {
  ListBox4->clear();
  result_ = TrueCellResult{};
  nb_lignes_cellules_ = 0;
}

void Tftruecell::vide_trouvees() {
  Color95Button1->hide();
  empty_found_list();
}

void Tftruecell::recopie_liste_candidats() { remplit_liste(ListBox1, lignes_liste(m_)); }

// Another window may empty the list without telling this one, hence the smaller of the two: a
// count of 5 with 6 lines shown gives 5, with a cleared list 0.
int32_t Tftruecell::lignes_cellules() const { return std::min(nb_lignes_cellules_, ListBox4->count()); }

std::vector<std::string> Tftruecell::lignes_densite() const {
  std::vector<std::string> cells = lignes_de(ListBox4);
  // Cuts off lines after the last found cell. The count never exceeds the list's size, so no blank
  // lines are added.
  cells.resize(static_cast<std::size_t>(lignes_cellules()));
  return ::lignes_densite(cells);
}

void Tftruecell::run() {
  if (LongRun::running()) {
    io_.beep();
    return;
  }
  // Preparation.
  if (w_.fsupple) w_.fsupple->vide_trouvees();
  // Done before the boxes are read, so a run that is refused below still leaves no earlier cells
  // on show.
  vide_trouvees();

  // The boxes.
  if (!lit_reel_boite(io_, Edit1, m_.tol_param, "Error on Parameter tolerance", Edit1)) return;
  // Tolerances go straight into the model. When a later box is refused, the ones already read keep
  // their new values.
  if (!lit_reel_boite(io_, Edit2, m_.tol_angle, "Error on angular tolerance", Edit1)) return;
  TrueCellOptions o;
  const std::string n_text = ss(Edit9->text());
  if (val_int(n_text, o.max_vector) != 0) {
    Edit1->setFocus();
    throw_not_integer(n_text);
  }
  if (!lit_reel_boite(io_, Edit11, o.max_v_vo, "Error on V/Vo", Edit1)) return;
  if (!lit_reel_boite(io_, Edit3, m_.tol_param_crysfire, "Error on Parameter tolerance", Edit1)) return;
  if (!lit_reel_boite(io_, Edit4, m_.tol_angle_crysfire, "Error on angular tolerance", Edit1)) return;
  o.systems = systemes_choisis(CheckListBox1);
  // Item 0 is "Yes"; the constructor selects item 1.
  o.repeat_identical = RadioGroup1->item_index() == 0;

  // The starting candidate.
  ListBox2->clear();
  ListBox6->clear();
  const int32_t chosen = ligne_choisie(ListBox1);
  // ligne_choisie() gives -1 without a selection. Row 0 is refused as well, so row 1 is the first
  // that can start a search.
  if (chosen < 1) {
    message_erreur(io_, "Select first a Crysfire solution!");
    return;
  }
  const std::optional<solution> depart = candidat_de_ligne(ss(ListBox1->item(chosen)->text()));
  if (!depart) {
    message_erreur(io_, kCellParametersError);
    return;
  }
  const TrueCellStart start = truecell_depart(m_, *depart, o);
  if (!start.refusal.empty()) {
    message_erreur(io_, start.refusal);
    return;
  }
  // Kept only once every check has passed; a refused run leaves the previous start for ed_print().
  start_ = start;
  remplit_liste(ListBox2, {kEnteteMailleInitiale, start.ligne_depart});
  remplit_liste(ListBox6, {kEnteteCellulesTrouvees});
  if (w_.fsupple)
    w_.fsupple->debut_recherche("Best solution for Trucell", "Cells found by Truecell (the first line = starting cell)",
                                {start.ligne_provisoire});

  // The search.
  const std::vector<solution> candidats = candidats_de_copie(ListBox1);
  ProgressBar1->setValue(0);
  {
    // The inner block ends the run before the outcome is handled, so the busy cursor and the input
    // block are gone when messages appear. Only the "Abort" toggle stays usable meanwhile. The
    // guard comes before the observer, which holds a reference to it.
    LongRun guard(io_, {SpeedButton1});
    Observer observer(*this, guard);
    result_ = truecell_recherche(m_, start, o, candidats, observer);
  }
  nb_lignes_cellules_ = result_.nb_lignes_cellules();
  switch (result_.fin) {
    case TrueCellEnd::no_other_cell:
      // Here the result's lines replace the list; "Best" stays hidden and m_.nb_cellules is not
      // changed.
      remplit_liste(ListBox4, result_.lignes);
      io_.beep();
      return;
    case TrueCellEnd::stopped_by_user:
      // The found lines were already added as they came, so only the closing line is missing. This
      // needs at least one line in the result.
      ajoute_ligne(ListBox4, result_.lignes.back());
      // One more than the found lines: 4 cells give 5.
      m_.nb_cellules = 1 + nb_lignes_cellules_;
      SpeedButton1->setChecked(false);
      return;
    case TrueCellEnd::too_many:
      m_.nb_cellules = 1 + nb_lignes_cellules_;
      message_erreur(io_, kTooManyFoundCells);
      return;
    case TrueCellEnd::completed:
      break;
  }
  // Replaces the lines shown during the search with the final ones. Only a completed search gets
  // here, shows "Best" and hands its lines to the found-cells window.
  remplit_liste(ListBox4, result_.lignes);
  io_.beep();
  Color95Button1->show();
  const std::vector<std::string> lines = truecell_remise(m_, result_, *depart, candidats);
  if (w_.fsupple) w_.fsupple->remplit_trouvees(lines);
}

void Tftruecell::ed_print() {
  // Without a start there is nothing to report on; start_ is empty until a first run has passed
  // its checks.
  if (m_.nb_cellules == 0 || !start_) return;
  // If the list was emptied elsewhere, the old result is dropped so that the report does not bring
  // its cells back.
  if (lignes_cellules() == 0) result_ = TrueCellResult{};
  ecrit_rapport_truecell(m_, *start_, result_);
  io_.open_report(work_path(m_, "truecell.tmp"));
}

void Tftruecell::cherche_best_sol() {
  // The pointer may be null; ouvre_fenetre() then does nothing.
  ouvre_fenetre(w_.fsupple.get());
}

void Tftruecell::on_click_lischeckbox(int item) { clic_systeme(CheckListBox1, item); }

void Tftruecell::onexitcheck() { CheckListBox1->set_item_index(-1); }

// Found cells belong to the candidate they were searched from, so a click on the list empties them
// here and in the found-cells window.
void Tftruecell::ListBox1Click() {
  if (w_.fsupple) w_.fsupple->vide_trouvees();
  vide_trouvees();
}

void Tftruecell::BitBtn10Click() {
  const int32_t chosen = ligne_choisie(ListBox1);
  if (chosen < 0) return;
  // The selection is dropped only after a success, so after a failure the same line can be tried
  // again.
  if (transforme_candidat(m_, w_, ss(ListBox1->item(chosen)->text()))) choisit_ligne(ListBox1, -1);
}

void Tftruecell::BitBtn1Click() {
  const int32_t chosen = ligne_choisie(ListBox4);
  // With 5 found cells, rows 0 to 4 are accepted and a closing line in row 5 is refused. The tests
  // run left to right, so the item is read only for a valid row.
  if (chosen < 0 || chosen >= lignes_cellules() ||
      !transforme_trouvee(m_, w_, ss(ListBox4->item(chosen)->text()))) {
    io_.beep();
    message_erreur(io_, "No solution selected");
    return;
  }
  choisit_ligne(ListBox4, -1);
}

void Tftruecell::calcule_densite() {
  if (lignes_cellules() <= 0) {
    io_.beep();
    message_erreur(io_, kNoCell);
    return;
  }
  montre_densite(m_, w_, "truecell", lignes_cellules());
}

// Goes through closeEvent(), so the button and the title bar end the same way.
void Tftruecell::sortie() { close(); }

void Tftruecell::closeEvent(QCloseEvent* event) {
  Color95Button1->hide();
  if (w_.form1) w_.form1->onclicklistbox4();
  event->accept();
}
