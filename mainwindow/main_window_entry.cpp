// The entry grid of the measured reflections: the peaks typed in it, the
// tab's buttons and the wavelength box.
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/windows.h"
#include "controls/color95_button.h"
#include "controls/string_grid.h"
#include "controls/text_lists.h"
#include "core/errors.h"
#include "core/loading.h"
#include "core/peak_entry.h"
#include "core/text.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"

namespace {

constexpr reel kThetaRadEntree = 114.5916;  // 2θ in degrees to θ in radians, the grid's d
constexpr int kLignesGrilleTri = 20;

}  // namespace

void Tform1::trie_et_affiche_pics() {
  entete_grille_saisie();
  trie_pics(m_);
  // Leaves room for the header and two blank rows, with a floor of 20: 5 peaks give 20 rows and 25
  // give 28.
  StringGrid2->set_row_count(std::max(m_.nb_pics + 3, kLignesGrilleTri));
  for (int i = 1; i <= m_.nb_pics; ++i) {
    const reel t2 = m_.pic_2theta[i];
    StringGrid2->set_cells(3, i, QString::number(i));
    StringGrid2->set_cells(0, i, angle_text(t2, 7, 3));
    // Bragg's law, d = λ / (2 sin θ): with λ at 1.5406 and 2θ at 60, 60 / 114.5916 is 0.5236 rad,
    // its sine is 0.5 and d is 1.5406.
    StringGrid2->set_cells(1, i, qs(format_real(checked_div(m_.lambda, 2 * std::sin(t2 / kThetaRadEntree)), 8, 4)));
    StringGrid2->set_cells(2, i, qs(format_real(m_.pic_aire[i], 8, 0)));
  }
  edit7->setText(qs(format_real(m_.lambda, 8, 5)));
  affiche_raies_mesurees();
}

namespace {

// The angle and intensity columns of every row below the header.
std::vector<LigneSaisie> lignes_grille(const TStringGrid& grid) {
  std::vector<LigneSaisie> lignes;
  // Column 1 is left out because d is calculated from the angle and not taken as input.
  for (int r = 1; r < grid.row_count(); ++r) lignes.push_back({grid.cells(0, r).toStdString(), grid.cells(2, r).toStdString()});
  return lignes;
}

}  // namespace

void Tform1::theta_to_dhkl() {
  if (!grille_modifiee_) return;
  // Lowered before the reading, so text that is refused is not read again until the grid is next
  // marked as modified.
  grille_modifiee_ = false;
  if (!acquisition_grille(m_, io_, edit7->text().toStdString(), lignes_grille(*StringGrid2), theta_display())) return;
  trie_et_affiche_pics();
  affiche_valeurs_courantes();
  // The pairs went with the old list.
  efface_grille_selection();
  efface_grille8();
  efface_grille6();
  if (m_.theta2_max != 0 && w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::enter_refl_keyb() {
  Panel12->show();
  panel6->show();
  Color95Button3->show();
  Color95Button4->show();
  for (TColor95Button* b : {Color95Button21, Color95Button22, Color95Button2, Color95Button7, Color95Button6}) b->show();
}

void Tform1::rase_dif() {
  Panel20->hide();
  for (TColor95Button* b : {Color95Button21, Color95Button22, Color95Button2, Color95Button7, Color95Button6}) b->hide();
  efface_pics_saisis(m_);
  // Drops the mark of pending edits; otherwise the next theta_to_dhkl would read the grid again
  // after the peaks were erased.
  grille_modifiee_ = false;
  entete_grille_saisie();
  efface_grille_mesurees();
  efface_grille_selection();
  efface_grille8();
  efface_grille6();
  if (w_.form6) w_.form6->dessine_diagramme();
}

void Tform1::enregistrer_dif() { PopupMenu3->popup(pos() + QPoint(170, 110)); }

void Tform1::entree_lambda() {
  // Calculated angles depend on the wavelength, so the calculated list counts as empty and the
  // grids and results that go with it are cleared; the measured peaks stay in the model.
  m_.nb_raies_calc = 0;
  efface_grille1();
  efface_grille_calculees();
  efface_grille8();
  efface_grille6();
  efface_resultats();
}
