// The pairing by mouse on the diagram and "Reset the selected reflections".
#include <QLineEdit>
#include <QTabWidget>

#include "app/windows.h"
#include "core/pairing.h"
#include "mainwindow/diagram_window.h"
#include "mainwindow/main_window.h"

// Pairing needs peaks, calculated lines and the TabSheet3 page in front; otherwise a click does
// nothing.
void Tform6::paire_souris(Qt::MouseButton button, int x, int y) {
  Tform1* f = w_.form1.get();
  if (!f || m_.nb_pics <= 0 || m_.nb_raies_calc <= 0 || f->PageControl1->currentWidget() != f->TabSheet3) return;
  if (button == Qt::RightButton) {
    // A false result ends here, with tables and picture left alone.
    if (!retire_paire_clic(m_, vue, x)) return;
    f->affiche_selection();
    f->efface_grille6();
    dessine_diagramme();
    return;
  }
  if (button != Qt::LeftButton) return;
  // The tolerance is read from its box at each left click, before the pairing that uses it; if
  // reading fails, no pair is made.
  if (!lit_tolerance_selection(m_, io_, f->Edit26->text().toStdString(), f->theta_display())) return;
  const ResultatClic r = apparie_clic(m_, io_, vue, x, y);
  switch (r.zone) {
    case ZoneClic::Rien:
      return;
    case ZoneClic::Raies:
      f->efface_grille6();
      f->affiche_raies_calculees();
      f->affiche_raies_mesurees();
      break;
    case ZoneClic::Pics:
      f->affiche_raies_mesurees();
      f->affiche_raies_calculees();
      f->efface_grille6();
      break;
    case ZoneClic::Axe:
      break;
  }
  // Reached by every zone but Rien, which returns above.
  f->affiche_selection();
  dessine_diagramme();
}

void Tform6::raze_selection() {
  // Clears the pairs before the redraw, which would otherwise still show them.
  if (w_.form1) w_.form1->vide_paires();
  dessine_diagramme();
}
