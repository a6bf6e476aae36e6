// The saves of the peaks and the profile, and "Change" of the "Current values" panel.
#include <QFrame>
#include <QLineEdit>

#include "app/windows.h"
#include "core/range_change.h"
#include "core/saves.h"
#include "core/text.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"

void Tform1::save_bruker_dif() { sauve_donnees(m_, io_, FormatSauvegarde::dif); }

void Tform1::save_column_dif() { sauve_donnees(m_, io_, FormatSauvegarde::colonne); }

void Tform1::save_brukker_raw() { sauve_donnees(m_, io_, FormatSauvegarde::raw2); }

void Tform1::save_cpi_raw() {
  Panel2->hide();
  sauve_donnees(m_, io_, FormatSauvegarde::cpi);
}

void Tform1::relit_theta_range() {
  io_.beep();
  // A refusal leaves the model and the typed limits as they are.
  if (!io_.confirm("The initial angle range will be lost. Do you want to continue?")) return;
  ChangementDomaine c;
  c.lambda = edit7->text().toStdString();
  c.theta_min = Edit30->text().toStdString();
  c.theta_max = Edit31->text().toStdString();
  c.mode_theta = theta_display();
  c.relit_profil = relecteur_profil(m_.fichier_profil);
  c.relit_pics = relecteur_pics(m_.fichier_pics);
  // Noted before change_domaine, which may clip the peaks: even if none remains, the old list and
  // pairs must still leave the screen.
  const bool pics = m_.nb_pics > 0;
  const ResultatChangement r = change_domaine(m_, io_, c);
  // With either wavelength error Edit34 keeps its text. Any other outcome copies the model's
  // wavelength there, and only "fait" goes on to the lists.
  if (r == ResultatChangement::erreur_lambda || r == ResultatChangement::lambda_nulle) return;
  Edit34->setText(QString::fromStdString(format_real(m_.lambda, 8, 5)));
  if (r != ResultatChangement::fait) return;
  if (pics) {
    trie_et_affiche_pics();
    // The pairs went with the clipped peaks.
    efface_grille_selection();
    efface_grille8();
    efface_grille6();
  }
  affiche_valeurs_courantes();
  reel produit = 1;
  // The cell is indexed from 1 to 6. One zero makes the product zero, so values 5, 5, 0, 90, 90,
  // 90 skip the calculation.
  for (int i = 1; i <= 6; ++i) produit *= m_.maille[i];
  if (produit > 0) {
    verifie_calcul();
    liste_diagramme();
  }
  if (w_.form6) w_.form6->dessine_diagramme();
}
