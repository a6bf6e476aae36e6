#pragma once
// Builders for the controls of the analysis windows, each at its given place
// and under its given name, and the conversions between our texts and Qt's.
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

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

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

// Courier New 8 pt (or the nearest fixed-pitch face): the lists whose columns align.
QFont fonte_fixe();

class ControlBuilder {
 public:
  explicit ControlBuilder(QWidget* parent) : parent_(parent) {}

  QLabel* label(const QString& text, int x, int y, int w = -1);
  QLineEdit* edit(const char* name, const QString& text, int x, int y, int w, int h = 21);
  // A read-only yellow box holding an instruction.
  QLineEdit* instruction(const char* name, const QString& text, int x, int y, int w, int h = 21);
  // A list in the fixed-pitch font.
  QListWidget* list(const char* name, int x, int y, int w, int h);
  // A one-line teal list holding a column header.
  QListWidget* header(const char* name, int x, int y, int w);
  TColor95Button* gradient(const char* name, const QString& text, int x, int y, int w = 90, int h = 30);
  QPushButton* button(const char* name, const QString& text, int x, int y, int w = 90, int h = 25);
  // A speed button that stays down until pressed again (or put up by code).
  QPushButton* toggle(const char* name, const QString& text, int x, int y, int w = 90, int h = 30);
  TCheckListBox* check_list(const char* name, const QStringList& items, int x, int y, int w, int h);
  TRadioGroup* radio(const char* name, const QString& caption, const QStringList& items, int columns, int x, int y,
                     int w, int h);
  // A read-only memo; given lines are a help text that keeps each line on one line.
  QPlainTextEdit* memo(const char* name, const QStringList& lines, int x, int y, int w, int h);
  QProgressBar* progress(const char* name, int x, int y, int w, int h);

 private:
  QWidget* parent_;
};

// Opens another of our windows as a user's command does: shown, on top and
// active, so that it refreshes itself also when it was open already.
void ouvre_fenetre(QWidget* window);

// Replaces the lines of a list.
void remplit_liste(QListWidget* list, const std::vector<std::string>& lines);
void ajoute_ligne(QListWidget* list, const std::string& line);
// The lines of a list, in order.
std::vector<std::string> lignes_de(const QListWidget* list);
// The selected line of a list, -1 when none.
int32_t ligne_choisie(const QListWidget* list);
void choisit_ligne(QListWidget* list, int32_t index);
