#pragma once
// "Transfert to Excel": the results of the last refinement as tab-separated
// text ("Excel.txt", rewritten at each activation), the short or the long
// list, and the selected text copied to the clipboard.
#include "core/excel_transfer.h"
#include "mainwindow/shell_window.h"

class QPlainTextEdit;
class QPushButton;
class TRadioGroup;

class Tfexcel : public ShellWindow {
  Q_OBJECT
 public:
  Tfexcel(Model& m, WindowPorts& io, Windows& windows);

  // Each activation: "No results" without a kept run, else "Excel.txt"
  // rewritten for the chosen list and shown line by line in Memo1.
  void initialise();
  // The list chosen in RadioGroup1 (the report button writes "Excel.txt" with it too).
  ListeExcel liste() const;

 public slots:
  void change();
  void copie();
  void sortie();

 public:
  QPlainTextEdit* Memo2;
  TRadioGroup* RadioGroup1;
  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 public:
  void activated() override { initialise(); }
};
