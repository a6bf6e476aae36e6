#pragma once
// An image control: shows its picture at its top left corner and reports the
// mouse over it in its own pixels. resized() says that the picture no longer
// has the control's size: its owner draws it again.
#include <QImage>
#include <QWidget>

class TImage : public QWidget {
  Q_OBJECT
 public:
  explicit TImage(QWidget* parent);

  QImage picture;

 signals:
  void mouse_down(Qt::MouseButton button, int x, int y);
  void mouse_move(int x, int y);
  void mouse_up(Qt::MouseButton button, int x, int y);
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};
