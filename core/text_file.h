#pragma once
// Text files at the file boundary. Reading: lines end at CR LF, LF or CR alike,
// the character 26 ends the text, bytes are Windows-1252 and come out as UTF-8.
// Writing: UTF-8 in, Windows-1252 out, every line ended by CR LF.
#include <cstdio>
#include <string>
#include <vector>

// Splits file bytes into UTF-8 lines by the rules above.
std::vector<std::string> split_text_lines(const std::string& bytes);
// Whole file as bytes; throws the standard file errors.
std::string read_file_bytes(const std::string& path);
// Creates (or replaces) a file with the given bytes; throws the standard file errors.
void write_file_bytes(const std::string& path, const std::string& bytes);

class TextReader {
 public:
  // Throws "File not found" (or the matching standard text) when it cannot be opened.
  explicit TextReader(const std::string& path);
  static TextReader from_bytes(const std::string& bytes);

  bool eof() const { return line_ >= lines_.size(); }
  // Reads the rest of the current line and moves to the next; "" at the end.
  std::string read_line();
  // Reads one blank-separated number, crossing line ends (free format).
  // Throws "Invalid numeric input" on a bad token; at the end of the text gives 0 and sets at_end().
  double read_real();
  int read_int();
  bool at_end() const { return at_end_; }
  // Moves past the end of the current line (Readln).
  void next_line();
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  TextReader() = default;
  std::string next_token();
  std::vector<std::string> lines_;
  std::size_t line_ = 0;
  std::size_t col_ = 0;
  bool at_end_ = false;
};

class TextWriter {
 public:
  // Creates or empties the file; throws the standard file errors.
  explicit TextWriter(const std::string& path);
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  void write(const std::string& text);       // no line end
  void write_line(const std::string& text = std::string());  // followed by CR LF
  void close();  // flushes; throws on a write failure (disk full)

 private:
  std::FILE* f_ = nullptr;
  std::string path_;
};
