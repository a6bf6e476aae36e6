/*
 * Keeps lists of text lines in two ways. LineList shows a vector of strings through a small model,
 * so its texts are converted for Qt only when a row is asked for; the free functions do the same
 * work on a QListWidget, which holds an item per line. In both, an index outside the list clears
 * the selection, and -1 stands for no line.
 */
#include "controls/text_lists.h"

#include <QAbstractListModel>
#include <QListWidget>

class LineList::Lines : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  // Changed only between the begin and end calls of reset() and add(), which keep the view in step
  // with the vector.
  std::vector<std::string> lines;

  // A flat list: rows exist only under the invalid root index, and a line has no children.
  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(lines.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= int(lines.size())) return {};
    return QString::fromStdString(lines[static_cast<std::size_t>(index.row())]);
  }
  void reset(std::vector<std::string> v) {
    // A model reset makes the view drop its current line, so the selection does not survive
    // clear() or set_lines().
    beginResetModel();
    lines = std::move(v);
    endResetModel();
  }
  void add(const std::vector<std::string>& more) {
    // An empty batch would announce a last row before the first one, which Qt does not accept.
    if (more.empty()) return;
    const int first = int(lines.size());
    // The last row is inclusive: 3 lines added to 5 become rows 5 to 7.
    beginInsertRows(QModelIndex(), first, first + int(more.size()) - 1);
    lines.insert(lines.end(), more.begin(), more.end());
    endInsertRows();
  }
};

LineList::LineList(QWidget* parent, const char* name) : QListView(parent), lines_(new Lines(this)) {
  setObjectName(name);
  setModel(lines_);
  // Lets the view measure one line for all of them, which relies on the lines having equal height.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

LineList::~LineList() = default;

const std::vector<std::string>& LineList::lines() const { return lines_->lines; }
int LineList::count() const { return int(lines_->lines.size()); }
// An index outside the list, a negative one included, throws std::out_of_range.
const std::string& LineList::line(int index) const { return lines_->lines.at(static_cast<std::size_t>(index)); }
void LineList::clear() { lines_->reset({}); }
void LineList::set_lines(std::vector<std::string> lines) { lines_->reset(std::move(lines)); }
void LineList::append(const std::vector<std::string>& more) { lines_->add(more); }

int LineList::item_index() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

void LineList::set_item_index(int index) {
  if (index < 0 || index >= count()) {
    setCurrentIndex(QModelIndex());
    clearSelection();
    return;
  }
  const QModelIndex i = lines_->index(index);
  setCurrentIndex(i);
  scrollTo(i);
}

void remplit_liste(QListWidget* list, const std::vector<std::string>& lines) {
  list->clear();
  QStringList items;
  items.reserve(static_cast<qsizetype>(lines.size()));
  for (const std::string& l : lines) items.push_back(qs(l));
  list->addItems(items);
}

void ajoute_ligne(QListWidget* list, const std::string& line) { list->addItem(qs(line)); }

std::vector<std::string> lignes_de(const QListWidget* list) {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) out.push_back(ss(list->item(i)->text()));
  return out;
}

int32_t ligne_choisie(const QListWidget* list) {
  // Goes by the selection and not by the current row, which may remain when nothing is selected.
  const QList<QListWidgetItem*> chosen = list->selectedItems();
  return chosen.isEmpty() ? -1 : list->row(chosen.front());
}

void choisit_ligne(QListWidget* list, int32_t index) {
  if (index < 0 || index >= list->count()) {
    list->setCurrentRow(-1);
    list->clearSelection();
    return;
  }
  list->setCurrentRow(index);
  list->scrollToItem(list->item(index));
}
