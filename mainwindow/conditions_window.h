#pragma once
// "Existence Conditions": the lattice and general-position conditions of the
// current space group in words, read afresh at each activation.
#include "mainwindow/shell_window.h"

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

class Tfconditions : public ShellWindow {
  Q_OBJECT
 public:
  Tfconditions(Model& m, WindowPorts& io, Windows& windows);

  // Each activation: the setting panel for an orthorhombic cell, then the
  // lines of the current group (affiche_conditions).
  void affiche();

 public slots:
  void sortie();

 public:
  QFrame* Panel1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QListWidget* ListBox1;
  QPushButton* BitBtn1;

 public:
  void activated() override { affiche(); }
};
