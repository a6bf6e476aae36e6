#pragma once
// A call run when a box gets the focus by a move inside its window (mouse,
// Tab, a shortcut, code), not when its window becomes active again or a
// pop-up or menu closes.
#include <functional>

class QWidget;

void on_focus_enter(QWidget* box, std::function<void()> call);
