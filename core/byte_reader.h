#pragma once
// Binary files: a bounds-checked little-endian reader over a byte buffer and
// its writing counterpart. Offsets are 64-bit; every read outside the buffer
// raises "Read beyond end of file". Values are assembled byte by byte.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/text.h"

class ByteReader {
 public:
  explicit ByteReader(std::string_view bytes) : b_(bytes) {}

  uint64_t size() const { return b_.size(); }
  // Whether [offset, offset + width) lies inside the buffer.
  bool has(uint64_t offset, uint64_t width) const {
    return offset <= b_.size() && width <= b_.size() - offset;
  }
  void require(uint64_t offset, uint64_t width) const {
    if (!has(offset, width)) throw_read_beyond_end();
  }

  uint8_t u8(uint64_t off) const { return static_cast<uint8_t>(raw(off, 1)); }
  uint16_t u16(uint64_t off) const { return static_cast<uint16_t>(raw(off, 2)); }
  int16_t i16(uint64_t off) const { return static_cast<int16_t>(u16(off)); }
  uint32_t u32(uint64_t off) const { return static_cast<uint32_t>(raw(off, 4)); }
  int32_t i32(uint64_t off) const { return static_cast<int32_t>(u32(off)); }
  float f32(uint64_t off) const { return std::bit_cast<float>(u32(off)); }
  double f64(uint64_t off) const { return std::bit_cast<double>(raw(off, 8)); }

  // The bytes as stored.
  std::string bytes(uint64_t off, uint64_t width) const {
    require(off, width);
    return std::string(b_.substr(static_cast<std::size_t>(off), static_cast<std::size_t>(width)));
  }
  // A text field: cut at its first NUL, trimmed, Windows-1252 made UTF-8.
  std::string text(uint64_t off, uint64_t width) const {
    std::string s = bytes(off, width);
    std::size_t nul = s.find('\0');
    if (nul != std::string::npos) s.resize(nul);
    return cp1252_to_utf8(trim(s));
  }

 private:
  uint64_t raw(uint64_t off, unsigned width) const {
    require(off, width);
    uint64_t v = 0;
    for (unsigned i = 0; i < width; ++i)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(b_[static_cast<std::size_t>(off + i)])) << (8 * i);
    return v;
  }
  std::string_view b_;
};

// Appends little-endian values to a byte buffer.
class ByteWriter {
 public:
  void u8(uint8_t v) { put(v, 1); }
  void i16(int16_t v) { put(static_cast<uint16_t>(v), 2); }
  void i32(int32_t v) { put(static_cast<uint32_t>(v), 4); }
  void f32(float v) { put(std::bit_cast<uint32_t>(v), 4); }
  void f64(double v) { put(std::bit_cast<uint64_t>(v), 8); }
  void fill(std::size_t n, char c) { out_.append(n, c); }
  void blanks(std::size_t n) { fill(n, ' '); }
  void zeros(std::size_t n) { fill(n, '\0'); }
  // A text field of exactly width bytes: the text left-aligned (in Windows-1252),
  // cut to the width, filled with blanks.
  void text(const std::string& utf8, std::size_t width) {
    std::string s = utf8_to_cp1252(utf8);
    if (s.size() > width) s.resize(width);
    s.append(width - s.size(), ' ');
    out_ += s;
  }
  std::size_t size() const { return out_.size(); }
  const std::string& bytes() const { return out_; }

 private:
  void put(uint64_t v, unsigned width) {
    for (unsigned i = 0; i < width; ++i) out_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string out_;
};
