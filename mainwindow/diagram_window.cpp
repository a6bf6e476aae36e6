#include "mainwindow/diagram_window.h"

#include <QLineEdit>

#include "core/text.h"
#include "mainwindow/colors.h"
#include "mainwindow/main_window.h"
#include "mainwindow/radio_group.h"

Tform6::Tform6(Model& m, Tform1* form1) : QWidget(nullptr), m_(m), form1_(form1) {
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
    if (!form1_) return;
    form1_->radiogroup1->set_item_index(RadioGroup1->item_index());
    form1_->change_angles();
  });
}

// The starting tolerance and highlighted rows are set with the other start
// values; the two tolerance boxes show the tolerance.
void Tform6::init_crea() {
  if (form1_) {
    QString text = QString::fromStdString(format_real(m_.tolerance_angulaire, 6, 3));
    form1_->Edit26->setText(text);
    form1_->Edit37->setText(text);
  }
}

void Tform6::place_under(const QWidget* main_window) {
  QRect frame = main_window->frameGeometry();
  move(frame.left(), frame.bottom() + 1);
}

void Tform6::dessine_diagramme() { update(); }
