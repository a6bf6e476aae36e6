#pragma once
// The best solution test: the space-group scan over every candidate of the
// main list that passes the filters, one result line a kept result, and the
// best candidate, group and setting. While it runs the main window follows
// the candidate under test (at throttled polling points); "Abort" stops it.
// "Sort" hands the result lines to the result-sort window.
#include <cstdint>
#include <string>
#include <vector>

#include "mainwindow/shell_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class LineList;
class LongRun;
class QFrame;
class TRadioGroup;
using TPanel = QFrame;

class Tfbest_sol : public ShellWindow {
 public:
  Tfbest_sol(Model& m, WindowPorts& io, Windows& windows);
  ~Tfbest_sol() override;

  // Every activation: "All" checked, the observed count, the empty boxes filled.
  void init();
  void activated() override { init(); }
  // "Run".
  void go_calcul();
  // "Ed/Print": "listbox2.tmp".
  void print_edit();
  // "Sort": the result lines to the result-sort window.
  void tri();
  // Leaving Edit4, and Enter in it.
  void modif_tolerance();
  void lit_tolerance();
  // A check box of the system list was clicked.
  void onclick_checklist(int item);
  // "OK" of the explanation panel.
  void efface_panel4();
  // "Abort" and "Close" (the toggle and the hiding are the buttons' own).
  void sortie();

  // Only "All" checked, and selected (the main window's launcher).
  void coche_tous();

  // Lines of the result list, header included.
  int32_t nb_lignes_best() const;
  // Result lines of the last run (header and end lines not counted).
  int32_t nb_lignes_resultat() const { return nb_lignes_resultat_; }

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;
  QLabel* Label8;
  QLabel* Label9;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QLineEdit* Edit6;
  QLineEdit* Edit7;
  QLineEdit* Edit8;
  TRadioGroup* RadioGroup1;
  QListWidget* CheckListBox1;
  QPushButton* BitBtn2;
  QPushButton* SpeedButton1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn8;
  QPushButton* BitBtn1;
  LineList* ListBox2;
  QPlainTextEdit* Memo3;
  TPanel* Panel4;
  QLabel* Label10;
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn4;

 private:
  class Suivi;
  // At a polling point: the lines not yet shown, and the main window on the
  // candidate and group under test.
  void montre_avancement();
  // The main window shows the current cell, its system, its group list with
  // `group` (1-based) selected, and its grids. Display only: nothing it does
  // changes what the run computes.
  void montre_candidat(int32_t group);
  bool lit_reel(QLineEdit* box, reel& value);

  LongRun* run_ = nullptr;
  std::vector<std::string> en_attente_;  // lines of the run not yet in the list
  int32_t candidat_ = 0, candidat_montre_ = 0, groupe_ = 0;
  int32_t nb_lignes_resultat_ = 0;
  bool modifie_ = false;  // a candidate or a result since the last polling point
  // The candidate list whose smallest FOM "Min FOM" holds.
  std::vector<std::string> liste_fom_;
  bool remplit_coches_ = false;
};
