#pragma once
// Ports for tests: answers are queued in advance, everything shown is recorded.
// A dialog with no queued answer throws UnexpectedDialog carrying its text.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ports.h"

struct UnexpectedDialog : std::logic_error {
  using std::logic_error::logic_error;
};

class ScriptedPorts : public Ports {
 public:
  enum class Kind { Error, Warning, Information, Question };
  struct Message {
    Kind kind;
    std::string text;
  };

  // Queued answers.
  std::deque<Answer> answers;
  std::deque<std::optional<FileChoice>> open_choices;
  std::deque<std::optional<FileChoice>> save_choices;

  // What was shown.
  std::vector<Message> messages;
  std::vector<FileDialogRequest> open_requests;
  std::vector<FileDialogRequest> save_requests;
  std::vector<std::string> reports;
  std::vector<std::string> clipboard;
  int beeps = 0;
  bool busy = false;

  void show_error(const std::string& text) override;
  void show_warning(const std::string& text) override;
  void show_information(const std::string& text) override;
  Answer ask(const std::string& text) override;
  std::optional<FileChoice> open_file(const FileDialogRequest& request) override;
  std::optional<FileChoice> save_file(const FileDialogRequest& request) override;
  void beep() override { ++beeps; }
  void set_busy(bool b) override { busy = b; }
  void open_report(const std::string& absolute_path) override { reports.push_back(absolute_path); }
  void copy_text(const std::string& text) override { clipboard.push_back(text); }

  // Queue helpers.
  void answer(Answer a) { answers.push_back(a); }
  void choose_open(const std::string& path, int filter_index = 1) {
    open_choices.push_back(FileChoice{path, filter_index});
  }
  void choose_save(const std::string& path, int filter_index = 1) {
    save_choices.push_back(FileChoice{path, filter_index});
  }

  // Texts of the messages of one kind, in order.
  std::vector<std::string> texts(Kind kind) const;
  std::vector<std::string> errors() const { return texts(Kind::Error); }
  std::vector<std::string> warnings() const { return texts(Kind::Warning); }
  // Last message text of any kind, or "" when none.
  std::string last_message() const { return messages.empty() ? std::string() : messages.back().text; }
};
