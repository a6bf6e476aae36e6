#pragma once
// Building a window's controls at their given places: raised panels, labels,
// text boxes, buttons, toggles, lists, check lists, radio groups, grids,
// progress bars and help memos, each under its name; the fixed-pitch font of
// the lists whose columns line up; the fitting of captions and help texts into
// their fixed boxes.
#include <QFont>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TCheckListBox;
class TColor95Button;
class TRadioGroup;
class TStringGrid;

// "Courier New" (or the nearest fixed-pitch face) at 8 pt.
QFont fixed_font();
// The same at the largest size, from 9 pt down to 6 pt, that shows `columns`
// characters in `width` pixels.
QFont fixed_font(int columns, int width);

// A raised silver panel.
QFrame* make_panel(QWidget* parent, const char* name, int x, int y, int w, int h);
// A label at (x, y), as wide as its text or w; named when a name is given.
QLabel* make_label(QWidget* parent, const QString& text, int x, int y, int w = -1);
QLabel* make_label(QWidget* parent, const char* name, const QString& text, int x, int y, int w = -1);
QLineEdit* make_edit(QWidget* parent, const char* name, int x, int y, int w, bool read_only = false, int h = 21);
// A box holding a starting text, shown from its first character.
QLineEdit* make_edit(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h = 21);
// A read-only yellow box holding an instruction; it takes no focus.
QLineEdit* make_instruction(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h = 21);
TColor95Button* make_gradient(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 80,
                              int h = 30);
QPushButton* make_button(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 70,
                         int h = 25);
// A speed button that stays down until pressed again (or put up by code); it takes no focus.
QPushButton* make_toggle(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h);
QListWidget* make_list(QWidget* parent, const char* name, int x, int y, int w, int h);
// A list of text lines in the fixed-pitch font.
QListWidget* make_fixed_list(QWidget* parent, const char* name, int x, int y, int w, int h);
// A one-line teal list in the fixed-pitch font holding a column header.
QListWidget* make_header_list(QWidget* parent, const char* name, int x, int y, int w);
TCheckListBox* make_check_list(QWidget* parent, const char* name, const QStringList& items, int x, int y, int w,
                               int h);
TRadioGroup* make_radio(QWidget* parent, const char* name, const QString& caption, const QStringList& items,
                        int columns, int x, int y, int w, int h);
// rows counts the fixed row.
TStringGrid* make_grid(QWidget* parent, const char* name, int cols, int rows, int x, int y, int w, int h);
// A bar from 0 to 100 at 0, without a percentage text.
QProgressBar* make_progress(QWidget* parent, const char* name, int x, int y, int w, int h);
// A read-only memo holding the lines.
QPlainTextEdit* make_memo(QWidget* parent, const char* name, const QStringList& lines, int x, int y, int w, int h);
// A read-only memo holding a help text: each line stays one line (fit_lines).
QPlainTextEdit* make_help_memo(QWidget* parent, const char* name, const QStringList& lines, int x, int y, int w,
                               int h);

// The window's Cancel button: the Escape key presses it wherever the focus is
// in its window.
void press_on_escape(QAbstractButton* b);

// A caption wider than its fixed-size button: the button's font shrinks until
// the caption fits.
void fit_caption(QAbstractButton* b);
// fit_caption on every push button of the window (radio buttons and check
// boxes size themselves).
void fit_captions(QWidget* window);
// Each given line of a help text stays one line: no soft wrap, and the font
// narrows, then shrinks, until the widest line and all the lines fit the box.
void fit_lines(QPlainTextEdit* memo);
