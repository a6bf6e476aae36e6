#pragma once
// The transformation of a cell by a 3x3 matrix: the initial cell (editable),
// the matrix (typed or one of the built-in ones), the transformed cell with its
// volume, the volume ratio and both crystal systems, and the transformed cell
// put into the main candidate list in place of the selected candidate
// ("Replace") or as a new first candidate ("Add").
//
// Its openers write the cell into maille and set systeme first; the TrueCell
// and Lepage windows hide "Replace" (BitBtn2), which the main window shows
// again each time it becomes active.
#include "core/cell_transformation.h"
#include "mainwindow/shell_window.h"

class CellCanvas;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TColor95Button;
class TRadioGroup;
class TStringGrid;

class Tfsupercell : public ShellWindow {
 public:
  Tfsupercell(Model& m, WindowPorts& io, Windows& windows);

  // Handlers.
  void init();
  void click_setting1();
  void supercell_setting2();
  void spercell_setting3();
  void supercell_setting4();
  void supercell_setting5();
  void sortie_gamma();
  void go_tranforme();
  void ok_replace();
  void ok_add();
  void sortie();
  void peint_stringgrid1(int col, int row, const QRect& rect, CellCanvas& canvas);

  // What the window keeps between its commands.
  const EtatTransformation& etat() const { return etat_; }

  // "Initial cell".
  QGroupBox* GroupBox1;
  QLineEdit* Edit10;
  QLineEdit* Edit11;
  QLineEdit* Edit12;
  QLineEdit* Edit13;
  QLineEdit* Edit14;
  QLineEdit* Edit15;
  QLineEdit* Edit1;
  QLabel* Label16;
  // "Transformation matrix".
  QGroupBox* GroupBox2;
  TStringGrid* StringGrid1;
  TRadioGroup* RadioGroup1;
  TRadioGroup* RadioGroup2;
  TRadioGroup* RadioGroup3;
  TRadioGroup* RadioGroup4;
  TRadioGroup* RadioGroup5;
  TColor95Button* Color95Button1;
  // "Transformed cell".
  QGroupBox* GroupBox3;
  QLineEdit* Edit16;
  QLineEdit* Edit17;
  QLineEdit* Edit18;
  QLineEdit* Edit19;
  QLineEdit* Edit20;
  QLineEdit* Edit21;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLabel* Label17;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  QPushButton* BitBtn3;

 protected:
  void activated() override { init(); }

 private:
  void build_initial_cell();
  void build_matrix();
  void build_transformed_cell();
  // A built-in matrix chosen in one of the five groups.
  void choisit_matrice(TRadioGroup* group, GroupeMatrices groupe);
  void montre_matrice(const MatriceNommee& matrice);
  // The transformed boxes, the ratio and Label17 emptied; no transformed cell kept.
  void efface_transformee();
  void affiche_transformee();
  // V0 and the initial system from the model.
  void affiche_initiale();
  TextesMaille textes_initiaux() const;
  TextesMatrice textes_grille() const;
  // "Replace" and "Add" after their checks: the record and line for the list.
  std::optional<CandidatTransforme> candidat(bool ajout);

  QLineEdit* initiales_[6];
  QLineEdit* transformees_[6];
  EtatTransformation etat_;
};
