// Pairing of observed and calculated lines, its three tables and the tolerance boxes.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/windows.h"
#include "controls/focus_events.h"
#include "controls/string_grid.h"
#include "controls/text_lists.h"
#include "core/pairing.h"
#include "core/pairing_texts.h"
#include "core/reflections.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"

namespace {

constexpr const char* kNoPeaks = "Error: No measured Bragg angle";
constexpr const char* kReadErrorTolerance = "Read error on tolerance";

// Rows for a list of n lines: at least 25.
int lignes_table(int32_t n) { return n < 25 ? 25 : n + 1; }

}  // namespace

void Tform1::bind_pairing_tab() {
  Label8->setObjectName("Label8");
  Label9->setObjectName("Label9");
  StringGrid3->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
  StringGrid3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Wide enough for "  5  3  1", " 0.9535" and "107.803" in the tables' font.
  const int widths5[3] = {41, 43, 47};
  // The widths are set once here, whereas the other two pairing tables set theirs again at each
  // refill.
  for (int c = 0; c < 3; ++c) StringGrid5->set_col_width(c, widths5[c]);
  // Enter goes through lit_tolerance and forces a new selection even for an unchanged value.
  // Leaving the box goes through change_tolerance, which acts only on an edited text with a new
  // value.
  connect(Edit26, &QLineEdit::returnPressed, this, &Tform1::lit_tolerance);
  connect(Edit37, &QLineEdit::returnPressed, this, &Tform1::lit_tolerance2);
  on_user_focus_out(Edit26, [this] { change_tolerance(); });
  on_user_focus_out(Edit37, [this] { change_tolerance2(); });
}

void Tform1::selectionne_raies() {
  // The tolerance is checked before anything is cleared, so a refused value leaves the present
  // pairs and tables as they were.
  if (!lit_tolerance_selection(m_, io_, Edit26->text().toStdString(), theta_display())) return;
  efface_grille_selection();
  efface_grille8();
  efface_grille6();
  ::selectionne_raies(m_);
  affiche_selection();
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::vide_paires() {
  efface_grille_selection();
  efface_grille8();
  efface_grille6();
  efface_paires(m_);
}

// Refills the table of pairs from the model, then the before-refinement grid through
// grille_reflexions.
void Tform1::affiche_selection() {
  const bool theta = theta_display();
  // One row for the header and one spare at the end: 3 pairs give 5 rows.
  StringGrid3->set_row_count(m_.nb_indexees + 2);
  StringGrid3->clear_cells();
  const int widths[5] = {25, 46, 46, 46, 46};
  for (int c = 0; c < 5; ++c) StringGrid3->set_col_width(c, widths[c]);
  const char* header[5] = {"Nb.", "h   k   l", theta ? "T Obs" : "2T Obs", theta ? "T Calc" : "2T Calc", "Diff."};
  for (int c = 0; c < 5; ++c) StringGrid3->set_cells(c, 0, header[c]);
  // Pairs are numbered from 1, so the index is also the grid row and row 0 stays free for the
  // header.
  for (int32_t i = 1; i <= m_.nb_indexees; ++i) {
    const std::array<std::string, 5> row = colonnes_paire(m_, i, theta);
    for (int c = 0; c < 5; ++c) StringGrid3->set_cells(c, i, qs(row[c]));
  }
  grille_reflexions();
}

void Tform1::efface_grille_selection() { StringGrid3->clear_rows(); }

void Tform1::affiche_raies_mesurees() {
  const bool theta = theta_display();
  // 24 peaks still fit in the minimum of 25 rows with the header; 25 peaks give 26.
  StringGrid4->set_row_count(lignes_table(m_.nb_pics));
  StringGrid4->clear_cells();
  StringGrid4->set_cells(0, 0, "Nb");
  StringGrid4->set_cells(1, 0, "Dhkl");
  StringGrid4->set_cells(2, 0, theta ? "Theta" : "2Theta");
  const int widths[3] = {24, 49, 49};
  for (int c = 0; c < 3; ++c) StringGrid4->set_col_width(c, widths[c]);
  for (int32_t i = 1; i <= m_.nb_pics; ++i) {
    const std::array<std::string, 3> row = colonnes_pic(m_, i, theta);
    for (int c = 0; c < 3; ++c) StringGrid4->set_cells(c, i, qs(row[c]));
  }
}

void Tform1::affiche_raies_calculees() {
  const bool theta = theta_display();
  StringGrid5->set_row_count(lignes_table(m_.nb_raies_calc));
  StringGrid5->clear_cells();
  StringGrid5->set_cells(0, 0, "h   k   l");
  StringGrid5->set_cells(1, 0, "Dhkl");
  StringGrid5->set_cells(2, 0, theta ? "Theta" : "2Theta");
  for (int32_t j = 1; j <= m_.nb_raies_calc; ++j) {
    const std::array<std::string, 3> row = colonnes_raie(m_.raies_calc[j], theta);
    for (int c = 0; c < 3; ++c) StringGrid5->set_cells(c, j, qs(row[c]));
  }
}

void Tform1::efface_grille_mesurees() { StringGrid4->clear_cells(); }

void Tform1::efface_grille_calculees() { StringGrid5->clear_cells(); }

// Redraws the tables after a change between θ and 2θ. A filled top-left header cell is the sign
// that a table is in use, so empty tables stay empty.
void Tform1::reaffiche_angles() {
  if (!StringGrid1->cells(0, 0).isEmpty()) liste_diagramme();
  // affiche_selection already ends with grille_reflexions, so the second branch is needed only
  // when the pair table is empty but the before-refinement grid is not.
  if (!StringGrid3->cells(0, 0).isEmpty())
    affiche_selection();
  else if (!StringGrid8->cells(0, 0).isEmpty())
    grille_reflexions();
  if (!StringGrid4->cells(0, 0).isEmpty()) affiche_raies_mesurees();
  if (!StringGrid5->cells(0, 0).isEmpty()) affiche_raies_calculees();
}

void Tform1::selection_automatique() {
  if (m_.nb_pics <= 0) {
    message_erreur(io_, kNoPeaks);
    return;
  }
  selectionne_raies();
}

void Tform1::efface_selection() {
  if (w_.form6) w_.form6->raze_selection();
}

void Tform1::modifie_indices(int col, int row) {
  // Tab from the indices in column 1 lands in column 2, and that arrival is what confirms the
  // edit. Other columns are ignored.
  if (col != 2) return;
  const bool theta = theta_display();
  switch (::modifie_indices(m_, io_, row, StringGrid3->cells(1, row).toStdString())) {
    case Retypage::Retiree:
      affiche_selection();
      break;
    case Retypage::Changee: {
      // When the indices change, only the calculated angle and the difference are rewritten. A
      // removed pair shifts the list, so that case refills the whole table.
      const std::array<std::string, 5> texts = colonnes_paire(m_, row, theta);
      StringGrid3->set_cells(3, row, qs(texts[3]));
      StringGrid3->set_cells(4, row, qs(texts[4]));
      grille_reflexions();
      break;
    }
    case Retypage::Refusee:
    // Nothing has changed in these two cases, so returning here avoids redrawing the diagram.
    case Retypage::Rien:
      return;
  }
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::onselect_grid4(int, int row) { appariement.ligne_grille4 = row; }

void Tform1::onselect_grid5(int, int row) { appariement.ligne_grille5 = row; }

void Tform1::click_meas_refl() {
  // The measured list is redrawn only when the click leaves a line waiting for its calculated
  // partner.
  if (clic_raies_mesurees(m_, io_, appariement) == ClicMesurees::Attente) affiche_raies_mesurees();
}

void Tform1::click_calc_refl() {
  if (!clic_raies_calculees(m_, io_, appariement)) return;
  affiche_raies_calculees();
  affiche_selection();  // and the before-refinement table
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::print_raies_select() { ::print_raies_select(m_, io_, m_.ligne_candidat_choisie, theta_display()); }

// Shared by both boxes and both triggers. Returns true only when a tolerance was stored and the
// selection run again; its callers use that to decide whether to move the focus.
bool Tform1::change_tolerance_de(QLineEdit* box, bool force) {
  // Leaving a box whose text was not edited, or holds the stored value, does nothing.
  if (!force && !box->isModified()) return false;
  // Only Edit26 follows the θ display, so the flag is false for Edit37 whatever the angle choice.
  const std::optional<reel> t = valeur_tolerance(box->text().toStdString(), box == Edit26 && theta_display());
  if (!t) {
    message_erreur(io_, kReadErrorTolerance);
    return false;
  }
  // Clearing the flag keeps the focus change after Enter from running the selection twice: the
  // focus-out handler finds the text unmodified and returns. A text that could not be read stays
  // flagged and is reported again on leaving.
  box->setModified(false);
  if (!force && *t == m_.tolerance_angulaire) return false;
  m_.tolerance_angulaire = *t;
  // selectionne_raies reads Edit26 again, so the boxes have to be brought up to date before it
  // runs, above all when the value came from Edit37.
  affiche_tolerance(box);
  selectionne_raies();
  return true;
}

void Tform1::change_tolerance() { change_tolerance_de(Edit26, false); }

void Tform1::change_tolerance2() {
  if (change_tolerance_de(Edit37, false)) BitBtn2->setFocus();
}

void Tform1::lit_tolerance() { change_tolerance_de(Edit26, true); }

void Tform1::lit_tolerance2() {
  if (change_tolerance_de(Edit37, true)) BitBtn2->setFocus();
}

void Tform1::best_ang_tol() {
  // The list stays: its forbidden lines go down as the Diagram window's button does it.
  if (w_.form6 && w_.form6->forbidden_lines_shown()) {
    // The count of forbidden lines goes back to 0 before the list and the diagram are redrawn, so
    // both are drawn without them.
    w_.form6->set_forbidden_lines_shown(false);
    m_.nb_raies_interdites = 0;
    liste_diagramme();
    w_.form6->dessine_diagramme();
  }
  // If the proposal is not taken up, the method ends here, with no box refreshed and no beep.
  if (!propose_tolerance(m_, io_, tolerance_optimale(m_, io_))) return;
  affiche_tolerance();
  io_.beep();
}
