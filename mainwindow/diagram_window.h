#pragma once
// The Diagram window: so far its caption, size and place under the main
// window, its θ/2θ switch mirrored with the main window's, and the state the
// main window's tables read.
#include <QWidget>

#include "core/model.h"

class TRadioGroup;
class Tform1;

class Tform6 : public QWidget {
  Q_OBJECT
 public:
  Tform6(Model& m, Tform1* form1);

  // Creation: shows the pairing tolerance in the main window's tolerance boxes.
  void init_crea();
  // Puts the window just under the main window's frame, as wide as it.
  void place_under(const QWidget* main_window);

  void dessine_diagramme();

  bool forbidden_lines_shown() const { return forbidden_lines_shown_; }
  void set_forbidden_lines_shown(bool shown) { forbidden_lines_shown_ = shown; }

  TRadioGroup* RadioGroup1;  // item 0 θ, item 1 2θ

 private:
  Model& m_;
  Tform1* form1_;
  bool forbidden_lines_shown_ = false;
};
