#pragma once
// A long run on the user-interface thread. While the guard lives, user input
// (mouse buttons, wheel, keys, shortcuts, closing) to the given windows is
// dropped, except for the controls let through (an "Abort" button) and
// anything outside those windows (message boxes, dialogs). One run at a time.
#include <QObject>
#include <vector>

class QWidget;

class RunGuard : public QObject {
 public:
  RunGuard(std::vector<QWidget*> windows, std::vector<QWidget*> allowed);
  ~RunGuard() override;
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

  // Whether a guarded run is going on.
  static bool running();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool blocked(const QWidget* target) const;

  std::vector<QWidget*> windows_;
  std::vector<QWidget*> allowed_;
};
