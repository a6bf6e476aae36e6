#pragma once
// The sort of the first N candidates of the main list by list order, FOM,
// I/I20 or pairing count ("ZELKWIN"), kept by crystal system; the first sorted
// candidates go back into the main list or to a ".zlk" list.
#include <string>

#include "core/candidate_sort.h"
#include "mainwindow/shell_window.h"

class LongRun;
class QLabel;
class QLineEdit;
class QListWidget;
class QFrame;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TCheckListBox;
class TRadioGroup;

class Tfselecte : public ShellWindow {
 public:
  Tfselecte(Model& m, WindowPorts& io, Windows& windows);

  // Handlers.
  void init_active();
  void go_sort();
  void selecte_nb();
  void select_all();
  void sauve_sorted_sol();
  // A check box of CheckListBox1 was clicked (item 0 "All", 1-7 the systems).
  void selecte_syst(int item);
  void onclickradio3();
  // Reloads the upper list.
  void BitBtn4Click();
  void on_change_edit();
  void sortie();

  // Candidate lines in ListBox1.
  int32_t nb_tries = 0;

  QLabel* Label1;
  QListWidget* ListBox4;
  QListWidget* ListBox1;
  QPlainTextEdit* Memo1;
  QFrame* Panel2;
  TRadioGroup* RadioGroup3;
  TCheckListBox* CheckListBox1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QPushButton* BitBtn6;
  QPushButton* SpeedButton1;
  QPushButton* BitBtn4;
  QProgressBar* ProgressBar1;
  QFrame* Panel1;
  QLineEdit* Edit1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;
  QPushButton* BitBtn7;

 protected:
  void activated() override { init_active(); }

 private:
  void build_lists();
  void build_panel2();
  void build_panel1();
  CritereTri critere() const;
  FiltreSystemes filtre() const;
  // The upper list := the main list; no sorted result.
  void recharge();
  // Runs the sort of the first n candidates; false when the user stopped it.
  bool trie(LongRun& run, CritereTri critere, int32_t n);
  // The "ZELKWIN" counts, polled for "Abort".
  ResultatTri trie_par_comptage(LongRun& run, int32_t n, const std::vector<bool>& garde);
  // N for the transfer and the save: Edit1 within the sorted lines.
  std::optional<int32_t> n_choisi() const;

  ResultatTri resultat_;
};
