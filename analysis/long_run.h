#pragma once
// A long command on the user-interface thread. While it lasts: the busy
// cursor, and no input reaches our windows except the one control that may
// stop it (message boxes and dialogs are not our windows and get theirs).
// Its polling points let pending events through, no oftener than the ports
// allow (a few tens of milliseconds).
#include <QObject>
#include <vector>

class QWidget;
class WindowPorts;
struct Windows;

class LongRun : public QObject {
 public:
  // `running` is the window's own mark: true while the run lasts, so that a
  // second start can be refused.
  LongRun(WindowPorts& io, const Windows& windows, QWidget* allowed, bool& running);
  ~LongRun() override;
  LongRun(const LongRun&) = delete;
  LongRun& operator=(const LongRun&) = delete;

  // A polling point.
  void poll();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowPorts& io_;
  std::vector<QWidget*> windows_;
  QWidget* allowed_;
  bool& running_;
};
