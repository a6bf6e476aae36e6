/*
 * Builds small measurement files in memory as strings, for tests that write them to disk and load
 * them with the program's readers. The functions put header fields at fixed offsets through Blob,
 * then append the records where the layout expects them. Blob fills gaps with zeros, so a field
 * that is not set reads as zero. Header lengths and some counts are passed in separately from the
 * data, which lets a test make them disagree. ByteReaderProbe goes the other way and picks values
 * out of a finished string.
 */
#pragma once
// Binary fixtures written byte by byte at the offsets of each layout.
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Writes may come in any order and may overlap, the later one winning. The setters return the blob
// itself so that calls can be chained.
struct Blob {
  std::string b;

  explicit Blob(std::size_t size = 0) : b(size, '\0') {}
  // Only ever lengthens the string, so writing near the start does not cut off what follows.
  void grow(std::size_t end) {
    if (b.size() < end) b.resize(end, '\0');
  }
  // Puts the lowest byte first whatever the byte order of the machine: 0x0102 in width 2 becomes
  // 02 01. The width must not exceed 8, as shifting a 64-bit value by 64 or more is undefined.
  Blob& bytes_le(std::size_t off, uint64_t v, int width) {
    grow(off + static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) b[off + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
  Blob& u8(std::size_t off, uint8_t v) { return bytes_le(off, v, 1); }
  Blob& i16(std::size_t off, int16_t v) { return bytes_le(off, static_cast<uint16_t>(v), 2); }
  Blob& i32(std::size_t off, int32_t v) { return bytes_le(off, static_cast<uint32_t>(v), 4); }
  // Copies the bit pattern of the float; an ordinary conversion to an integer would drop the
  // fraction.
  Blob& f32(std::size_t off, float v) { return bytes_le(off, std::bit_cast<uint32_t>(v), 4); }
  Blob& f64(std::size_t off, double v) { return bytes_le(off, std::bit_cast<uint64_t>(v), 8); }
  // Writes neither a terminator nor padding and does not limit the length. A text longer than its
  // field runs into the next one, unless a later call overwrites it.
  Blob& text(std::size_t off, std::string_view s) {
    grow(off + s.size());
    b.replace(off, s.size(), s);
    return *this;
  }
  std::size_t size() const { return b.size(); }
};

struct PeakRecord {
  double theta2;
  double intensity;
};

// DIF2 with header length h; records at 352 (h <= 96) or 256 + h.
inline std::string dif2_file(int16_t h, const std::vector<PeakRecord>& peaks, std::string_view sample = "",
                             std::string_view anode = "  ", float l1 = 0, float l2 = 0, float ratio = 0,
                             int16_t count = -1) {
  Blob f(282);
  f.text(0, "DIF2").text(8, sample).text(188, anode).f32(190, l1).f32(194, l2).f32(198, ratio);
  // A negative `count` means the true number of peaks; another value lets the header claim more or
  // fewer records than follow.
  f.i16(256, h).i16(262, count >= 0 ? count : static_cast<int16_t>(peaks.size()));
  // Both rules meet at 96, where 256 + 96 = 352; a header of 100 moves the records to 356.
  // Negative lengths take the first branch and are not converted to unsigned.
  std::size_t start = h <= 96 ? 352 : 256 + static_cast<std::size_t>(h);
  f.grow(start);
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    f.f32(start + 16 * i, static_cast<float>(peaks[i].theta2)).f32(start + 16 * i + 4, static_cast<float>(peaks[i].intensity));
    // A record takes 16 bytes but only the first 8 are set. Growing to its end gives the last
    // record its full length too.
    f.grow(start + 16 * i + 16);
  }
  return f.b;
}

// DIF1 with extra header length e; records at 1016 + e.
inline std::string dif1_file(int32_t e, const std::vector<PeakRecord>& peaks, std::string_view sample = "",
                             std::string_view anode = "", double lambda = 0, double l1 = 0, double l2 = 0,
                             double ratio = 0) {
  Blob f(1016);
  f.text(0, "DIF1").text(326, sample).text(608, anode).f64(624, l1).f64(632, l2).f64(648, ratio);
  f.i32(720, static_cast<int32_t>(peaks.size())).f64(960, lambda).i32(968, e);
  // A negative extra length is still written to the header, but the records then start at 1016.
  std::size_t start = 1016 + static_cast<std::size_t>(e > 0 ? e : 0);
  f.grow(start);
  // Each record takes 24 bytes, a double angle and then a float intensity. `grow` returns nothing,
  // so it has to end the chain.
  for (std::size_t i = 0; i < peaks.size(); ++i)
    f.f64(start + 24 * i, peaks[i].theta2).f32(start + 24 * i + 8, static_cast<float>(peaks[i].intensity)).grow(start + 24 * i + 24);
  return f.b;
}

// The angle is stored in steps of 0.005°, so 20° is 4000 and the largest 16-bit value, 32767, is
// about 163.8°.
struct DiRecord {
  int16_t position;  // 2θ / 0.005
  int16_t intensity;
};

inline std::string philips_di_file(uint8_t anode, double l1, double l2, double ratio, uint16_t date,
                                   std::string_view sample, const std::vector<DiRecord>& peaks) {
  Blob f(250);
  // The date goes through bytes_le because it is an unsigned word, for which there is no setter of
  // its own.
  f.u8(85, anode).f64(94, l1).f64(102, l2).f64(110, ratio).bytes_le(122, date, 2).text(146, sample);
  for (std::size_t i = 0; i < peaks.size(); ++i)
    f.i16(250 + 12 * i, peaks[i].position).i16(250 + 12 * i + 4, peaks[i].intensity).grow(250 + 12 * i + 12);
  return f.b;
}

// RAW2 with one range of header length h; the word at 264 is the low half of a float.
inline std::string raw2_file(int16_t h, float start, float step, const std::vector<float>& counts,
                             std::string_view sample = "", std::string_view anode = "Cu", float l1 = 1.54056f,
                             float l2 = 1.54439f, float ratio = 0.5f, int16_t word264 = 0) {
  Blob f(256);
  f.text(0, "RAW2").i16(4, 1).text(8, sample).text(188, anode).f32(190, l1).f32(194, l2).f32(198, ratio);
  // The number of counts must fit in 16 bits, at most 32767, or the header will not match the
  // data.
  f.i16(256, h).i16(258, static_cast<int16_t>(counts.size())).i16(264, word264).f32(268, step).f32(272, start);
  // Both rules meet at 60, where 256 + 60 = 316; longer headers push the data back.
  std::size_t data = h <= 60 ? 316 : 256 + static_cast<std::size_t>(h);
  f.grow(data);
  for (std::size_t i = 0; i < counts.size(); ++i) f.f32(data + 4 * i, counts[i]);
  return f.b;
}

// "RAW " (version 1), one range.
inline std::string raw_v1_file(float start, float step, int32_t mode, const std::vector<float>& counts,
                               std::string_view sample = "", float l1 = 1.54056f, float l2 = 1.54439f) {
  Blob f(156);
  f.text(0, "RAW ").i32(4, static_cast<int32_t>(counts.size())).f32(12, step).i32(16, mode).f32(24, start);
  f.f32(28, -1e6f).f32(32, -1e6f).f32(36, -1e6f);
  f.text(40, sample).f32(72, l1).f32(76, l2).i32(152, 0);
  for (std::size_t i = 0; i < counts.size(); ++i) f.f32(156 + 4 * i, counts[i]);
  return f.b;
}

// "RAW1.01", one range: count at 716 (0 = none), data at 1016 + e.
inline std::string raw1_file(int32_t count, int32_t e, double start, double step, int32_t mode,
                             const std::vector<float>& counts, std::string_view sample = "",
                             std::string_view anode = "Cu", double lambda = 1.54184, double l1 = 1.54056,
                             double l2 = 1.54439) {
  Blob f(1016);
  f.text(0, "RAW1.01").i32(8, 1).i32(12, 1).text(326, sample).text(608, anode);
  f.f64(616, lambda).f64(624, l1).f64(632, l2).f64(648, 0.5);
  // The start is stored twice, as θ and as 2θ: a scan from 20° has 10 at 720 and 20 at 728.
  // `count` is independent of the number of values written.
  f.i32(712, 304).i32(716, count).f64(720, start / 2).f64(728, start);
  f.i32(880, mode).f64(888, step).i32(968, e);
  std::size_t data = 1016 + static_cast<std::size_t>(e > 0 ? e : 0);
  f.grow(data);
  for (std::size_t i = 0; i < counts.size(); ++i) f.f32(data + 4 * i, counts[i]);
  return f.b;
}

// Philips .rd: version "V3" or "V5"; intensity words at 250 (810 for "V5").
inline std::string philips_rd_file(std::string_view version, double start, double step, double end, uint8_t half,
                                   const std::vector<int16_t>& words, uint8_t anode = 0, double l1 = 1.54056,
                                   double l2 = 1.54439, double ratio = 0.5, std::string_view sample = "") {
  Blob f(250);
  f.text(0, version).text(2, "RD").u8(85, anode).f64(94, l1).f64(102, l2).f64(110, ratio).u8(120, half);
  // The start, step and end are written as given and not checked against the number of words.
  f.text(146, sample).f64(214, step).f64(222, start).f64(230, end);
  std::size_t data = version == "V5" ? 810 : 250;
  f.grow(data);
  for (std::size_t i = 0; i < words.size(); ++i) f.i16(data + 2 * i, words[i]);
  return f.b;
}

// Reads back a little-endian float of a written file.
struct ByteReaderProbe {
  // Only refers to the string, so that string must outlive the probe; a temporary would leave it
  // dangling.
  const std::string& b;
  float f32(std::size_t off) const {
    uint32_t v = 0;
    // The step through unsigned char matters where char is signed: 0x80 would otherwise widen to
    // 0xFFFFFF80 and set all the higher bytes. `at` throws if the offset is past the end.
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(b.at(off + i))) << (8 * i);
    return std::bit_cast<float>(v);
  }
  int16_t i16(std::size_t off) const {
    return static_cast<int16_t>(static_cast<unsigned char>(b.at(off)) | (static_cast<unsigned char>(b.at(off + 1)) << 8));
  }
};
