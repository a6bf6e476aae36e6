#include "mainwindow/diagram_window.h"

#include "app/windows.h"
#include "controls/colors.h"
#include "controls/radio_group.h"
#include "mainwindow/main_window.h"

Tform6::Tform6(Model& m, WindowPorts& io, Windows& windows) : QWidget(nullptr), m_(m), io_(io), w_(windows) {
  setObjectName("Tform6");
  setWindowTitle("Diagram");
  setFont(QFont("MS Sans Serif", 8));
  set_background(this, kSilver);
  setAttribute(Qt::WA_ShowWithoutActivating);
  resize(1020, 280);
  move(0, 456);
  RadioGroup1 = new TRadioGroup(this, QString(), {"θ", "2θ"}, 2);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup1->setGeometry(5, 240, 120, 32);
  RadioGroup1->set_item_index(1);
  connect(RadioGroup1, &TRadioGroup::clicked, this, [this] {
    if (w_.form1) w_.form1->set_angle_switch(RadioGroup1->item_index());
  });
}

// The starting tolerance and highlighted rows are set with the other start
// values; the tolerance boxes show the tolerance.
void Tform6::init_crea() {
  if (w_.form1) w_.form1->affiche_tolerance();
}

void Tform6::place_under(const QWidget* main_window) {
  QRect frame = main_window->frameGeometry();
  move(frame.left(), frame.bottom() + 1);
}

void Tform6::dessine_diagramme() { update(); }
