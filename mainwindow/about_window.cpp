/*
 * Builds a fixed-size window with a read-only text and a button that hides it.
 */
#include "mainwindow/about_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/colors.h"

Tfabout::Tfabout(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfabout", "About MORVIX", 400, 210, 340, 200) {
  // Pins the size the window has once the base constructor is done.
  setFixedSize(size());
  Memo1 = new QPlainTextEdit(this);
  Memo1->setGeometry(10, 10, 380, 150);
  Memo1->setReadOnly(true);
  set_background(Memo1, kYellow);
  Memo1->setPlainText(
      "Zelkwin\n"
      "\n"
      "Indexing of powder diffraction patterns:\n"
      "checks candidate cells against the measured peaks,\n"
      "chooses the space group and refines the cell,\n"
      "the zero shift and the wavelength by least squares.\n"
      "\n"
      "MORVIX: the cell refinement library.");
  BitBtn1 = new QPushButton("OK", this);
  BitBtn1->setGeometry(160, 170, 80, 28);
  // The button takes no keyboard focus, by Tab or by click.
  BitBtn1->setFocusPolicy(Qt::NoFocus);
  // Hiding keeps the window and its controls for the next showing.
  connect(BitBtn1, &QPushButton::clicked, this, &QWidget::hide);
}
