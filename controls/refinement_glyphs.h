#pragma once
// Glyphs of the six small buttons of the refinement tab: 16 x 16 pictures in
// strips of two parts (up, disabled) on an olive transparent colour, for
// TColor95Button::setGlyph.
#include <QPixmap>

QPixmap glyph_run();           // launch the refinement: a green "play" triangle
QPixmap glyph_replace();       // refined values into the initial ones: arrow into a sheet
QPixmap glyph_restore();       // back to the initial cell: a turning-back arrow
QPixmap glyph_report();        // the refinement report: a written page
QPixmap glyph_spreadsheet();   // export to a spreadsheet: a ruled table
QPixmap glyph_print_screen();  // print the window: a printer
