// The refinement tab.
#include <QLineEdit>

#include "controls/string_grid.h"
#include "core/refinement_tab.h"
#include "mainwindow/main_window.h"

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

void Tform1::grille_reflexions() {
  const bool theta = theta_display();
  StringGrid8->clear_cells();
  StringGrid8->set_col_width(0, 20);
  StringGrid8->set_col_width(3, 60);
  StringGrid8->set_row_count(nb_lignes_grille_avant(m_));
  const std::array<std::string, 6> header = entete_grille_avant(theta);
  for (int c = 0; c < 6; ++c) StringGrid8->set_cells(c, 0, q(header[c]));
  const std::vector<std::array<std::string, 6>> rows = lignes_grille_avant(m_, theta);
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (int c = 0; c < 6; ++c) StringGrid8->set_cells(c, int(r) + 1, q(rows[r][c]));
  if (m_.nb_indexees > 0) edit40->setText(q(texte_ecart_initial(m_, theta)));
}

void Tform1::efface_grille6() {
  StringGrid6->clear_cells();
  edit41->clear();
  oublie_affinement(m_);
}

void Tform1::efface_grille8() {
  StringGrid8->clear_cells();
  edit40->clear();
}

void Tform1::efface_resultats() {
  for (QLineEdit* e : {Edit14, Edit15, Edit16, Edit17, Edit18, Edit19, Edit20, Edit21, Edit22, Edit23, Edit24, Edit25,
                       Edit32, Edit33, Edit35, Edit36, edit41})
    e->clear();
  Edit29->setText("0");
}

void Tform1::affiche_initiales() {
  const TextesInitiaux t = textes_initiaux(m_);
  QLineEdit* cell[6] = {Edit8, Edit9, Edit10, Edit11, Edit12, Edit13};
  for (int i = 0; i < 6; ++i) cell[i]->setText(q(t.maille[i]));
  Edit29->setText(q(t.zero));
  Edit34->setText(q(t.lambda));
}
