#pragma once
// Building a window's controls at their given places: raised panels, labels,
// text boxes, buttons, lists, grids and help memos, each under its name, and
// the fitting of captions and help texts into their fixed boxes.
#include <QString>
#include <QStringList>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class TColor95Button;
class TStringGrid;

// A raised silver panel.
QFrame* make_panel(QWidget* parent, const char* name, int x, int y, int w, int h);
// A label at (x, y), as wide as its text or w.
QLabel* make_label(QWidget* parent, const QString& text, int x, int y, int w = -1);
QLineEdit* make_edit(QWidget* parent, const char* name, int x, int y, int w, bool read_only = false, int h = 21);
TColor95Button* make_gradient(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 80,
                              int h = 30);
QPushButton* make_button(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 70,
                         int h = 25);
QListWidget* make_list(QWidget* parent, const char* name, int x, int y, int w, int h);
// rows counts the fixed row.
TStringGrid* make_grid(QWidget* parent, const char* name, int cols, int rows, int x, int y, int w, int h);
// The window's Cancel button: the Escape key presses it wherever the focus is
// in its window.
void press_on_escape(QAbstractButton* b);
// A read-only memo holding the lines.
QPlainTextEdit* make_memo(QWidget* parent, const char* name, const QStringList& lines, int x, int y, int w, int h);

// A caption wider than its fixed-size button: the button's font shrinks until
// the caption fits.
void fit_caption(QAbstractButton* b);
// fit_caption on every push button of the window (radio buttons and check
// boxes size themselves).
void fit_captions(QWidget* window);
// Each given line of a help text stays one line: no soft wrap, and the font
// narrows, then shrinks, until the widest line and all the lines fit the box.
void fit_lines(QPlainTextEdit* memo);
