#pragma once
// The best space group test: every group of the main window's group list (and
// every orthorhombic setting) against the observed peaks, one memo line a
// kept result, and the best group or groups. The run drives the main window:
// its group list follows the group under test, its grids are refreshed, and
// the group left current is computed and paired again at the end.
#include <cstdint>

#include "mainwindow/shell_window.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class LongRun;

class Tfbest_space : public ShellWindow {
 public:
  Tfbest_space(Model& m, WindowPorts& io, Windows& windows);
  ~Tfbest_space() override;

  // Every activation: the tolerance, the observed count and the system name.
  void init_fbest_space();
  void activated() override { init_fbest_space(); }
  // "Run".
  void ecrit();
  // "Ed/print": "memo1.tmp".
  void print_edit();
  // Leaving Edit3, and Enter in it.
  void modif_tolerance();
  void lit_tolerance();
  // "Return".
  void sortie();

  // The number of peaks the first group must index (Edit2).
  int32_t nb_refl_test = 0;

  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit3;
  QLineEdit* Edit2;
  QLineEdit* Edit1;
  QLabel* Label4;
  QPlainTextEdit* Memo1;
  QPlainTextEdit* Memo2;

 private:
  class Suivi;
  // The main window's grids and initial boxes, at a throttled polling point or at the end.
  void rafraichit_grilles();

  // nb_refl_test came from the I/I20 of a selected candidate line.
  bool i20_du_candidat_ = false;
  LongRun* run_ = nullptr;
};
