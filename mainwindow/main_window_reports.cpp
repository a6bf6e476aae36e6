// The Edit-menu reports, and the spreadsheet-transfer window.
#include "app/windows.h"
#include "core/data_reports.h"
#include "core/excel_transfer.h"
#include "core/text_helpers.h"
#include "mainwindow/excel_window.h"
#include "mainwindow/main_window.h"
#include "mainwindow/shell_window.h"

// A count of zero or less ends in a message, so rapport_dif runs only with at least one peak.
void Tform1::edit_fichier_dif() {
  if (m_.nb_pics <= 0)
    message_erreur(io_, "No measured peaks!");
  else
    rapport_dif(m_, io_);
}

void Tform1::edit_raies_calculees() {
  if (m_.nb_raies_calc <= 0)
    message_erreur(io_, "No calculated peaks!");
  else
    rapport_indx(m_, io_);
}

void Tform1::edit_raw() {
  if (m_.nb_points_profil <= 0)
    message_erreur(io_, "No diagram!");
  else
    rapport_raw(m_, io_);
}

void Tform1::transfert_excel() {
  // The returned value serves only as a test here. Impression_resultats asks the same function
  // before it writes the spreadsheet file.
  if (!affinement_pour_excel(m_))
    message_erreur(io_, "No results");
  else
    ouvre_fenetre(w_.fexcel.get());
}
