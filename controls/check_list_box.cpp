/*
 * Builds a list of checkable items and reports check changes by row. Changes made through
 * set_checked raise from_code_ around the call, and the itemChanged handler stays silent while it
 * is set.
 */
#include "controls/check_list_box.h"

TCheckListBox::TCheckListBox(QWidget* parent, const QStringList& items) : QListWidget(parent) {
  for (const QString& text : items) {
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // Connected after the items are filled in, so building the list emits nothing.
  connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    if (!from_code_) emit click_check(row(item));
  });
}

bool TCheckListBox::checked(int index) const {
  const QListWidgetItem* i = item(index);
  // An index outside the list gives a null item and reads as unchecked.
  return i && i->checkState() == Qt::Checked;
}

void TCheckListBox::set_checked(int index, bool on) {
  QListWidgetItem* i = item(index);
  if (!i) return;
  from_code_ = true;
  i->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  from_code_ = false;
}

void TCheckListBox::set_item_index(int index) {
  from_code_ = true;
  if (index < 0 || index >= count()) {
    setCurrentRow(-1);
    clearSelection();
  } else {
    setCurrentRow(index);
  }
  from_code_ = false;
}

void TCheckListBox::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  emit exited();
}
