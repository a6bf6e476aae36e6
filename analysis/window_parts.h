#pragma once
// Pieces the analysis windows share: controls at fixed positions, a fixed-pitch
// font fitted to a width, a list box over a vector of lines, and the read of a
// tolerance box.
#include <QListView>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class Tform1;
class Ports;
struct Model;

QLabel* place_label(QWidget* parent, const char* name, const QString& text, int x, int y);
QLineEdit* place_edit(QWidget* parent, const char* name, int x, int y, int w, bool read_only = false);
QPushButton* place_button(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 75,
                          int h = 25);
// A read-only memo; a help text keeps each given line on one line.
QPlainTextEdit* place_memo(QWidget* parent, const char* name, int x, int y, int w, int h,
                           const QStringList& help = {});

// "Courier New" (or the nearest fixed-pitch face) at the largest size, from
// 9 pt down to 6 pt, that shows `columns` characters in `width` pixels.
QFont fixed_font(int columns, int width);

// A list box whose lines are texts kept in a vector: lines are appended in
// batches, and one line may be selected (-1 none).
class LineList : public QListView {
 public:
  LineList(QWidget* parent, const char* name);
  ~LineList() override;

  const std::vector<std::string>& lines() const;
  int count() const;
  const std::string& line(int index) const;
  void clear();
  void set_lines(std::vector<std::string> lines);
  void append(const std::vector<std::string>& more);

  int item_index() const;
  void set_item_index(int index);

 private:
  class Lines;
  Lines* lines_;
};

// A tolerance box read: its trimmed text becomes tolerance_angulaire and
// every other tolerance box shows it. "Read error on tolerance" and false,
// with nothing changed, when the text is not a number.
bool prend_tolerance(Model& m, Ports& io, Tform1& main_window, QLineEdit* box);
