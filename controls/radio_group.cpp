/*
 * Lays out radio buttons whose ids in the button group are their item indexes, so reading, setting
 * and finding an item all go through the group.
 */
#include "controls/radio_group.h"

#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns)
    : QGroupBox(caption, parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  if (columns < 1) columns = 1;
  // Rounded up, and filled column by column: 5 items in 2 columns give 3 rows, items 0 to 2 in the
  // first column.
  int rows = (int(items.size()) + columns - 1) / columns;
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], this);
    b->setFocusPolicy(Qt::NoFocus);
    group_.addButton(b, i);
    layout->addWidget(b, i % rows, i / rows);
  }
  connect(&group_, &QButtonGroup::buttonClicked, this, [this](QAbstractButton*) { emit clicked(); });
}

int TRadioGroup::item_index() const { return group_.checkedId(); }

void TRadioGroup::set_item_index(int index) {
  if (index >= 0 && index < item_count()) {
    group_.button(index)->setChecked(true);
    return;
  }
  // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
  // clearing.
  group_.setExclusive(false);
  for (QAbstractButton* b : group_.buttons()) b->setChecked(false);
  group_.setExclusive(true);
}

QRadioButton* TRadioGroup::item(int index) const { return static_cast<QRadioButton*>(group_.button(index)); }

int TRadioGroup::item_count() const { return int(group_.buttons().size()); }
