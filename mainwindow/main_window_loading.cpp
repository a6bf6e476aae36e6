// Peak and profile loading.
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>

#include "app/windows.h"
#include "controls/color95_button.h"
#include "controls/string_grid.h"
#include "core/file_dialogs.h"
#include "core/files.h"
#include "core/text.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/lambda_window.h"
#include "mainwindow/main_window.h"

namespace {

// Captions and masks alternate, separated by "|", so each format takes two fields. The order of
// the formats matches that of the Peaks File menu.
constexpr const char* kFiltrePics =
    "Bruker Format (*.dif)|*.dif|XFIT Format (*.txt)|*.txt|WINFIT Format (*.dat)|*.dat|Philips format "
    "(*.di)|*.di|Column format (*.prn)|*.prn|Crysfire format (*.cdt)|*.cdt|Other column format (*.*)|*.*";
constexpr const char* kFiltreProfils =
    "Brucker Format (*.raw)|*.raw|Rietveld Format (*.dat)|*.dat|CPI Format (*.cpi)|*.cpi|Philips Format "
    "(*.rd)|*.rd";
constexpr int kLignesGrilleMin = 15;

// Kinds 1, 4 and 6 are loaded straight away by ouvre_fichier_pics. For the others the wavelength
// window is opened first.
bool porte_longueur_onde(int genre) { return genre == 1 || genre == 4 || genre == 6; }

}  // namespace

void Tform1::build_popup_menu1() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");
  PopupMenu1->addAction("&Bruker Format (*.dif)", this, &Tform1::Charger_mesures_brucker);
  PopupMenu1->addAction("&XFIT Format (*.txt)", this, &Tform1::charger_mesures_xfit);
  PopupMenu1->addAction("&WINFIT Format (*.dat)", this, &Tform1::charger_mesures_winfit);
  PopupMenu1->addAction("&Philips Format (*.di)", this, &Tform1::Charger_mesures_philips);
  PopupMenu1->addAction("&Column format (*.prn)", this, &Tform1::Charger_mesure_colonne1);
  PopupMenu1->addAction("Cr&ysfire format (*.cdt)", this, &Tform1::charger_mesures_crysfirecdt);
  PopupMenu1->addAction("Co&lumn format (*.*)", this, &Tform1::charger_mesures_colonne2);
}

// Reveals the entry grid and its buttons before a format is picked, so they stay visible if the
// menu is dismissed. For a top-level window pos() is in screen coordinates, which is what popup
// expects.
void Tform1::load_fichier_raie() {
  panel6->show();
  Color95Button3->show();
  Color95Button4->show();
  PopupMenu1->popup(pos() + QPoint(170, 110));
}

// First half of loading peaks. The path and kind are parked in members because the wavelength
// window may have to answer first; complete_pics then resumes with its header. Cancelling the file
// dialog leaves an earlier parked choice untouched.
void Tform1::ouvre_fichier_pics(int code) {
  const std::optional<std::string> chemin = choisit_fichier_a_ouvrir(m_, io_, kFiltrePics, code);
  if (!chemin) return;
  pics_en_attente_ = *chemin;
  genre_en_attente_ = genre_fichier_pics(*chemin, code);
  if (porte_longueur_onde(genre_en_attente_))
    charge_fichier_pics(genre_en_attente_);
  else if (w_.flilambda)
    w_.flilambda->ouvre(1);
}

void Tform1::complete_pics(const EnteteOnde& entete) { charge_fichier_pics(genre_en_attente_, entete); }

void Tform1::charge_fichier_pics(int code, const EnteteOnde& entete) {
  if (pics_en_attente_.empty()) return;
  const IssueChargement issue = charge_pics(m_, io_, pics_en_attente_, code, entete);
  // After a refusal the parked path is kept, so complete_pics can be tried again with other
  // values. It is cleared only once the load has been accepted, and a further call then returns at
  // the top.
  if (issue == IssueChargement::Refuse) return;
  pics_en_attente_.clear();

  // The new list holds: the old pairs and tables go.
  if (Panel12->isVisible())
    for (TColor95Button* b : {Color95Button21, Color95Button22, Color95Button2, Color95Button7, Color95Button6})
      b->show();
  efface_grille_selection();
  efface_grille6();
  efface_grille8();
  Color95Button4->setEnabled(true);

  Label6->setText(QString::fromStdString(trim("Observed reflections (" + file_name_of(m_.fichier_pics) + ")")));
  Label6->adjustSize();
  // Puts a quarter of the free width on the left: a text of 150 pixels in a panel of 210 starts at
  // 15. A text wider than the panel would give a negative position, so it is held at 0.
  Label6->move(std::max(0, (panel6->width() - QFontMetrics(font()).horizontalAdvance(Label6->text())) / 4),
               Label6->y());
  if (issue == IssueChargement::Travail) affiche_valeurs_courantes();
  edit7->setText(QString::fromStdString(format_real(m_.lambda, 8, 5)));
  // With no peaks the grid shrinks to its minimum and the display steps below are skipped.
  if (m_.nb_pics == 0) {
    StringGrid2->set_row_count(kLignesGrilleMin);
    return;
  }
  // One row is added for the header. Ten peaks need 11 rows and get the minimum of 15, while 40
  // peaks get 41.
  StringGrid2->set_row_count(std::max(m_.nb_pics + 1, kLignesGrilleMin));
  entete_grille_saisie();
  trie_et_affiche_pics();
  affiche_raies_mesurees();
  affiche_donnees_pics();
  affiche_valeurs_courantes();
  if (w_.form6) w_.form6->dessine_diagramme();
}

// The file is read into a separate EtatProfil, and acheve_profil applies it later. A wavelength of
// exactly 0 means that it is still needed, so the profile is parked until complete_profil brings
// it.
void Tform1::charge_profil(int code) {
  const std::optional<std::string> chemin = choisit_fichier_a_ouvrir(m_, io_, kFiltreProfils, code);
  if (!chemin) return;
  EtatProfil lu;
  if (!lit_profil_a_part(m_, io_, *chemin, genre_fichier_profil(*chemin, code), lu)) return;
  if (lu.profil_lambda == 0) {
    profil_en_attente_ = std::move(lu);
    if (w_.flilambda) w_.flilambda->ouvre(2);
    return;
  }
  acheve_profil(lu, false);
}

// Returns true when nothing is waiting, so the caller can treat that as done. On a refusal the
// parked profile stays and the user can correct the values.
bool Tform1::complete_profil(const EnteteOnde& entete) {
  if (!profil_en_attente_) return true;
  pose_entete_profil(*profil_en_attente_, entete);
  if (!acheve_profil(*profil_en_attente_, true)) return false;
  profil_en_attente_.reset();
  return true;
}

// Common end of both loading paths. A refusal returns before any display is touched.
bool Tform1::acheve_profil(const EtatProfil& lu, bool depuis_fenetre) {
  const IssueChargement issue = applique_profil(m_, io_, lu, depuis_fenetre);
  if (issue == IssueChargement::Refuse) return false;
  if (issue == IssueChargement::Travail) affiche_valeurs_courantes();
  affiche_donnees_profil();
  if (w_.form6) w_.form6->dessine_diagramme();
  return true;
}
