/*
 * Carries cells from the list lines of the search windows into the shared Model and on to the
 * cell-transformation and density windows, and reads those windows' boxes and check lists. List
 * text is the input: a chosen line is parsed back into a record, its values are put in the Model,
 * and only then is the target window opened. The helpers keep no state of their own, and a line
 * that does not parse leaves the Model unchanged.
 */
#include "analysis/found_cell_searches.h"

#include <QLineEdit>
#include <QListWidget>
#include <cmath>
#include <limits>

#include "analysis/cell_transformation_window.h"
#include "analysis/density_window.h"
#include "app/windows.h"
#include "controls/check_list_box.h"
#include "controls/text_lists.h"
#include "core/candidate_lines.h"
#include "core/candidate_list.h"
#include "core/cell_geometry.h"
#include "core/density.h"
#include "core/found_cells_scan.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/shell_window.h"

void coche_tous_systemes(TCheckListBox* list) {
  list->set_checked(0, true);
  for (int i = 1; i <= 6; ++i) list->set_checked(i, false);
}

void clic_systeme(TCheckListBox* list, int item) {
  if (item == 0)
    coche_tous_systemes(list);
  else
    list->set_checked(0, false);
}

SystemChoice systemes_choisis(const TCheckListBox* list) {
  SystemChoice c;
  c.all = list->checked(0);
  for (int i = 1; i <= 6; ++i) c.items[i] = list->checked(i);
  return c;
}

void copie_liste_candidats(const Model& m, QListWidget* copy) {
  remplit_liste(copy, lignes_liste(m));
  // Row 0 is the header, so a list holding the header alone selects nothing (-1).
  choisit_ligne(copy, copy->count() > 1 ? 1 : -1);
}

std::optional<solution> candidat_de_ligne(const std::string& line) {
  if (line == kEnteteCandidats) return std::nullopt;
  return solution_de_ligne(line);
}

std::vector<solution> candidats_de_copie(const QListWidget* copy) {
  std::vector<solution> out;
  for (int i = 1; i < copy->count(); ++i) {
    const std::string line = ss(copy->item(i)->text());
    std::optional<solution> s = candidat_de_ligne(line);
    // An unreadable line still gets a record, so that positions hold: row 3 of the copy is out[2]
    // whatever row 2 contained. With NaN parameters, any less-than, greater-than or equality test
    // on them is false.
    if (!s) {
      s = solution{};
      for (int k = 1; k <= 6; ++k) s->maille[k] = std::numeric_limits<reel>::quiet_NaN();
      s->volume = -std::numeric_limits<reel>::max();  // never within reach of a found volume
      s->ligne = line;
    }
    out.push_back(*s);
  }
  return out;
}

// On failure value keeps what it had, since it is written only once the text has parsed. The
// repair works on a local copy, so the box still shows what was typed.
bool lit_reel_boite(Ports& io, QLineEdit* box, reel& value, const char* message, QLineEdit* focus, bool repare) {
  std::string text = ss(box->text());
  if (repare) corrige_nombre(text);
  double v = 0;
  if (val_real(text, v) != 0) {
    message_erreur(io, message);
    if (focus) focus->setFocus();
    return false;
  }
  value = v;
  return true;
}

namespace {

void montre_transformation(Windows& w) {
  if (!w.fsupercell) return;
  // The cell-transformation window's "Replace" has no sense for a cell from a search.
  if (QWidget* replace = w.fsupercell->findChild<QWidget*>("BitBtn2")) replace->hide();
  ouvre_fenetre(w.fsupercell.get());
}

}  // namespace

bool transforme_candidat(Model& m, Windows& w, const std::string& line) {
  const std::optional<solution> s = candidat_de_ligne(line);
  if (!s) return false;
  m.fom_depart = s->fom;
  m.maille = s->maille;
  m.maille_depart = s->maille;
  cherche_systeme(m);
  montre_transformation(w);
  return true;
}

// Unlike transforme_candidat, this leaves fom_depart and maille_depart as they were.
bool transforme_trouvee(Model& m, Windows& w, const std::string& line) {
  chaine systeme;
  Cell cell;
  if (!lit_ligne_trouvee(line, systeme, cell)) return false;
  m.systeme = systeme;
  m.maille = cell;
  montre_transformation(w);
  return true;
}

void montre_densite(Model& m, Windows& w, const char* unite, int32_t n) {
  if (w.Form70) {
    w.Form70->montre_cellules(unite, n);
    return;
  }
  m.nb_maille_densite = n;
  m.unite_appelante = unite;
}

std::vector<std::string> lignes_densite(const std::vector<std::string>& cell_lines) {
  std::vector<std::string> out{kEnteteTrouveesDensite};
  for (const std::string& l : cell_lines) out.push_back(copy_chars(l, 1, kLongueurLigneTrouvee));
  return out;
}
