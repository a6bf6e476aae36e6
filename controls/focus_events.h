#pragma once
// Entering and leaving a box: a focus move the user made inside the window
// (a click, Tab, Backtab or a shortcut). A window switch, a pop-up, a message
// box coming back or a focus set from code is neither.
#include <functional>

class QWidget;

void on_user_focus_in(QWidget* box, std::function<void()> handler);
void on_user_focus_out(QWidget* box, std::function<void()> handler);
