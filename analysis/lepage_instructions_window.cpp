/*
 * Fills a window with a fixed help text on the Lepage input and listing files; the text is built
 * once as a list of lines and only read by the constructor.
 */
#include "analysis/lepage_instructions_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/form_controls.h"
#include "controls/text_lists.h"

namespace {

// Each entry is one line of the memo and an empty string a blank line. The leading spaces make the
// keyword table line up, which relies on the fixed font set below.
const QStringList kInstructions = {
    "LEPAGE: SEARCH FOR THE LATTICE SYMMETRY OF A CELL",
    "",
    "The search reads the file lepage.inp and writes the file",
    "lepage.lis, both in the current directory.",
    "",
    "lepage.inp holds one keyword a line:",
    "  CELL  a b c alpha beta gamma  P|R",
    "        the cell (Angstroms, degrees); R for a hexagonal",
    "        cell in the obverse setting of an R lattice",
    "  SUPER k  derived supercells of index 1 to k",
    "  SUB k    derived subcells of index 1 to k",
    "  CALC     runs the search",
    "  QUIT     ends the input",
    "",
    "For each derived lattice the search reduces the cell,",
    "looks for the twofold axes of its metric (obliquity up",
    "to 3 degrees), groups them into the lattice symmetries",
    "they generate and lists each fit: the transformation",
    "matrix from the input axes, the crystal system and the",
    "conventional cell.",
    "",
    "lepage.lis begins with the input, primitive and reduced",
    "cells; then, for each cell found, its ENTRY, the",
    "TRANSFORMATION MATRIX with the system code, and after",
    "LAT0 the cell itself.",
};

}  // namespace

Tfinstru::Tfinstru(Model& m, WindowPorts& io, Windows& windows)
    : ShellWindow(m, io, windows, "Tfinstru", "Lepage instructions", 460, 420) {
  Memo1 = make_memo(this, "Memo1", {}, 8, 8, 444, 364);
  Memo1->setPlainText(kInstructions.join('\n'));
  Memo1->setFont(fixed_font());
  // With wrapping off and the horizontal bar hidden, a longer line would run out of view with no
  // bar to reach it, so new text has to fit the 444 pixel width of the memo.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  BitBtn1 = make_button(this, "BitBtn1", "Cancel", 362, 382, 90, 30);
  connect(BitBtn1, &QAbstractButton::clicked, this, [this] { sortie(); });
}

void Tfinstru::sortie() { close(); }
