#pragma once
// The Diagram window: so far its caption, size and place under the main
// window, its θ/2θ switch mirrored with the main window's, and the state the
// main window's tables read.
#include <QWidget>

#include "core/diagram_view.h"
#include "core/model.h"
#include "platform/window_ports.h"

class TRadioGroup;
struct Windows;

class Tform6 : public QWidget {
  Q_OBJECT
 public:
  Tform6(Model& m, WindowPorts& io, Windows& windows);

  // Creation: shows the pairing tolerance in the main window's tolerance boxes.
  void init_crea();
  // Puts the window just under the main window's frame, as wide as it.
  void place_under(const QWidget* main_window);

  void dessine_diagramme();

  // diagram_window_pairing.cpp: the pairing by mouse (a click released on the
  // image) and "Reset the selected reflections".
  void paire_souris(Qt::MouseButton button, int x, int y);
  void raze_selection();

  // The toggle "See forbidden lines", read by the main window's tables. Every
  // caller of calcul_reflexions puts it down here.
  bool forbidden_lines_shown() const { return forbidden_lines_shown_; }
  void set_forbidden_lines_shown(bool shown) { forbidden_lines_shown_ = shown; }

  // The view of the last redraw (intervals, scales, the drag state).
  VueDiagramme vue;

  // Item 0 θ, item 1 2θ; written by Tform1::set_angle_switch only.
  TRadioGroup* RadioGroup1;

 private:
  Model& m_;
  WindowPorts& io_;
  Windows& w_;
  bool forbidden_lines_shown_ = false;
};
