#pragma once
// The Lepage search for super- and subcells: "lepage.inp" written, the
// library called in the current directory, its listing read and filtered into
// found cells, the report, and the hand-over of the found cells to the
// found-cells, cell-transformation and density windows.
#include <string>
#include <vector>

#include "core/lepage_cells.h"
#include "mainwindow/shell_window.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TCheckListBox;
class TColor95Button;
class TRadioGroup;

class Tflepage : public ShellWindow {
 public:
  Tflepage(Model& m, WindowPorts& io, Windows& windows);

  // Handlers.
  void initialise();
  void go();
  void edit_print();
  void Color95Button1Click();
  void on_click_checklist(int item);
  void on_change();
  void on_click_listbox1();
  void BitBtn5Click();
  void BitBtn2Click();
  void calcul_densite();
  void sortie();

  void activated() override { initialise(); }

  // The main window's "Lepage": the found-cell list and the memo emptied.
  void vide_resultats();
  // The density window's lines of this list: the header and each found cell.
  std::vector<std::string> lignes_densite() const;
  // Found cells the list shows now (none once another window emptied it).
  int32_t nb_lignes_lepage() const;

  TRadioGroup* RadioGroup2;
  QLineEdit* Edit2;
  QLineEdit* Edit1;
  QLineEdit* Edit9;
  QLineEdit* Edit11;
  TCheckListBox* CheckListBox1;
  TRadioGroup* RadioGroup1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn4;
  TColor95Button* Color95Button1;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  QListWidget* ListBox1;
  QLineEdit* Edit3;
  QPushButton* BitBtn5;
  QPlainTextEdit* Memo3;
  QListWidget* ListBox6;
  QListWidget* ListBox2;
  QPushButton* BitBtn2;
  QPushButton* BitBtn13;
  QPushButton* BitBtn3;

 private:
  void empty_found_list();
  void empty_memo();

  LepageResult result_;    // what the memo and the found-cell list show
  LepageOrigin origin_;    // the input and folder of the listing on disk
  bool has_run_ = false;
};
