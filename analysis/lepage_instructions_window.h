#pragma once
// "Lepage instructions": a write-up of the Lepage search library and its two
// exchange files, with a button that closes it.
#include "mainwindow/shell_window.h"

class QPlainTextEdit;
class QPushButton;

class Tfinstru : public ShellWindow {
 public:
  Tfinstru(Model& m, WindowPorts& io, Windows& windows);

  void sortie();

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
};
