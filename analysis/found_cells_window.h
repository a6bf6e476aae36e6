#pragma once
// The best solution among the cells a search found (TrueCell or Lepage): the
// space-group scan over every found cell, its result list and report, the
// tolerance estimate for one cell, and the move of a cell onto the candidate list.
#include <string>
#include <vector>

#include "core/found_cells_scan.h"
#include "mainwindow/shell_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TColor95Button;
class QFrame;
using TPanel = QFrame;

class Tfsupple : public ShellWindow {
 public:
  Tfsupple(Model& m, WindowPorts& io, Windows& windows);

  // Handlers.
  void init_creation();
  void init();
  void go_calcul();
  void edite_listbox2();
  void fitte_tolerance();
  void selecte_sol();
  void click_fenetre2();
  void add_to_summary();
  void SpeedButton1Click() {}

  void activated() override { init(); }

  // What the searches do to this window: empty the found cells and the
  // results (the help panel and "Add" go), retitle it and give its found-cell
  // lines (the starting candidate first).
  void vide_trouvees();
  void debut_recherche(const QString& caption, const QString& title, const std::vector<std::string>& lines);
  void remplit_trouvees(const std::vector<std::string>& lines);


  QListWidget* ListBox6;
  QListWidget* ListBox4;
  QLabel* Label2;
  QListWidget* ListBox3;
  QListWidget* ListBox2;
  QListWidget* ListBox1;
  QLineEdit* Edit8;
  QLineEdit* Edit4;
  QLineEdit* Edit6;
  TColor95Button* Color95Button2;
  QPushButton* SpeedButton1;
  TColor95Button* Color95Button4;
  TColor95Button* Color95Button6;
  TPanel* Panel2;
  QPlainTextEdit* Memo1;
  QPushButton* SpeedButton2;
  QPushButton* BitBtn1;

 private:
  class Observer;
  // "Add to summary list" ready (up, black) or done (down, grey).
  void add_ready(bool ready);

  FoundCellsRun run_;
  int32_t nb_lignes_test_ = 0;
  int32_t min_indexees_ = 0;
};
