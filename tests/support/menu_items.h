#pragma once
// A menu item of a window's menu bar, found by the captions on its path.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <vector>

inline QAction* menu_item(QMenuBar* bar, const std::vector<QString>& path) {
  QList<QAction*> actions = bar->actions();
  QAction* found = nullptr;
  for (const QString& caption : path) {
    found = nullptr;
    for (QAction* a : actions)
      if (a->text() == caption) found = a;
    if (!found) return nullptr;
    if (found->menu()) actions = found->menu()->actions();
  }
  return found;
}
