// Cell input, the space-group list and the calculated list.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <array>
#include <filesystem>

#include "app/windows.h"
#include "controls/color95_button.h"
#include "controls/colors.h"
#include "controls/focus_events.h"
#include "controls/string_grid.h"
#include "controls/text_lists.h"
#include "core/cell_checks.h"
#include "core/cell_files.h"
#include "core/data_reports.h"
#include "core/file_dialogs.h"
#include "core/files.h"
#include "core/forbidden_lines.h"
#include "core/loading.h"
#include "core/pairing_texts.h"
#include "core/refinement_tab.h"
#include "core/reflections.h"
#include "core/saves.h"
#include "core/space_groups.h"
#include "core/text.h"
#include "core/text_file.h"
#include "core/text_helpers.h"
#include "mainwindow/conditions_window.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/shell_window.h"

namespace {

constexpr const char* kCellOpenFilter = "MorVix Format (*.cry)|*.cry|ICSD Format|*.ics";
constexpr const char* kCellSaveFilter = "MORVIX Format (*.cry)|*.cry";
constexpr const char* kNoLambdaOrRange = "Lambda or Angle limits not defined. Type the values and press Calc. button";
// Indexed by the box number that lit_boites returns, so the order must match the boxes given to
// it: index 6 is the wavelength box and gives "Error on lambda".
constexpr const char* kBoxMessages[9] = {"Error on a",     "Error on b",      "Error on c",
                                         "Error on alpha", "Error on beta",   "Error on gamma",
                                         "Error on lambda", "Error on theta_min", "Error on theta_max"};

// The four upper-case letters of the chosen system, or "" when none is chosen.
std::string code_choisi(const QListWidget* systems) {
  const QListWidgetItem* it = systems->currentItem();
  return it ? to_upper(copy_chars(it->text().toStdString(), 1, 4)) : std::string();
}

std::string groupe_choisi(const QListWidget* groups) {
  const QListWidgetItem* it = groups->currentItem();
  return it ? to_upper(trim(it->text().toStdString())) : std::string();
}

// The values of the nine boxes: a .. γ, λ, the two limits as typed.
using Saisie = std::array<reel, 9>;
// Vide and Erreur are kept apart because lit_parametres stays silent on an empty box but names the
// box that holds a bad number.
enum class Lecture { Lue, Vide, Erreur };

// Each box repaired and converted in turn; an empty box or a bad number ends
// the reading (`erreur` the box's index).
Lecture lit_boites(const std::array<QLineEdit*, 9>& boxes, Saisie& v, int& erreur) {
  // The repair works on a copy, so the box keeps its text as typed. `v` is filled as the boxes are
  // read and is complete only with Lue; after Vide or Erreur it must not be used.
  for (int i = 0; i < 9; ++i) {
    std::string text = boxes[i]->text().toStdString();
    if (text.empty()) return Lecture::Vide;
    corrige_nombre(text);
    double value = 0;
    if (val_real(text, value) != 0) {
      erreur = i;
      return Lecture::Erreur;
    }
    v[i] = value;
  }
  return Lecture::Lue;
}

// What reading the inputs changes, kept so a refused calculation changes nothing.
struct Entrees {
  chaine systeme, groupe;
  Cell maille;
  reel lambda, min, max, min_initial, max_initial;
};

// The values are positional: lambda and the four limits share one type, so an order differing from
// that of Entrees would compile and swap them silently. A field added to Entrees must also be
// added here and in remet.
Entrees entrees(const Model& m) {
  return {m.systeme,   m.groupe_espace, m.maille, m.lambda, m.theta2_min, m.theta2_max, m.theta2_min_initial,
          m.theta2_max_initial};
}

void remet(Model& m, const Entrees& e) {
  m.systeme = e.systeme;
  m.groupe_espace = e.groupe;
  m.maille = e.maille;
  m.lambda = e.lambda;
  m.theta2_min = e.min;
  m.theta2_max = e.max;
  m.theta2_min_initial = e.min_initial;
  m.theta2_max_initial = e.max_initial;
}

// Per crystal system: the boxes whose value follows from others (grey), the
// texts written, and the box each box copies (1-based, 0 none).
struct Regle {
  const char* code;
  std::array<bool, 6> gris;
  std::array<const char*, 6> textes;
  std::array<int, 6> copie;
};
// For HEXA, box 2 is grey and copies box 1, and the angles are written as 90, 90 and 120. For
// RHOM, boxes 2 and 3 copy box 1, and boxes 5 and 6 copy box 4. Empty braces mean null texts or no
// copies.
constexpr Regle kRegles[] = {
    {"CUBI", {false, true, true, false, true, true}, {nullptr, nullptr, nullptr, "90", "90", "90"}, {0, 1, 1, 0, 0, 0}},
    {"TETR", {false, true, false, true, true, true}, {nullptr, nullptr, nullptr, "90", "90", "90"}, {0, 1, 0, 0, 0, 0}},
    {"ORTH", {false, false, false, true, true, true}, {nullptr, nullptr, nullptr, "90", "90", "90"}, {}},
    {"HEXA", {false, true, false, true, true, true}, {nullptr, nullptr, nullptr, "90", "90", "120"}, {0, 1, 0, 0, 0, 0}},
    {"RHOM", {false, true, true, false, true, true}, {}, {0, 1, 1, 0, 4, 4}},
    {"MONO", {false, false, false, true, false, true}, {nullptr, nullptr, nullptr, "90", nullptr, "90"}, {}},
};

std::string nom_court(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

void Tform1::bind_cell_tab() {
  Label22->setObjectName("Label22");
  Label43->setObjectName("Label43");
  Label44->setObjectName("Label44");
  for (int c = 0; c < 3; ++c) StringGrid1->set_col_width(c, c == 0 ? 72 : 70);
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName("PopupMenu2");
  PopupMenu2->addAction("&MORVIX Format (*.cry)", this, &Tform1::import_cell_morvix);
  PopupMenu2->addAction("&ICSD Format (*.ics)", this, &Tform1::import_cel_icsd);
  // Only a and alpha are watched because they are the boxes that kRegles copies from. Entering
  // records which of the two is being edited, and leaving checks its number and spreads it to the
  // dependent boxes.
  for (QLineEdit* box : {edit1, edit4}) {
    on_user_focus_in(box, [this] { set_numero(); });
    on_user_focus_out(box, [this] { verification(); });
  }
}

void Tform1::lit_groupes() {
  const std::vector<std::string> groupes = groupes_du_systeme(m_, m_.systeme);
  const bool ortho = m_.systeme == "ORTH";
  Label44->setVisible(ortho);
  ListBox3->setVisible(ortho);
  if (ListBox3->currentRow() < 0) ListBox3->setCurrentRow(0);
  m_.setting_ortho = ListBox3->currentRow() + 1;
  ListBox2->show();
  ListBox2->clear();
  m_.nb_groupes = 0;
  for (const std::string& g : groupes) {
    ListBox2->addItem(qs(g));
    // An empty name still takes a row but is not counted, so nb_groupes can be smaller than the
    // number of rows; selectionne_systeme searches no further than this count.
    if (!g.empty()) ++m_.nb_groupes;
  }
  ListBox2->setCurrentRow(-1);
}

void Tform1::change_systeme() {
  m_.systeme = code_choisi(ListBox1);
  lit_groupes();
  choix_systeme();
  if (ListBox3->currentRow() < 0) ListBox3->setCurrentRow(0);
  m_.setting_ortho = ListBox3->currentRow() + 1;
}

void Tform1::set_systeme() { change_systeme(); }

// Applies the rules of m_.systeme to the boxes and the refinement flags. Grey is set as a
// background only; the boxes are not disabled here. A system without a row in kRegles leaves all
// six boxes white with their texts as they are.
void Tform1::choix_systeme() {
  const std::array<QLineEdit*, 6> boxes = {edit1, edit2, edit3, edit4, edit5, edit6};
  const std::array<QCheckBox*, 6> flags = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
  for (QLineEdit* b : boxes) set_background(b, kWhite);
  for (QCheckBox* c : flags) {
    c->setChecked(false);
    c->setEnabled(false);
  }
  for (QCheckBox* c : {CheckBox7, CheckBox8}) {
    c->setChecked(false);
    c->setEnabled(true);
  }
  for (const Regle& r : kRegles) {
    if (m_.systeme != r.code) continue;
    for (int i = 0; i < 6; ++i) {
      if (r.gris[i]) set_background(boxes[i], kSilver);
      if (r.textes[i]) boxes[i]->setText(r.textes[i]);
    }
    // The sources are boxes 1 and 4, which no rule makes a copy, so one pass is enough. With TETR
    // and 4.75 in the first box, the second becomes 4.75 and the third keeps its own value.
    for (int i = 0; i < 6; ++i)
      if (r.copie[i]) boxes[i]->setText(boxes[r.copie[i] - 1]->text());
  }
  const std::array<bool, 6> refined = drapeaux_maille_systeme(m_.systeme);
  // Only the flags given by drapeaux_maille_systeme are enabled, and they start ticked; the others
  // stay cleared and locked by the loop above.
  for (int i = 0; i < 6; ++i)
    if (refined[i]) {
      flags[i]->setEnabled(true);
      flags[i]->setChecked(true);
    }
}

void Tform1::note_champ() {
  efface_grille1();
  efface_grille_calculees();
  efface_resultats();
  // bind_cell_tab wires the focus events of edit1 and edit4 alone, so when edit4 has no focus the
  // box being edited is edit1. controle_champ reads this number when the box is left.
  numero_champ = edit4->hasFocus() ? 4 : 1;
}

void Tform1::set_numero() {
  note_champ();
  // A cell being typed no longer belongs to a file, so the path and the file name in the title are
  // dropped as soon as the box is entered, before any digit changes.
  m_.fichier_maille.clear();
  Label22->setText("Calculated diagram");
  Label22->adjustSize();
  Label22->move(35, Label22->y());
  if (w_.form6) Tform6::set_caption(w_.form6->Label3, "Calculated diagram");
  efface_grille6();
  efface_grille8();
  choix_systeme();
}

void Tform1::controle_champ() {
  QLineEdit* box = numero_champ == 1 ? edit1 : numero_champ == 4 ? edit4 : nullptr;
  std::string text = box ? box->text().toStdString() : std::string();
  corrige_nombre(text);
  double v = 0;
  if (val_real(text, v) != 0) {
    if (box) box->setFocus();
    message_erreur(io_, "Type error!");
    return;
  }
  const std::string& s = m_.systeme;
  if (numero_champ == 1) {
    if (s == "CUBI" || s == "RHOM") {
      edit2->setText(qs(text));
      edit3->setText(qs(text));
    } else if (s == "TETR" || s == "HEXA") {
      edit2->setText(qs(text));
    }
    m_.maille[1] = v;
  } else if (numero_champ == 4) {
    m_.maille[4] = v;
    if (s == "RHOM") {
      edit5->setText(qs(text));
      edit6->setText(qs(text));
      m_.maille[5] = v;
      m_.maille[6] = v;
    }
  }
}

void Tform1::verification() { controle_champ(); }

// Nothing in the model changes until all nine boxes have been converted. False therefore means
// that the model is as it was, which verifie_calcul relies on when it returns without restoring
// anything.
bool Tform1::lit_parametres() {
  Saisie v{};
  int erreur = 0;
  switch (lit_boites({edit1, edit2, edit3, edit4, edit5, edit6, edit7, Edit30, Edit31}, v, erreur)) {
    case Lecture::Vide:
      return false;
    case Lecture::Erreur:
      message_erreur(io_, kBoxMessages[erreur]);
      return false;
    case Lecture::Lue:
      break;
  }
  // With no system selected the model keeps its own, whereas no selected group stores an empty
  // one.
  if (ListBox1->currentItem()) m_.systeme = code_choisi(ListBox1);
  m_.groupe_espace = groupe_choisi(ListBox2);
  for (int i = 1; i <= 6; ++i) m_.maille[i] = v[i - 1];
  m_.lambda = v[6];
  // The model holds 2θ. When θ is displayed the typed limits are doubled: 5 and 45 become 10 and
  // 90.
  const reel k = theta_display() ? 2 : 1;
  m_.theta2_min = v[7] * k;
  m_.theta2_max = v[8] * k;
  // The initial range only widens here: with 10 to 90 kept, typing 20 to 100 gives 10 to 100.
  if (m_.theta2_min < m_.theta2_min_initial) m_.theta2_min_initial = m_.theta2_min;
  if (m_.theta2_max > m_.theta2_max_initial) m_.theta2_max_initial = m_.theta2_max;
  affiche_valeurs_courantes();
  return true;
}

bool Tform1::verifie_calcul() {
  PageControl1->setCurrentWidget(TabSheet2);
  // The snapshot must precede lit_parametres, which overwrites these values; refus_calcul judges
  // the new ones in the model, and a refusal puts the old ones back.
  const Entrees avant = entrees(m_);
  if (!lit_parametres()) return false;
  if (const std::optional<std::string> refus = refus_calcul(m_)) {
    remet(m_, avant);
    message_erreur(io_, *refus);
    return false;
  }
  const bool fait = calcul_reflexions(m_, io_);
  if (w_.form6) w_.form6->set_forbidden_lines_shown(false);
  BitBtn4->show();
  return fait;
}

void Tform1::efface_grille1() { StringGrid1->clear_cells(); }

void Tform1::liste_diagramme() {
  efface_grille1();
  const bool theta = theta_display();
  StringGrid1->set_cells(0, 0, "  h   k   l");
  StringGrid1->set_cells(1, 0, "   Dhkl");
  StringGrid1->set_cells(2, 0, theta ? "Theta" : "2Theta");
  const bool shown = w_.form6 && w_.form6->forbidden_lines_shown();
  QString title = "Calulated diagram";
  int32_t n = m_.nb_raies_calc;
  if (shown) {
    title = "Calc. diagram (+ forbidden lines)";
    fusionne_raies_diagramme(m_);
    n = m_.nb_raies_diagramme;
  }
  // One row more than the lines, for the header, and at least 15: 8 lines give 15 rows and 40
  // lines give 41.
  StringGrid1->set_row_count(std::max(n + 1, 15));
  Label22->setText(title);
  Label22->adjustSize();
  Label22->move((Panel3->width() - QFontMetrics(font()).horizontalAdvance(title)) / 2, Label22->y());
  for (int32_t r = 1; r <= n; ++r) {
    const std::array<std::string, 3> c = colonnes_raie(shown ? m_.raies_diagramme[r] : m_.raies_calc[r], theta);
    for (int col = 0; col < 3; ++col) StringGrid1->set_cells(col, r, qs(c[col]));
  }
  Edit27->setText(QString::number(n));
}

void Tform1::affiche_maille() {
  const std::array<QLineEdit*, 6> boxes = {edit1, edit2, edit3, edit4, edit5, edit6};
  for (int i = 0; i < 6; ++i) boxes[i]->setText(qs(format_real(m_.maille[i + 1], 8, i < 3 ? 4 : 3)));
}

void Tform1::selectionne_systeme() {
  const std::string& g = m_.groupe_espace;
  // RHOM takes P whatever the group; elsewhere the first letter of the symbol decides, so FM3M
  // gives F.
  m_.reseau = m_.systeme == "RHOM" ? std::string("P") : copy_chars(g, 1, 1);
  if (to_upper(trim(g)) == "NO EXT.") {
    m_.groupe_espace = ListBox2->count() > 0 ? ListBox2->item(0)->text().toStdString() : std::string();
    m_.nb_cond = 0;
  }
  int system_row = -1;
  for (int i = 0; i < ListBox1->count() && system_row < 0; ++i)
    if (to_upper(copy_chars(ListBox1->item(i)->text().toStdString(), 1, 4)) == m_.systeme) system_row = i;
  ListBox1->setCurrentRow(system_row);
  int group_row = -1;
  if (!m_.groupe_espace.empty())
    for (int i = 0; i < std::min(m_.nb_groupes, int32_t(ListBox2->count())) && group_row < 0; ++i)
      if (trim(ListBox2->item(i)->text().toStdString()) == m_.groupe_espace) group_row = i;
  ListBox2->setCurrentRow(group_row);
}

// Shows the model's cell in the controls, reads it back and calculates from it. The order matters:
// lit_groupes clears the group selection that selectionne_systeme then sets, and choix_systeme
// writes fixed angles and copies into the boxes before affiche_maille puts the real values over
// them. Lambda and the limits have to be written before lit_parametres reads all nine boxes.
void Tform1::lance_diagramme() {
  lit_groupes();
  selectionne_systeme();
  choix_systeme();
  affiche_maille();
  affiche_initiales();
  edit7->setText(qs(format_real(m_.lambda, 8, 5)));
  Edit30->setText(angle_text(m_.theta2_min, 7, 2));
  Edit31->setText(angle_text(m_.theta2_max, 7, 2));
  vide_paires();
  // Reading back gives the model the values at the displayed precision: a length of 5.43102
  // becomes 5.4310, and angles keep three decimals.
  const bool lu = lit_parametres();
  if (m_.lambda > 0 && m_.theta2_max > 0) {
    if (lu && verifie_calcul()) {
      liste_diagramme();
      affiche_raies_calculees();
    }
    BitBtn4->show();
  } else {
    message_erreur(io_, kNoLambdaOrRange);
  }
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::click_groupe_espace() {
  m_.systeme = code_choisi(ListBox1);
  m_.groupe_espace = groupe_choisi(ListBox2);
  const bool ortho = m_.systeme == "ORTH";
  Label44->setVisible(ortho);
  ListBox3->setVisible(ortho);
  m_.setting_ortho = ListBox3->currentRow() + 1;
  // A box empty or not a number: nothing, silently.
  Saisie v{};
  int erreur = 0;
  // Checked here first because verifie_calcul, which reads the boxes again, would show a message
  // for a bad number.
  if (lit_boites({edit1, edit2, edit3, edit4, edit5, edit6, edit7, Edit30, Edit31}, v, erreur) != Lecture::Lue) return;
  if (!verifie_calcul()) return;
  vide_paires();
  m_.maille_depart = m_.maille;
  selectionne_raies();
  liste_diagramme();
  affiche_raies_calculees();
  affiche_initiales();
}

void Tform1::parametres_cry() {
  Panel2->show();
  Panel3->show();
  Color95Button6->hide();
  for (QWidget* b : {static_cast<QWidget*>(BitBtn6), static_cast<QWidget*>(BitBtn5), static_cast<QWidget*>(BitBtn4),
                     static_cast<QWidget*>(Color95Button21)})
    b->show();
  PopupMenu2->popup(QPoint(x() + 170, y() + 110));
}

void Tform1::enter_keyb_param() {
  Panel3->show();
  Panel2->show();
  for (TColor95Button* b : {Color95Button22, Color95Button2, Color95Button7, Color95Button6}) b->hide();
  for (QWidget* b : {static_cast<QWidget*>(BitBtn6), static_cast<QWidget*>(BitBtn5), static_cast<QWidget*>(BitBtn4),
                     static_cast<QWidget*>(Color95Button21)})
    b->show();
}

bool Tform1::ouvre_fichier_maille(int filter_index, const std::string& default_name) {
  const std::optional<std::string> chosen =
      choisit_fichier_a_ouvrir(m_, io_, kCellOpenFilter, filter_index, default_name);
  if (!chosen) return false;
  const std::string path = *chosen;
  // Remembered even if the reading then fails; import_cel_icsd offers it as the default name next
  // time.
  fichier_dialogue2_ = path;
  // Nothing changes until the whole file has been read.
  const std::string bytes = read_file_bytes(path);
  // The reader is chosen by est_fichier_icsd from the path and not from the filter, so a file of
  // the other format picked through either menu entry still goes to its own reader.
  const bool lu = est_fichier_icsd(path) ? lit_maille_icsd(m_, io_, bytes) : lit_maille_cry(m_, io_, bytes);
  if (!lu) return false;
  m_.fichier_maille = path;
  vide_paires();
  return true;
}

void Tform1::import_cell_morvix() {
  if (!ouvre_fichier_maille(1, std::string())) return;
  lance_diagramme();
  // Comes after lance_diagramme because that empties the pairs; skipped when there are no measured
  // peaks.
  if (m_.nb_pics > 0) selectionne_raies();
  io_.beep();
}

void Tform1::import_cel_icsd() {
  if (!ouvre_fichier_maille(2, fichier_dialogue2_)) return;
  lance_diagramme();
}

// The counts and the flag are cleared before the redraw, so that the diagram finds no calculated
// line left.
void Tform1::rase_raies_indx() {
  m_.nb_raies_calc = 0;
  efface_grille1();
  efface_grille_calculees();
  // No forbidden lines without a calculated list.
  if (w_.form6) w_.form6->set_forbidden_lines_shown(false);
  m_.nb_raies_interdites = 0;
  m_.nb_raies_diagramme = 0;
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::sauve_maille() {
  if (ListBox2->currentRow() < 0) {
    message_erreur(io_, "No selected space group");
    return;
  }
  if (!lit_parametres()) return;
  // One product tests all six values: a single zero makes it zero and stops the save before a file
  // name is asked for.
  reel produit = 1;
  for (int i = 1; i <= 6; ++i) produit *= m_.maille[i];
  if (produit == 0) {
    message_erreur(io_, "No cell parameters!");
    return;
  }
  FileDialogRequest r;
  r.filter = kCellSaveFilter;
  r.filter_index = 1;
  r.initial_dir = m_.repertoire_courant;
  r.default_extension = "cry";
  const std::optional<std::string> chosen = fichier_a_ecrire(m_, io_, r, ".cry");
  if (!chosen) return;
  const std::string name = *chosen;
  ecrit_maille_cry(m_, name);  // maille_depart := maille once written
  m_.fichier_maille = name;
  Label22->setText(qs("Calculated pattern (" + nom_court(name) + ")"));
  Label22->adjustSize();
  Label22->move(10, Label22->y());
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::print_result() { rapport_indx_maille(m_, io_); }

void Tform1::Voir_conditions() { ouvre_fenetre(w_.fconditions.get()); }
