#pragma once
// An up-down control: two arrow buttons that step a position between limits.
// Horizontal: the right arrow adds the increment; vertical: the upper arrow
// does. clicked() comes from the user only, also when a limit kept the
// position; setting the position from code fires nothing.
#include <QWidget>

class QToolButton;

class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(QWidget* parent, Qt::Orientation orientation, int min, int max, int increment, int position);

  int position() const { return position_; }
  void set_position(int position);
  int min() const { return min_; }
  int max() const { return max_; }
  // The arrow that adds the increment, and the other one.
  QToolButton* up_button() const { return up_; }
  QToolButton* down_button() const { return down_; }

 signals:
  void clicked(int position);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void step(int sign);

  Qt::Orientation orientation_;
  int min_, max_, increment_, position_;
  QToolButton* up_;
  QToolButton* down_;
};
