// The refinement tab.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <filesystem>

#include "app/windows.h"
#include "controls/color95_button.h"
#include "controls/focus_events.h"
#include "controls/radio_group.h"
#include "controls/string_grid.h"
#include "controls/text_lists.h"
#include "core/excel_transfer.h"
#include "core/files.h"
#include "core/reflections.h"
#include "core/refinement_tab.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/excel_window.h"
#include "mainwindow/main_window.h"

namespace {

constexpr const char* kNoResults = "No results";
constexpr const char* kErrorLambda = "Error on Lambda!";

}  // namespace

// Fills StringGrid8 from the model in the theta or 2-theta form that theta_display() gives. The
// old text is blanked before the new row count is set, so a shorter list leaves nothing behind.
void Tform1::grille_reflexions() {
  const bool theta = theta_display();
  StringGrid8->clear_cells();
  StringGrid8->set_col_width(0, 20);
  StringGrid8->set_col_width(3, 60);
  StringGrid8->set_row_count(nb_lignes_grille_avant(m_));
  const std::array<std::string, 6> header = entete_grille_avant(theta);
  for (int c = 0; c < 6; ++c) StringGrid8->set_cells(c, 0, qs(header[c]));
  const std::vector<std::array<std::string, 6>> rows = lignes_grille_avant(m_, theta);
  // Row 0 holds the header, so rows[0] lands in grid row 1 and rows[r] in r + 1.
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 6; ++c) StringGrid8->set_cells(c, int(r) + 1, qs(rows[r][c]));
  // With no indexed peak edit40 keeps its former text; efface_grille8 is what empties it.
  if (m_.nb_indexees > 0) edit40->setText(qs(texte_ecart_initial(m_, theta)));
}

// More than a display reset: the model is changed too, through oublie_affinement. efface_grille8
// touches only widgets.
void Tform1::efface_grille6() {
  StringGrid6->clear_cells();
  edit41->clear();
  oublie_affinement(m_);
}

void Tform1::efface_grille8() {
  StringGrid8->clear_cells();
  edit40->clear();
}

// Edit29 gets "0" instead of being emptied, because go_affinement passes its text on as the
// starting zero.
void Tform1::efface_resultats() {
  for (QLineEdit* e : {Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24, Edit25,
                       Edit32, Edit33, Edit35, Edit36, edit41})
    e->clear();
  Edit29->setText("0");
}

void Tform1::affiche_initiales() {
  const TextesInitiaux t = textes_initiaux(m_);
  QLineEdit* cell[6] = {Edit8, Edit9, Edit10, Edit11, Edit12, Edit13};
  for (int i = 0; i < 6; ++i) cell[i]->setText(qs(t.maille[i]));
  Edit29->setText(qs(t.zero));
  Edit34->setText(qs(t.lambda));
}

// Leaving Edit34 is what applies a typed wavelength; change_lambda_affi then reads the text from
// the box itself.
void Tform1::bind_refinement_tab() {
  Label34->setObjectName("Label34");
  on_user_focus_out(Edit34, [this] { change_lambda_affi(); });
}

// The counterpart of grille_reflexions for StringGrid6, with five columns and the same header
// offset. edit41 is written whatever the number of indexed peaks.
void Tform1::grille_affinement() {
  const bool theta = theta_display();
  StringGrid6->set_col_width(0, 15);
  StringGrid6->set_col_width(2, 64);
  StringGrid6->set_row_count(nb_lignes_grille_apres(m_));
  StringGrid6->clear_cells();
  const std::array<std::string, 5> header = entete_grille_apres(theta);
  for (int c = 0; c < 5; ++c) StringGrid6->set_cells(c, 0, qs(header[c]));
  const std::vector<std::array<std::string, 5>> rows = lignes_grille_apres(m_, theta);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 5; ++c) StringGrid6->set_cells(c, int(r) + 1, qs(rows[r][c]));
  edit41->setText(qs(texte_ecart_final(m_, theta)));
}

// Every text comes ready-made from textes_resultats, so the number formats and the choice between
// theta and 2-theta are not settled here.
void Tform1::affiche_resultats() {
  const bool theta = theta_display();
  const TextesResultats t = textes_resultats(m_, theta);
  Edit32->setText(qs(t.zero));
  Edit33->setText(qs(t.sigma_zero));
  Edit35->setText(qs(t.lambda));
  Edit36->setText(qs(t.sigma_lambda));
  QLineEdit* refined[6] = {Edit14, Edit15, Edit16, Edit17, Edit18, Edit19};
  QLineEdit* sigmas[6] = {Edit20, Edit21, Edit22, Edit23, Edit24, Edit25};
  for (int i = 0; i < 6; ++i) {
    refined[i]->setText(qs(t.maille[i]));
    sigmas[i]->setText(qs(t.sigmas[i]));
  }
  Edit44->setText(qs(t.volume_depart));
  Edit45->setText(qs(t.volume));
  Edit46->setText(qs(t.sigma_volume));
  if (m_.nb_indexees > 0) edit40->setText(qs(texte_ecart_initial(m_, theta)));
  edit41->setText(qs(texte_ecart_final(m_, theta)));
}

// Gathers the request from the boxes and runs it. The wavelength and the zero go over as typed
// text, so reading them is left to lance_affinement.
void Tform1::go_affinement() {
  DemandeAffinement d;
  d.texte_lambda = Edit34->text().toStdString();
  d.texte_zero = Edit29->text().toStdString();
  d.zero = CheckBox7->isChecked();
  d.lambda = CheckBox8->isChecked();
  const QCheckBox* cell[6] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6};
  for (int i = 0; i < 6; ++i) d.maille[static_cast<std::size_t>(i)] = cell[i]->isChecked();
  const ResultatLancement r = lance_affinement(m_, io_, d);
  // Done before the result is tested, so the three buttons appear after a failed run as well.
  for (TColor95Button* b : {Color95Button13, Color95Button17, Color95Button18}) b->show();
  // On failure the grids and result boxes keep what they showed before.
  if (r != ResultatLancement::reussie) return;
  // The wavelength typed in Edit34 is the working one now.
  edit7->setText(qs(format_real(m_.lambda, 8, 5)));
  grille_reflexions();
  grille_affinement();
  affiche_resultats();
}

// Redisplays the whole program state after the model's cell or wavelength was replaced. The caller
// changes m_ first; this method then refreshes the boxes, the lists, the diagram and the tab.
void Tform1::rafraichit_affinement() {
  // Copied before any box is written, since verifie_calcul below may leave other values in m_.
  const Cell cell = m_.maille;
  const reel lambda = m_.lambda;
  StringGrid6->clear_cells();
  Edit14->clear();
  edit7->setText(qs(format_real(m_.lambda, 8, 5)));
  affiche_maille();
  affiche_initiales();
  // The order of the test matters: verifie_calcul runs first and the comparison sees what it left
  // in m_. If it returns false, nothing is restored or recalculated.
  if (verifie_calcul() && (!(m_.maille == cell) || m_.lambda != lambda)) {
    // The boxes show the cell and the wavelength rounded; the model keeps them whole.
    m_.maille = cell;
    m_.lambda = lambda;
    // The reflections must match the restored values before the lists and the diagram are drawn
    // from them.
    calcul_reflexions(m_, io_);
  }
  efface_grille_selection();
  efface_grille6();
  efface_grille8();
  liste_diagramme();
  trie_et_affiche_pics();
  affiche_raies_mesurees();
  affiche_raies_calculees();
  efface_resultats();
  if (w_.form6) w_.form6->dessine_diagramme();
  PageControl1->setCurrentWidget(TabSheet4);
}

// When remplace_parametres refuses, nothing is redrawn and the buttons stay. Otherwise
// Color95Button13 and Color95Button17 are hidden until go_affinement shows them again.
void Tform1::change_param() {
  // Only the last successful run, while the cell, wavelength and pairs are its own.
  if (!remplace_parametres(m_)) return;
  rafraichit_affinement();
  Color95Button13->hide();
  Color95Button17->hide();
}

// Unlike change_param it has no refusal: the restore and the full refresh take place on each call.
void Tform1::resto_param() {
  restaure_parametres(m_);
  rafraichit_affinement();
  Color95Button13->hide();
  Color95Button17->hide();
}

// An empty dossier_rapport_affinement falls back on repertoire_courant. The file is not tested
// here; Impression_resultats does that.
std::string Tform1::rapport_affinement() const {
  const std::string& dir = m_.dossier_rapport_affinement.empty() ? m_.repertoire_courant : m_.dossier_rapport_affinement;
  return (std::filesystem::path(dir) / "morvix.out").string();
}

void Tform1::Impression_resultats() {
  const std::string report = rapport_affinement();
  // Without the report file the method stops here, so no spreadsheet file is written either.
  if (!file_exists(report)) {
    message_erreur(io_, kNoResults);
    return;
  }
  io_.open_report(report);
  // "Excel.txt" for the list chosen in the spreadsheet window, while the run applies.
  if (const std::optional<AffinementPourExcel> run = affinement_pour_excel(m_))
    fichier_excel(m_, *run, w_.fexcel ? w_.fexcel->liste() : ListeExcel::courte);
}

// CheckBox7 is the box that go_affinement reads as "refine the zero", so the panel is offered only
// when it is ticked.
void Tform1::shift_selection() {
  if (!CheckBox7->isChecked()) return;
  Panel10->show();
  Panel10->raise();
}

void Tform1::BitBtn17Click() {
  // Index 0 gives mode 1 and any other index gives mode 2. The mode is only stored and the label
  // changed; no refinement starts here.
  if (RadioGroup2->item_index() == 0) {
    m_.mode_decalage = 1;
    Label34->setText(theta_display() ? "Δθ" : "2Δθ");
  } else {
    m_.mode_decalage = 2;
    Label34->setText("e/R(°)");
  }
  Panel10->hide();
}

void Tform1::change_lambda_affi() {
  double value = 0;
  // A non-zero code means the text is no number. The model is untouched and the typed text stays
  // in the box.
  if (val_real(Edit34->text().toStdString(), value) != 0) {
    message_erreur(io_, kErrorLambda);
    return;
  }
  // The same wavelength again returns here, so merely leaving the box does not wipe the refinement
  // results.
  if (value == m_.lambda) return;
  io_.set_busy(true);
  m_.lambda = value;
  // relit_theta_range takes its wavelength from edit7, so that box has to follow Edit34.
  edit7->setText(Edit34->text());
  verifie_calcul();
  // Comes after the recalculation, so that the pairs are matched with lines of the new wavelength,
  // and before the lists and grids that show them.
  recale_paires_sur_raies(m_);
  liste_diagramme();
  affiche_raies_calculees();
  affiche_selection();
  grille_reflexions();
  efface_resultats();
  efface_grille6();
  // Must follow efface_resultats, which puts "0" in Edit29; this call writes the model's own zero
  // there.
  affiche_initiales();
  if (w_.form6) w_.form6->dessine_diagramme();
  io_.set_busy(false);
  PageControl1->setCurrentWidget(TabSheet4);
}

// The column is ignored. The row goes into the model, then both grids and the diagram are
// repainted so that they all show the same choice. The viewports are updated because a Qt table
// paints its cells there.
void Tform1::select_peak(int, int row) {
  m_.ligne_affinement_choisie = row;
  StringGrid6->viewport()->update();
  StringGrid8->viewport()->update();
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::click_stringgrid8() {
  grille_reflexions();
  grille_affinement();
}
