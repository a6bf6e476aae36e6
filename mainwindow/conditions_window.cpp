/*
 * Lists the conditions of the current space group, under a setting line that shows for an
 * orthorhombic cell. The constructor builds the controls once; each activation then runs affiche,
 * which decides the layout from the model and refills the list. The OK button hides the window, so
 * the controls are used again next time.
 */
#include "mainwindow/conditions_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "controls/colors.h"
#include "controls/form_controls.h"
#include "core/condition_words.h"

Tfconditions::Tfconditions(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfconditions", "Existence Conditions", 212, 306, 481, 208) {
  setFont(QFont("MS Sans Serif", 8));

  Panel1 = make_panel(this, "Panel1", 6, 6, 200, 25);
  auto* row = new QHBoxLayout(Panel1);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  Label1 = new QLabel("(Setting ", Panel1);
  Label2 = new QLabel("abc", Panel1);
  Label3 = new QLabel(")", Panel1);
  Label1->setObjectName("Label1");
  Label2->setObjectName("Label2");
  Label3->setObjectName("Label3");
  QFont bold = Label2->font();
  bold.setBold(true);
  Label2->setFont(bold);
  // A stretch on each side keeps the three labels together in the middle of the panel.
  row->addStretch();
  for (QLabel* l : {Label1, Label2, Label3}) row->addWidget(l);
  row->addStretch();
  // Starts hidden, which matches the full-height list below; affiche settles both together.
  Panel1->hide();

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setGeometry(6, 6, 200, 252);
  set_background(ListBox1, kSilver);

  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setGeometry(66, 266, 80, 30);
  connect(BitBtn1, &QPushButton::clicked, this, &Tfconditions::sortie);
}

void Tfconditions::affiche() {
  // The list takes the panel's place while the panel is hidden.
  const bool setting = m_.systeme == "ORTH";
  Panel1->setVisible(setting);
  // The bottom edge stays at 258 in both layouts: 33 + 225 with the panel, 6 + 252 without it.
  ListBox1->setGeometry(6, setting ? 33 : 6, 200, setting ? 225 : 252);
  int32_t erreur = 0;
  const std::vector<std::string> lines = affiche_conditions(m_, io_, erreur);
  ListBox1->clear();
  for (const std::string& l : lines) ListBox1->addItem(QString::fromStdString(l));
}

void Tfconditions::sortie() { hide(); }
