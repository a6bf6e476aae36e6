/*
 * Gathers a wavelength, from a listed anode or typed by hand, into a header and passes it to the
 * main window, which finishes the waiting load. Opening sets the mode and clears the header and
 * the choice; a pick in the list fills both the header and the boxes. OK reads the boxes back over
 * the header, so the text on display decides the wavelengths, while the anode symbol comes from
 * the pick. A box that cannot be read stops OK with the window still open, and the next OK reads
 * them all again.
 */
#include "mainwindow/lambda_window.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "app/windows.h"
#include "controls/colors.h"
#include "controls/form_controls.h"
#include "controls/text_lists.h"
#include "core/loading.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "mainwindow/main_window.h"

namespace {

constexpr int kAutre = 5;  // "Other", after the five anodes

QLineEdit* make_box(QWidget* parent, const char* name, int x, int y, bool read_only) {
  QLineEdit* e = make_edit(parent, name, x, y, 110, read_only, 22);
  set_background(e, read_only ? kSilver : kWhite);
  e->setStyleSheet(read_only ? "QLineEdit { background: rgb(192, 192, 192); }" : "QLineEdit { background: white; }");
  return e;
}

// A box as typed, an empty one as "0" where `vide_zero`; false when it is no number.
bool lit_boite(const QLineEdit* box, bool vide_zero, reel& value) {
  std::string text = box->text().toStdString();
  if (vide_zero && text.empty()) text = "0";
  double v = 0;
  // A nonzero code means failure; value is left untouched, so the header keeps what it held
  // before.
  if (val_real(text, v) != 0) return false;
  value = v;
  return true;
}

}  // namespace

Tflilambda::Tflilambda(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tflilambda", "Lambda missing", 284, 345, 200, 108) {
  Panel14 = make_panel(this, "Panel14", 6, 6, 272, 333);

  Label45 = make_label(Panel14, "Label45", "The wavelenth was not found  in the file! ", 12, 24);
  Label66 = make_label(Panel14, "Label66", "What kind of Source? :", 12, 66);
  ListBox3 = new QListWidget(Panel14);
  ListBox3->setObjectName("ListBox3");
  ListBox3->addItems({"Mo", "Cu", "Co", "Fe", "Cr", "Other"});
  ListBox3->setGeometry(12, 90, 70, 118);
  // Needed beside the row signal below: clicking the row that is already current changes no row,
  // yet must still choose it. A click on a new row runs clicklistbox twice with the same result.
  connect(ListBox3, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    clicklistbox(ListBox3->row(item));
  });
  // The arrow keys choose too.
  connect(ListBox3, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row changes made while the window is hidden must not choose an anode.
    if (isVisible()) clicklistbox(row);
  });

  Label61 = make_label(Panel14, "Label61", "λ1 =", 98, 108);
  Label64 = make_label(Panel14, "Label64", "λ2 =", 98, 144);
  Label44 = make_label(Panel14, "Label44", "λ =", 98, 180);
  for (QLabel* l : {Label61, Label64, Label44}) {
    QFont f = l->font();
    f.setPointSize(10);
    l->setFont(f);
    l->adjustSize();
  }
  Edit51 = make_box(Panel14, "Edit51", 140, 105, true);
  Edit54 = make_box(Panel14, "Edit54", 140, 141, true);
  Edit57 = make_box(Panel14, "Edit57", 140, 177, false);

  BitBtn8 = new QPushButton("OK", Panel14);
  BitBtn8->setObjectName("BitBtn8");
  BitBtn8->setGeometry(98, 262, 75, 27);
  connect(BitBtn8, &QPushButton::clicked, this, &Tflilambda::lit_lambda);
  initialise();
}

void Tflilambda::ouvre(int mode) {
  mode_lambda = mode;
  initialise();
  show();
  raise();
  activateWindow();
}

void Tflilambda::initialise() {
  // This can emit currentRowChanged with -1, which clicklistbox rejects. The selection is cleared
  // as well because lit_lambda looks at the selected items, not at the current row.
  ListBox3->setCurrentRow(-1);
  ListBox3->clearSelection();
  for (QWidget* w : std::initializer_list<QWidget*>{Label61, Label64, Label44, Edit51, Edit54, Edit57}) w->hide();
  Edit51->setText("0");
  Edit54->setText("0");
  entete = EnteteOnde{};
}

void Tflilambda::clicklistbox(int item) {
  if (item < 0 || item > kAutre) return;
  Label44->show();
  Edit57->show();
  if (item < kAutre) {
    const Anode& a = kAnodes[static_cast<std::size_t>(item)];
    for (QWidget* w : std::initializer_list<QWidget*>{Label61, Label64, Edit51, Edit54}) w->show();
    entete.anode = a.symbole;
    entete.lambda1 = a.ka1;
    entete.lambda2 = a.ka2;
    entete.lambda = a.moyenne;
    // Shown with five decimals and read back at OK, so the header ends up with the rounded values
    // rather than those stored just above.
    Edit51->setText(qs(format_real(a.ka1, 8, 5)));
    Edit54->setText(qs(format_real(a.ka2, 8, 5)));
    Edit57->setText(qs(format_real(a.moyenne, 8, 5)));
  } else {
    // The zeros put here replace, at OK, any λ1 and λ2 left in the header by an anode picked
    // earlier. The λ box keeps its text as a starting point for typing.
    for (QWidget* w : std::initializer_list<QWidget*>{Label61, Label64, Edit51, Edit54}) w->hide();
    Edit51->setText("0");
    Edit54->setText("0");
    entete.anode = "Xx";
  }
  Edit57->setFocus();
}

void Tflilambda::lit_lambda() {
  if (mode_lambda != 1 && mode_lambda != 2) return;
  if (!lit_boite(Edit57, false, entete.lambda)) {
    message_erreur(io_, "Lambda error!");
    return;
  }
  if (!lit_boite(Edit51, true, entete.lambda1)) {
    message_erreur(io_, "Lambda1 error!");
    return;
  }
  if (!lit_boite(Edit54, true, entete.lambda2)) {
    message_erreur(io_, "Lambda2 error!");
    return;
  }
  entete.ratio = 0.5;
  // With nothing selected λ stands alone: λ1 and λ2 are 0 and the ratio 1.0. "Other" counts as a
  // selection and keeps 0.5.
  if (ListBox3->selectedItems().isEmpty()) {
    entete.lambda1 = entete.lambda2 = 0;
    entete.anode = "?";
    entete.ratio = 1.0;
  }
  if (!w_.form1) return;
  if (mode_lambda == 1) {
    // complete_pics reports nothing back, so the window closes first; the profile branch closes it
    // only on success, leaving the values there to be corrected.
    hide();
    w_.form1->complete_pics(entete);
  } else if (w_.form1->complete_profil(entete)) {
    hide();
  }
}
