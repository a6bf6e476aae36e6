#pragma once
// The About window: a short text on yellow and an OK button that hides it.
#include "mainwindow/shell_window.h"

class QPlainTextEdit;
class QPushButton;

class Tfabout : public ShellWindow {
  Q_OBJECT
 public:
  Tfabout(Model& m, WindowPorts& io, Windows& windows);

  QPlainTextEdit* Memo1;
  QPushButton* BitBtn1;
};
