#pragma once
// The sort of the best solution test's result lines by three keys (Sigma,
// Checked, Calc.), each ascending or descending; the sorted list and its
// report "sort.tmp".
#include <cstdint>
#include <string>
#include <vector>

#include "core/result_sort.h"
#include "mainwindow/shell_window.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class LineList;
class TRadioGroup;

class Tfbsol_sort : public ShellWindow {
 public:
  Tfbsol_sort(Model& m, WindowPorts& io, Windows& windows);
  ~Tfbsol_sort() override;

  // The best solution test's "Sort": the header and the result lines become
  // the list, are parsed (also when the window is open already), and the
  // window is shown. False when nothing was handed over.
  bool recoit_resultats(const std::vector<std::string>& result_list, int32_t nb_result_lines);

  // Every activation: the lines parsed into the records.
  void init_active();
  void activated() override { init_active(); }
  // The first key changed: the second key's choices and the two other keys.
  void combo1();
  // The second key changed: the third key is the one remaining.
  void combo2();
  // "Sort".
  void tri();
  // "Cancel".
  void abandon();
  // "Edit/print": "sort.tmp".
  void BitBtn3Click();

  // The hand-over count: result lines in the list, header not counted.
  int32_t nb_lignes_tri() const { return resultats.nb_lignes_tri; }

  // The list's lines (header first) and their records.
  ResultSort resultats;

  LineList* ListBox2;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QComboBox* combobox1;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  TRadioGroup* RadioGroup1;
  TRadioGroup* RadioGroup2;
  TRadioGroup* RadioGroup3;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QProgressBar* ProgressBar1;

 private:
  // Items and text of a key box, set from code (no handler runs).
  void set_key(QComboBox* box, const QStringList& items, const QString& text);
  void set_key_text(QComboBox* box, const QString& text);
  bool changing_ = false;
};
