#pragma once
// Density and Z from a chemical formula for every cell of a list: the main
// candidate list ("unit1") or the found cells of the TrueCell or Lepage window
// ("truecell", "lepage"), as unite_appelante names it. The formula and the
// ranges are saved to and loaded from formula files (.fml); the table goes to
// the report "density.tmp".
#include <string>
#include <vector>

#include "core/density.h"
#include "mainwindow/shell_window.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class TRadioGroup;

class TForm70 : public ShellWindow {
 public:
  TForm70(Model& m, WindowPorts& io, Windows& windows);

  // The openers: unite_appelante := unite ("unit1", "truecell" or "lepage"),
  // nb_maille_densite := nb, the cells listed, the window shown.
  void montre_cellules(const std::string& unite, int32_t nb);

  // Handlers.
  void init_actice();
  void calcule_densite();
  void sortie();
  void BitBtn4Click();
  void importation_formule();
  void ExportFormula1Click();
  void set_formule();
  void selection_mode();
  void rase();
  void Edit2Change();
  // The relist: the bare cells of the list unite_appelante names.
  void affiche_mailles_densite();
  // The decoding of the boxes; false after a refusal (focus moved to the box).
  bool decode_formule();

  // What the window keeps from one decoding to the next.
  DonneesDensite donnees;

  QMenuBar* MainMenu1;
  QAction* Inportformula1;
  QAction* ExportFormula1;
  QAction* Quit1;
  QFrame* Panel1;
  QLineEdit* Edit1;
  QLineEdit* edit4;
  QLineEdit* edit5;
  QLineEdit* edit6;
  QLineEdit* edit7;
  TRadioGroup* RadioGroup1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  QPlainTextEdit* Memo1;
  QFrame* Panel2;
  QLineEdit* Edit3;
  QLineEdit* Edit2;
  QLineEdit* Edit8;
  QLineEdit* Edit9;
  QFrame* Panel3;
  QLabel* Label14;
  QListWidget* ListBox1;

 protected:
  void activated() override { init_actice(); }

 private:
  void build_panel1();
  void build_panel2();
  void build_panel3();
  ModeDensite mode() const;
  TextesBornes textes_bornes() const;
  SaisieDensite saisie() const;
  void focus_sur(ControleDensite controle);
  void montre_formule(const FormuleLue& f);
  bool candidats() const;
  // The cells of the source list, at most nb_maille_densite and at most what it holds.
  std::vector<std::string> lignes_sources() const;
  std::vector<CelluleDensite> cellules() const;

  QWidget* client_;
};
