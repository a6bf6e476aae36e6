#pragma once
// TrueCell: the search for a multiple cell of higher symmetry among the cells
// of short lattice vectors of a candidate, its found-cell list and report, and
// the hand-over of the found cells to the found-cells, cell-transformation and
// density windows.
#include <optional>
#include <string>
#include <vector>

#include "core/truecell.h"
#include "mainwindow/shell_window.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class TCheckListBox;
class TColor95Button;
class TRadioGroup;

class Tftruecell : public ShellWindow {
 public:
  Tftruecell(Model& m, WindowPorts& io, Windows& windows);

  // Handlers.
  void Initialise();
  void run();
  void ed_print();
  void cherche_best_sol();
  void on_click_lischeckbox(int item);
  void onexitcheck();
  void ListBox1Click();
  void BitBtn10Click();
  void BitBtn1Click();
  void calcule_densite();
  void sortie();

  void activated() override { Initialise(); }

  // The main window's "Truecell": "Best" hidden, the found-cell list emptied.
  void vide_trouvees();
  // The copy of the candidate list refilled (after a cell moved onto the list).
  void recopie_liste_candidats();
  // The density window's lines of this list: the header and each found cell.
  std::vector<std::string> lignes_densite() const;

  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit9;
  QLineEdit* Edit11;
  TCheckListBox* CheckListBox1;
  TRadioGroup* RadioGroup1;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  TColor95Button* Color95Button2;
  QPushButton* SpeedButton1;
  TColor95Button* Color95Button4;
  TColor95Button* Color95Button1;
  QListWidget* ListBox1;
  QLineEdit* Edit10;
  QPushButton* BitBtn10;
  QListWidget* ListBox2;
  QProgressBar* ProgressBar1;
  QListWidget* ListBox6;
  QListWidget* ListBox4;
  QPushButton* BitBtn1;
  QPushButton* BitBtn13;
  QPushButton* BitBtn7;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class Observer;
  // The found-cell list and what this window knows of it.
  void empty_found_list();
  // Found cells the list shows now (none once another window emptied it).
  int32_t lignes_cellules() const;

  std::optional<TrueCellStart> start_;
  TrueCellResult result_;
  int32_t nb_lignes_cellules_ = 0;  // lines of ListBox4 that hold a found cell
};
