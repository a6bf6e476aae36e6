#pragma once
// Our text lines in Qt's lists: the conversions between our texts and Qt's, a
// list view over a vector of lines, and the line helpers of a QListWidget.
#include <QListView>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QListWidget;

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string ss(const QString& s) { return s.toStdString(); }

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

// Replaces the lines of a list.
void remplit_liste(QListWidget* list, const std::vector<std::string>& lines);
void ajoute_ligne(QListWidget* list, const std::string& line);
// The lines of a list, in order.
std::vector<std::string> lignes_de(const QListWidget* list);
// The selected line of a list, -1 when none.
int32_t ligne_choisie(const QListWidget* list);
void choisit_ligne(QListWidget* list, int32_t index);
