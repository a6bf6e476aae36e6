#pragma once
// The Diagram window: the picture of the pattern over the current 2θ range
// (profile, peaks, calculated and forbidden lines, pairs), its zoom, shift,
// scale and reset, the cursor readout, printing, the θ/2θ switch, the
// forbidden-lines toggle and the profile buttons. The view arithmetic and the
// layers' geometry are core/diagram_view.h and core/diagram_layers.h; this
// window draws them on its picture, which it shows, prints and copies.
#include <QImage>
#include <QWidget>
#include <memory>

#include "core/diagram_layers.h"
#include "core/diagram_view.h"
#include "core/model.h"
#include "platform/window_ports.h"

class DiagramCanvas;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TImage;
class TRadioGroup;
class TUpDown;
struct Windows;

class Tform6 : public QWidget {
  Q_OBJECT
 public:
  Tform6(Model& m, WindowPorts& io, Windows& windows);
  ~Tform6() override;

  // Creation: captions emptied, place and size, the tool bar's colour, the
  // start of the view and the pairing tolerance in the main window's boxes.
  void init_crea();
  // Activation: no drag runs.
  void init_active();
  // Puts the window just under the main window's frame.
  void place_under(const QWidget* main_window);

  // The one redraw: every layer from the shared data, on the picture.
  void dessine_diagramme();

  // Mouse on the image (pixels of the image).
  void souris_onmouseDown(Qt::MouseButton button, int x, int y);
  void affiche_theta(int x, int y);
  void MouseUp_image1(Qt::MouseButton button, int x, int y);
  // Mouse over the window outside the image: the readout empties.
  void undisplay_edit8();

  // diagram_window_pairing.cpp: the pairing by mouse (a click released on the
  // image) and "Reset the selected reflections".
  void paire_souris(Qt::MouseButton button, int x, int y);
  void raze_selection();

  // The toggle "See forbidden lines" (up = shown), read by the main window's
  // tables. Every caller of calcul_reflexions puts it down here.
  bool forbidden_lines_shown() const;
  void set_forbidden_lines_shown(bool shown);

  // A caption over the picture (Label1, Label2, Label3) takes its text; an
  // empty one is hidden.
  static void set_caption(QLabel* label, const QString& text);

  // The view of the last redraw (intervals, scales, the drag state).
  VueDiagramme vue;
  // The picture as it was at the last press, for the rubber band.
  QImage image_appui;

  // Controls, by their given names.
  TImage* Image1;
  QLabel* Label1;  // the profile's caption
  QLabel* Label2;  // the peaks' caption
  QLabel* Label3;  // the calculated reflections' caption
  QLabel* Label4;  // the zoom hint
  QFrame* Panel1;
  // Item 0 θ, item 1 2θ; written by Tform1::set_angle_switch only.
  TRadioGroup* RadioGroup1;
  QLineEdit* Edit4;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  TUpDown* UpDown1;
  TUpDown* UpDown2;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QMenu* PopupMenu2;

 public slots:
  void echelle_modi(int position);
  void shifte_diagramme(int position);
  void reset_dessin();
  void imprime_ecran();
  void change_theta_2theta();
  void change_extinc();
  void charge_spectre();
  void efface_diagramme_raw();
  void lit_fichier_brucker();
  void lit_fichier_rietfeld();
  void lit_fichier_cpi();
  void lit_fichier_philips();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void build_tool_bar();
  // Image1 and Panel1 follow the client size.
  void lay_out();
  // Draws the layers prepared in dessin_.
  void draw_layers();

  Model& m_;
  WindowPorts& io_;
  Windows& w_;
  DessinDiagramme dessin_;
  std::unique_ptr<DiagramCanvas> canvas_;
};
