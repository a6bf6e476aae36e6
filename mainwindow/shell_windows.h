#pragma once
// Windows that so far carry only their caption and size. Each is created once
// at start, hidden, opened by showing it and closed by hiding it.
#include <QWidget>

#include "mainwindow/colors.h"

class ShellWindow : public QWidget {
 public:
  // Client size w × h; at (x, y), or centred on the screen when x < 0.
  ShellWindow(const char* class_name, const QString& caption, int w, int h, int x = -1, int y = -1);
};

class Tfconditions : public ShellWindow {
 public:
  Tfconditions() : ShellWindow("Tfconditions", "Existence Conditions", 212, 306, 481, 208) {}
};
class Tflilambda : public ShellWindow {
 public:
  Tflilambda() : ShellWindow("Tflilambda", "Lambda missing", 284, 345, 200, 108) {}
};
class Tfexcel : public ShellWindow {
 public:
  Tfexcel() : ShellWindow("Tfexcel", "Transfert to Excel", 640, 480) {}
};
class Tfbest_space : public ShellWindow {
 public:
  Tfbest_space() : ShellWindow("Tfbest_space", "Best Space Group test", 640, 480) {}
};
class Tfbest_sol : public ShellWindow {
 public:
  Tfbest_sol() : ShellWindow("Tfbest_sol", "Best solution test", 640, 480) {}
};
class Tftruecell : public ShellWindow {
 public:
  Tftruecell() : ShellWindow("Tftruecell", "Truecell. Search for a multiple more symetric cell", 760, 520) {}
};
class Tfsupple : public ShellWindow {
 public:
  Tfsupple() : ShellWindow("Tfsupple", "Best solution for Truecell", 640, 480) {}
};
class Tfselecte : public ShellWindow {
 public:
  Tfselecte() : ShellWindow("Tfselecte", "Sort of the Crysfire solutions", 640, 480) {}
};
class Tfsupercell : public ShellWindow {
 public:
  Tfsupercell() : ShellWindow("Tfsupercell", "Cell transformation", 771, 450) {}
};
class Tflepage : public ShellWindow {
 public:
  Tflepage() : ShellWindow("Tflepage", "Lepage Program. Supercells or subcells search", 760, 520) {}
};
class Tfinstru : public ShellWindow {
 public:
  Tfinstru() : ShellWindow("Tfinstru", "Lepage instructions", 500, 400) {}
};
class TForm70 : public ShellWindow {
 public:
  TForm70() : ShellWindow("TForm70", " Density Calculation", 1014, 738) {}
};
class Tfbsol_sort : public ShellWindow {
 public:
  Tfbsol_sort() : ShellWindow("Tfbsol_sort", "best Solution Sort", 640, 480) {}
};
