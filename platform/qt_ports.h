#pragma once
// The real ports: Qt message boxes, file dialogs, cursor, printer, clipboard and
// the desktop opener for reports.
#include <QWidget>

#include "platform/window_ports.h"

// "description|pattern|description|pattern" -> Qt's "description (pattern);;..." filters.
QStringList qt_filters(const std::string& filter);

class QtPorts : public WindowPorts {
 public:
  void show_error(const std::string& text) override;
  void show_warning(const std::string& text) override;
  void show_information(const std::string& text) override;
  Answer ask(const std::string& text) override;
  std::optional<FileChoice> open_file(const FileDialogRequest& request) override;
  std::optional<FileChoice> save_file(const FileDialogRequest& request) override;
  void beep() override;
  void set_busy(bool busy) override;
  void open_report(const std::string& absolute_path) override;
  void copy_text(const std::string& text) override;
  void process_events() override;
  void print_image(const QImage& image) override;
  void copy_image(const QImage& image) override;

 private:
  bool busy_ = false;
};
