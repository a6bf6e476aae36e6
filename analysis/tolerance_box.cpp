/*
 * Turns a tolerance box's text into the model's value, leaving model and box untouched when it
 * cannot be read.
 */
#include "analysis/tolerance_box.h"

#include <QLineEdit>

#include "core/pairing.h"
#include "core/text_helpers.h"
#include "mainwindow/main_window.h"

bool prend_tolerance(Model& m, Ports& io, Tform1& main_window, QLineEdit* box) {
  const std::optional<reel> t = valeur_tolerance(box->text().toStdString(), false);
  if (!t) {
    message_erreur(io, "Read error on tolerance");
    return false;
  }
  // Marks the text as taken over, now that it parsed.
  box->setModified(false);
  m.tolerance_angulaire = *t;
  main_window.affiche_tolerance(box);
  return true;
}
