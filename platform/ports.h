#pragma once
// The program's doors to the outside world: message boxes, file dialogs, the
// busy cursor, the text viewer, the clipboard. Core code talks to these only,
// so it runs under tests without a display.
#include <optional>
#include <string>

enum class Answer { Yes, No, Cancel };

// An open or save dialog. The filter is in "description|pattern|description|pattern"
// form; filter_index is 1-based.
struct FileDialogRequest {
  std::string title;
  std::string filter;
  int filter_index = 1;
  std::string initial_dir;
  std::string default_name;
  std::string default_extension;  // without the dot
};

struct FileChoice {
  std::string path;      // absolute
  int filter_index = 1;  // 1-based filter the user chose
};

class Ports {
 public:
  virtual ~Ports() = default;

  virtual void show_error(const std::string& text) = 0;        // error symbol, OK
  virtual void show_warning(const std::string& text) = 0;      // warning symbol, OK
  virtual void show_information(const std::string& text) = 0;  // no symbol, OK
  virtual Answer ask(const std::string& text) = 0;             // Yes / No / Cancel

  virtual std::optional<FileChoice> open_file(const FileDialogRequest& request) = 0;
  virtual std::optional<FileChoice> save_file(const FileDialogRequest& request) = 0;

  virtual void beep() = 0;
  virtual void set_busy(bool busy) = 0;  // one state, not a stack
  virtual void open_report(const std::string& absolute_path) = 0;
  virtual void copy_text(const std::string& text) = 0;

  // Polling point of long runs: let pending window events through.
  virtual void process_events() {}

  // Only Yes goes ahead.
  bool confirm(const std::string& text) { return ask(text) == Answer::Yes; }
};
