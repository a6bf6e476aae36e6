/*
 * Stands in for the user: each call is first recorded, and a question or file dialog then takes
 * the oldest queued answer. Recording comes before the queue is checked, so a test can still see
 * the dialog that made it throw. Questions, open dialogs and save dialogs have separate queues, so
 * their answers can be queued independently.
 */
#include "platform/scripted_ports.h"

void ScriptedPorts::show_error(const std::string& text) { messages.push_back({Kind::Error, text}); }
void ScriptedPorts::show_warning(const std::string& text) { messages.push_back({Kind::Warning, text}); }
void ScriptedPorts::show_information(const std::string& text) {
  messages.push_back({Kind::Information, text});
}

Answer ScriptedPorts::ask(const std::string& text) {
  messages.push_back({Kind::Question, text});
  if (answers.empty()) throw UnexpectedDialog("unexpected question: " + text);
  Answer a = answers.front();
  answers.pop_front();
  return a;
}

std::optional<FileChoice> ScriptedPorts::open_file(const FileDialogRequest& request) {
  open_requests.push_back(request);
  // A queued nullopt plays a cancelled dialog; an empty queue means the test expected no dialog at
  // all.
  if (open_choices.empty()) throw UnexpectedDialog("unexpected open dialog: " + request.title + " " + request.filter);
  auto c = open_choices.front();
  open_choices.pop_front();
  return c;
}

std::optional<FileChoice> ScriptedPorts::save_file(const FileDialogRequest& request) {
  save_requests.push_back(request);
  if (save_choices.empty()) throw UnexpectedDialog("unexpected save dialog: " + request.title + " " + request.filter);
  auto c = save_choices.front();
  save_choices.pop_front();
  return c;
}

std::vector<std::string> ScriptedPorts::texts(Kind kind) const {
  std::vector<std::string> out;
  for (const auto& m : messages)
    if (m.kind == kind) out.push_back(m.text);
  return out;
}
