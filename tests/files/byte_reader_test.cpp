/*
 * Checks how ByteReader decodes little-endian numbers, bounds its reads and cleans text, then
 * feeds ByteWriter's output back through it so that both agree on the layout. Reads name an
 * absolute byte offset, so none depends on an earlier read.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/byte_reader.h"
#include "tests/files/files_support.h"

namespace {

TEST(ByteReader, ReadsLittleEndianValues) {
  // The explicit length keeps the embedded NULs, which would otherwise end the string at byte 4.
  const std::string b("\x01\x02\xFE\xFF\x00\x00\x80\x3F\x00\x00\x00\x00\x00\x00\xF0\x3F", 16);
  ByteReader r(b);
  EXPECT_EQ(r.u8(0), 1);
  EXPECT_EQ(r.u16(0), 0x0201);
  EXPECT_EQ(r.i16(2), -2);
  EXPECT_EQ(r.i32(0), static_cast<int32_t>(0xFFFE0201u));
  EXPECT_EQ(r.f32(4), 1.0f);
  EXPECT_EQ(r.f64(8), 1.0);
}

TEST(ByteReader, RefusesEveryReadOutsideTheBuffer) {
  const std::string b(10, 'x');
  ByteReader r(b);
  EXPECT_TRUE(r.has(10, 0));
  EXPECT_FALSE(r.has(11, 0));
  // Adding the two arguments would wrap to 1 here and seem to fit in ten bytes.
  EXPECT_FALSE(r.has(2, std::numeric_limits<uint64_t>::max()));
  EXPECT_FALSE(r.has(std::numeric_limits<uint64_t>::max(), 2));
  // Four bytes from offset 7 end one past the buffer, and the largest offset plus 4 wraps to 2.
  for (uint64_t off : {uint64_t{7}, uint64_t{10}, std::numeric_limits<uint64_t>::max() - 1}) {
    EXPECT_EQ(runtime_error_of([&] { r.i32(off); }), "Read beyond end of file") << off;
  }
  EXPECT_EQ(runtime_error_of([&] { r.f64(3); }), "Read beyond end of file");
  EXPECT_EQ(runtime_error_of([&] { r.bytes(5, 6); }), "Read beyond end of file");
}

TEST(ByteReader, TextFieldsStopAtNulAndAreTrimmed) {
  const std::string b("  Caf\xE9 \x00junk\x01", 14);
  ByteReader r(b);
  EXPECT_EQ(r.text(0, 14), "Caf\xC3\xA9");
  EXPECT_EQ(r.bytes(0, 3), "  C");
}

TEST(ByteWriter, WritesFieldsTheReaderReadsBack) {
  ByteWriter w;
  w.text("abc\xC3\xA9", 6);
  w.i16(-3);
  w.i32(70000);
  w.f32(2.5f);
  w.f64(-0.125);
  w.text("too long", 3);
  // The accented letter takes two bytes in UTF-8 but one in the file, so two blanks pad the field
  // to 6.
  ASSERT_EQ(w.size(), 6u + 2 + 4 + 4 + 8 + 3);
  ByteReader r(w.bytes());
  EXPECT_EQ(r.bytes(0, 6), "abc\xE9  ");
  EXPECT_EQ(r.i16(6), -3);
  EXPECT_EQ(r.i32(8), 70000);
  EXPECT_EQ(r.f32(12), 2.5f);
  EXPECT_EQ(r.f64(16), -0.125);
  EXPECT_EQ(r.bytes(24, 3), "too");
}

}  // namespace
