#pragma once
// A check list: a list of items, each with a check box, and a selected item
// (-1 none). Checking or selecting from code fires no user event;
// click_check() comes from the user only, with the item whose box changed.
#include <QListWidget>
#include <QStringList>

class TCheckListBox : public QListWidget {
  Q_OBJECT
 public:
  TCheckListBox(QWidget* parent, const QStringList& items);

  bool checked(int index) const;
  void set_checked(int index, bool on);
  int item_index() const { return currentRow(); }
  void set_item_index(int index);

 signals:
  void click_check(int index);
  // The keyboard focus left the list.
  void exited();

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool from_code_ = false;
};
