/*
 * Runs the Lepage search for the candidate picked in ListBox1 and shows the cells that pass the
 * filter. go reads the boxes, derives the start from the candidate, obtains the listing, filters
 * it into result_, then fills the memo, ListBox2 and the found-cells window from that one result.
 * The report, the density lines and the cell transfer work later from result_ or from the list
 * rows, so the two have to be emptied together or reconciled before use. Activation refreshes the
 * candidate copy, since other windows can change the candidate list.
 */
#include "analysis/lepage_window.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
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
#include "core/text_helpers.h"
#include "core/truecell.h"
#include "tavrik2.h"

Tflepage::Tflepage(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tflepage", "Lepage Program. Supercells or subcells search", 1010, 660) {
  RadioGroup2 = make_radio(this, "RadioGroup2", "", {"Super_cells", "Sub_cells"}, 2, 8, 4, 212, 34);
  RadioGroup2->set_item_index(0);
  make_label(this, "Parameter tolerance", 8, 49);
  Edit2 = make_edit(this, "Edit2", "0.005", 150, 46, 70);
  make_label(this, "Angle tolerance", 8, 75);
  Edit1 = make_edit(this, "Edit1", "0.3", 150, 72, 70);
  make_label(this, "Max vector", 8, 101);
  Edit9 = make_edit(this, "Edit9", "3", 150, 98, 70);
  make_label(this, "Max V/Vo", 8, 127);
  Edit11 = make_edit(this, "Edit11", "10", 150, 124, 70);
  make_label(this, "Crystal System", 8, 152);
  CheckListBox1 = make_check_list(this, "CheckListBox1", kSystemItems, 8, 168, 212, 118);
  RadioGroup1 = make_radio(this, "RadioGroup1", "Repeat identical cell?", {"Yes", "No"}, 2, 8, 292, 212, 44);
  RadioGroup1->set_item_index(1);
  make_label(this, "Crysfire comparison conditions", 8, 344);
  make_label(this, "Parameter tolerance", 8, 365);
  Edit4 = make_edit(this, "Edit4", "0.01", 150, 362, 70);
  make_label(this, "Angle tolerance", 8, 391);
  Edit5 = make_edit(this, "Edit5", "0.5", 150, 388, 70);

  Edit3 = make_instruction(this, "Edit3", "Select a line in the Crysfile list, then click on the Run button ", 232, 8, 540);
  ListBox1 = make_fixed_list(this, "ListBox1", 232, 34, 540, 200);
  make_label(this, "Input and reduced cell", 232, 242);
  Memo3 = make_memo(this, "Memo3", {}, 232, 258, 770, 58);
  Memo3->setFont(fixed_font());
  Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);

  BitBtn1 = make_button(this, "BitBtn1", "Run", 784, 34, 104, 30);
  BitBtn1->setToolTip("Launch the Lepage program");
  BitBtn4 = make_button(this, "BitBtn4", "Edit/Print", 896, 34, 104, 30);
  Color95Button1 = make_gradient(this, "Color95Button1", "Best", 784, 72, 104);
  Color95Button1->setColor(kRed);
  QFont bold = Color95Button1->font();
  bold.setBold(true);
  Color95Button1->setFont(bold);
  Color95Button1->hide();
  BitBtn5 = make_button(this, "BitBtn5", "Cell transf.", 896, 72, 104);

  make_label(this, "Found cell(s)", 8, 422);
  ListBox6 = make_header_list(this, "ListBox6", 8, 438, 880);
  // Header and rows share a block 212 high: with a header of 19 the list starts at 457 and is 193
  // high, so the bottom stays at 650 whatever the header's height.
  ListBox2 = make_fixed_list(this, "ListBox2", 8, 438 + ListBox6->height(), 880, 212 - ListBox6->height());
  BitBtn2 = make_button(this, "BitBtn2", "Cell transf.", 898, 457, 104);
  BitBtn13 = make_button(this, "BitBtn13", "Density", 898, 488, 104);
  BitBtn3 = make_button(this, "BitBtn3", "Close", 898, 620, 104, 30);

  connect(BitBtn1, &QAbstractButton::clicked, this, [this] { go(); });
  connect(BitBtn4, &QAbstractButton::clicked, this, [this] { edit_print(); });
  connect(Color95Button1, &QAbstractButton::clicked, this, [this] { Color95Button1Click(); });
  connect(CheckListBox1, &TCheckListBox::click_check, this, [this](int item) { on_click_checklist(item); });
  // textEdited fires for typing and not for setText, so only the user's changes drop the results.
  connect(Edit4, &QLineEdit::textEdited, this, [this] { on_change(); });
  connect(Edit5, &QLineEdit::textEdited, this, [this] { on_change(); });
  connect(ListBox1, &QListWidget::itemClicked, this, [this] { on_click_listbox1(); });
  connect(BitBtn5, &QAbstractButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn2, &QAbstractButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn13, &QAbstractButton::clicked, this, [this] { calcul_densite(); });
  connect(BitBtn3, &QAbstractButton::clicked, this, [this] { sortie(); });
  coche_tous_systemes(CheckListBox1);
}

// Runs at each activation, which keeps the candidate copy up to date; the found cells in ListBox2
// stay, but the memo and the system choice are reset.
void Tflepage::initialise() {
  ListBox1->clear();
  empty_memo();
  Color95Button1->hide();
  copie_liste_candidats(m_, ListBox1);
  coche_tous_systemes(CheckListBox1);
  CheckListBox1->set_item_index(0);
  remplit_liste(ListBox6, {kEnteteCellulesTrouvees});
}

void Tflepage::empty_found_list() {
  ListBox2->clear();
  result_.trouvees.clear();
  result_.lignes.clear();
}

void Tflepage::empty_memo() {
  Memo3->clear();
  result_.memo.clear();
}

void Tflepage::vide_resultats() {
  empty_found_list();
  empty_memo();
}

// The rows decide whether there is anything, result_ decides how many: if ListBox2 was cleared
// from outside, result_ still holds its cells, and they must not be counted.
int32_t Tflepage::nb_lignes_lepage() const {
  return ListBox2->count() == 0 ? 0 : static_cast<int32_t>(result_.trouvees.size());
}

std::vector<std::string> Tflepage::lignes_densite() const {
  std::vector<std::string> cells;
  if (nb_lignes_lepage() > 0)
    for (const LepageFound& f : result_.trouvees) cells.push_back(f.ligne);
  // The :: is needed: the member of the same name hides the free function here.
  return ::lignes_densite(cells);
}

void Tflepage::go() {
  // The boxes, repaired before they are read.
  if (!lit_reel_boite(io_, Edit1, m_.tol_angle, "Error on angular tolerance", Edit1, true)) return;
  // Each value goes into the Model as soon as its box reads, so a refusal here leaves the angle
  // tolerance above already changed.
  if (!lit_reel_boite(io_, Edit4, m_.tol_param_crysfire, "Error on Parameter tolerance", Edit1, true)) return;
  if (!lit_reel_boite(io_, Edit5, m_.tol_angle_crysfire, "Error on angular tolerance", Edit1, true)) return;
  if (!lit_reel_boite(io_, Edit2, m_.tol_param, "Error on Parameter tolerance", Edit1, true)) return;
  LepageOptions o;
  if (!lit_reel_boite(io_, Edit9, o.max_vector, "Read error", Edit9, true)) return;
  if (!lit_reel_boite(io_, Edit11, o.max_v_vo, "Read error", Edit11, true)) return;
  // Index 0 is Super_cells and 1 is Sub_cells; anything but 1 means supercells. The repeat option
  // below instead needs exactly index 0, its "Yes".
  o.super_cells = RadioGroup2->item_index() != 1;
  o.systems = systemes_choisis(CheckListBox1);
  o.repeat_identical = RadioGroup1->item_index() == 0;

  // Old results go before the start cell is checked, so a refused start leaves the lists empty
  // rather than showing the cells of another candidate.
  empty_found_list();
  empty_memo();
  const int32_t chosen = ligne_choisie(ListBox1);
  const std::optional<solution> depart =
      chosen >= 1 ? candidat_de_ligne(ss(ListBox1->item(chosen)->text())) : std::nullopt;
  if (!depart) {
    io_.beep();
    return;
  }
  const LepageStart start = lepage_depart(m_, *depart, o);
  // A refusal is shown as information with a beep, an erreur as an error message. Both return
  // before the busy state is set, so there is nothing to undo.
  if (!start.refusal.empty()) {
    io_.beep();
    io_.show_information(start.refusal);
    return;
  }
  if (!start.erreur.empty()) {
    message_erreur(io_, start.erreur);
    return;
  }

  io_.set_busy(true);
  const std::string bytes = listing_lepage(m_.repertoire_courant, start.entree, &tavrik2_lepage, origin_);
  if (w_.fsupple)
    w_.fsupple->debut_recherche("Best solution for Lepage", "Cells found by Lepage(the first line = starting cell)", {});
  const LepageListing listing = lit_listing_lepage(bytes, o.max_vector);
  // chosen counts from 1 like the rows, while candidats_de_copie leaves the header out: row 3 is
  // its element 2.
  result_ = filtre_lepage(m_, listing, start, *depart, chosen, candidats_de_copie(ListBox1), o);
  has_run_ = true;
  QStringList memo;
  for (const std::string& l : result_.memo) memo.push_back(qs(l));
  Memo3->setPlainText(memo.join('\n'));
  const std::vector<std::string> lines = lepage_remise(m_, result_, *depart);
  if (w_.fsupple) w_.fsupple->remplit_trouvees(lines);
  remplit_liste(ListBox2, result_.lignes);
  if (result_.trouvees.empty()) {
    io_.beep();
  } else {
    Color95Button1->show();
  }
  io_.set_busy(false);
}

void Tflepage::edit_print() {
  if (!has_run_ || m_.nb_cellules == 0) return;
  // The report follows what is on screen: a list or memo emptied since the run is emptied in
  // result_ too, before the report is written.
  if (ListBox2->count() == 0) result_.trouvees.clear();
  if (Memo3->toPlainText().isEmpty()) result_.memo.clear();
  ecrit_rapport_lepage(m_, result_);
  io_.open_report(work_path(m_, "lepage.tmp"));
}

void Tflepage::Color95Button1Click() {
  ouvre_fenetre(w_.fsupple.get());
}

// The system choice filters the found cells, so those are dropped; the memo stays, unlike in
// on_change.
void Tflepage::on_click_checklist(int item) {
  clic_systeme(CheckListBox1, item);
  empty_found_list();
}

void Tflepage::on_change() {
  empty_memo();
  empty_found_list();
  Color95Button1->hide();
}

void Tflepage::on_click_listbox1() { Color95Button1->hide(); }

void Tflepage::BitBtn5Click() {
  const int32_t chosen = ligne_choisie(ListBox1);
  if (chosen < 0) return;
  // The selection is cleared only after a transfer; the header or an unreadable line stays
  // selected.
  if (transforme_candidat(m_, w_, ss(ListBox1->item(chosen)->text()))) choisit_ligne(ListBox1, -1);
}

void Tflepage::BitBtn2Click() {
  const int32_t chosen = ligne_choisie(ListBox2);
  // The range tests come first because || stops at the first true one: item(chosen) is reached
  // only for a row within the found cells. With 4 found cells, rows 0 to 3 pass and row 4 ends in
  // the message.
  if (chosen < 0 || chosen >= nb_lignes_lepage() || !transforme_trouvee(m_, w_, ss(ListBox2->item(chosen)->text()))) {
    io_.beep();
    message_erreur(io_, "No solution selected");
    return;
  }
  choisit_ligne(ListBox2, -1);
}

void Tflepage::calcul_densite() {
  if (nb_lignes_lepage() <= 0) {
    io_.beep();
    message_erreur(io_, kNoCell);
    return;
  }
  montre_densite(m_, w_, "lepage", nb_lignes_lepage());
}

void Tflepage::sortie() { close(); }
