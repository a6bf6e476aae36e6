#pragma once
// A radio group with an item index (-1 = nothing selected). Setting the index
// from code fires no user event; clicked() comes from the user only.
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  TRadioGroup(QWidget* parent, const QString& caption, const QStringList& items, int columns = 1);

  int item_index() const;
  void set_item_index(int index);
  QRadioButton* item(int index) const;
  int item_count() const;

 signals:
  void clicked();

 private:
  QButtonGroup group_;
};
