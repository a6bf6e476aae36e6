/*
 * Moves text between disk and memory. A reader loads and splits the whole file when it is built,
 * then walks one line and column cursor over the stored lines. Line reads and number reads share
 * that cursor, so they can be mixed, and a number read leaves it just past its token. The writer
 * keeps its file open and converts each text as it comes; it has to be closed explicitly for late
 * write errors to surface as exceptions.
 */
#include "core/text_file.h"

#include <cerrno>
#include <fstream>

#include "core/errors.h"
#include "core/text.h"

std::vector<std::string> split_text_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string cur;
  bool pending = false;  // a line has started
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    char c = bytes[i];
    if (c == 26) break;
    if (c == '\r') {
      lines.push_back(cp1252_to_utf8(cur));
      cur.clear();
      pending = false;
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      lines.push_back(cp1252_to_utf8(cur));
      cur.clear();
      pending = false;
    } else {
      cur.push_back(c);
      pending = true;
    }
  }
  // Only an unfinished last line is added here: "a\r\nb" gives two lines, while "a\r\n" gives one
  // and no empty line after it.
  if (pending) lines.push_back(cp1252_to_utf8(cur));
  return lines;
}

std::string read_file_bytes(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw_io_error(errno);
  std::string out;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  // A zero from fread means end or failure alike, so the error flag has to be read before fclose
  // ends the stream.
  bool bad = std::ferror(f) != 0;
  std::fclose(f);
  if (bad) throw_io_error(EIO);
  return out;
}

void write_file_bytes(const std::string& path, const std::string& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw_io_error(errno);
  bool bad = !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size();
  int err = errno;
  if (std::fclose(f) != 0) bad = true;
  if (bad) throw_io_error(err ? err : EIO);
}

TextReader::TextReader(const std::string& path) : lines_(split_text_lines(read_file_bytes(path))) {}

TextReader TextReader::from_bytes(const std::string& bytes) {
  TextReader r;
  r.lines_ = split_text_lines(bytes);
  return r;
}

std::string TextReader::read_line() {
  if (line_ >= lines_.size()) {
    at_end_ = true;
    return std::string();
  }
  // After read_int on "12 abc" this returns " abc"; a line whose tokens are used up gives "" and
  // still counts as one read.
  std::string out = col_ < lines_[line_].size() ? lines_[line_].substr(col_) : std::string();
  ++line_;
  col_ = 0;
  return out;
}

void TextReader::next_line() {
  if (line_ < lines_.size()) {
    ++line_;
    col_ = 0;
  }
}

std::string TextReader::next_token() {
  while (line_ < lines_.size()) {
    const std::string& l = lines_[line_];
    while (col_ < l.size() && static_cast<unsigned char>(l[col_]) <= 32) ++col_;
    if (col_ < l.size()) break;
    ++line_;
    col_ = 0;
  }
  if (line_ >= lines_.size()) {
    at_end_ = true;
    return std::string();
  }
  const std::string& l = lines_[line_];
  std::size_t start = col_;
  while (col_ < l.size() && static_cast<unsigned char>(l[col_]) > 32) ++col_;
  return l.substr(start, col_ - start);
}

double TextReader::read_real() {
  std::string tok = next_token();
  // next_token returns at least one character unless the text has run out, so an empty token can
  // only mean the end.
  if (tok.empty()) return 0.0;
  double v;
  if (val_real(tok, v) != 0) throw_invalid_numeric_input();
  return v;
}

int TextReader::read_int() {
  std::string tok = next_token();
  if (tok.empty()) return 0;
  int32_t v;
  if (val_int(tok, v) != 0) throw_invalid_numeric_input();
  return v;
}

TextWriter::TextWriter(const std::string& path) : path_(path) {
  f_ = std::fopen(path.c_str(), "wb");
  if (!f_) throw_io_error(errno);
}

TextWriter::~TextWriter() {
  if (f_) std::fclose(f_);
}

void TextWriter::write(const std::string& text) {
  if (!f_) throw_io_error(EBADF);
  std::string bytes = utf8_to_cp1252(text);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size()) throw_io_error(errno);
}

void TextWriter::write_line(const std::string& text) {
  write(text);
  write("\r\n");
}

void TextWriter::close() {
  if (!f_) return;
  std::FILE* f = f_;
  // Cleared before anything can throw, so the destructor does not close the file a second time and
  // a repeated close does nothing.
  f_ = nullptr;
  bool bad = std::fflush(f) != 0 || std::ferror(f) != 0;
  int err = errno;
  if (std::fclose(f) != 0) bad = true;
  if (bad) throw_io_error(err ? err : EIO);
}
