// The entry grid of the measured reflections.
#include <QLineEdit>
#include <algorithm>
#include <cmath>

#include "controls/string_grid.h"
#include "core/errors.h"
#include "core/loading.h"
#include "core/text.h"
#include "mainwindow/main_window.h"

namespace {

constexpr reel kThetaRadEntree = 114.5916;  // 2θ in degrees to θ in radians, the grid's d
constexpr int kLignesGrilleTri = 20;

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void Tform1::trie_et_affiche_pics() {
  entete_grille_saisie();
  trie_pics(m_);
  StringGrid2->set_row_count(std::max(m_.nb_pics + 3, kLignesGrilleTri));
  for (int i = 1; i <= m_.nb_pics; ++i) {
    const reel t2 = m_.pic_2theta[i];
    StringGrid2->set_cells(3, i, QString::number(i));
    StringGrid2->set_cells(0, i, angle_text(t2, 7, 3));
    StringGrid2->set_cells(1, i, q(format_real(checked_div(m_.lambda, 2 * std::sin(t2 / kThetaRadEntree)), 8, 4)));
    StringGrid2->set_cells(2, i, q(format_real(m_.pic_aire[i], 8, 0)));
  }
  edit7->setText(q(format_real(m_.lambda, 8, 5)));
  affiche_raies_mesurees();
}
