#include "foundation/byte_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "foundation/file_stream.h"
#include "foundation/stream.h"
#include "foundation/test_bytes.h"
#include "foundation/utf.h"

namespace nelto {
namespace {

using nelto::testing::Bytes;

TEST(BigEndianReaderTest, ReadsSwappedValuesAndFailsAtTheEnd) {
  MemoryStream stream(Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 'E', 'x', 'i', 'f', 0x01, 0x02}));
  ByteReader reader(stream);
  BigEndianReader big(reader);
  EXPECT_EQ(big.ReadUInt16(), 0x1234);
  EXPECT_EQ(big.ReadUInt24(), 0x5678 << 8 | 0x9A);
  EXPECT_EQ(big.ReadByte(), 0xBC);
  EXPECT_EQ(big.ReadTag(4), u"Exif");
  EXPECT_THROW(big.ReadUInt24(), IndexOutOfRangeException);
  stream.SetPosition(10);
  EXPECT_THROW(big.ReadUInt32(), EndOfStreamException);
  stream.SetPosition(10);
  EXPECT_THROW(big.ReadTag(3), EndOfStreamException);
}

TEST(ByteReaderTest, PositionsPastTheEndAndCountsBeyondTheData) {
  MemoryStream stream(Bytes({1, 2, 3, 4}));
  ByteReader reader(stream);
  reader.SetPosition(int64_t{1} << 40);  // an offset from a file: nothing there to read
  EXPECT_EQ(reader.Position(), 4);
  EXPECT_THROW(reader.ReadByte(), EndOfStreamException);
  EXPECT_THROW(reader.SetPosition(-1), IOException);
  reader.SetPosition(0);
  EXPECT_THROW(reader.ReadBytes(5), EndOfStreamException);
  reader.SetPosition(1);
  EXPECT_THROW(reader.Skip(INT64_MAX), EndOfStreamException);
  reader.SetPosition(0);
  EXPECT_EQ(reader.ReadBytes(4), Bytes({1, 2, 3, 4}));
}

// Streams other than memory streams are read into memory once; positions and
// failures are the same as over a memory stream.
TEST(ByteReaderTest, ReadsAFileStreamAsAMemoryStream) {
  const std::string path = ::testing::TempDir() + "nelto_byte_reader_" + std::to_string(::getpid());
  auto file = FileStream::Open(FromUtf8(path));
  file->Write(Bytes({0x34, 0x12, 0x78, 0x56, 0xEE}));
  file->SetPosition(1);
  ByteReader reader(*file);
  EXPECT_EQ(reader.Length(), 5);
  EXPECT_EQ(reader.Position(), 1);
  EXPECT_EQ(reader.ReadByte(), 0x12);
  EXPECT_EQ(reader.ReadUInt16(), 0x5678);
  EXPECT_EQ(file->Position(), 4);  // the position lives in the stream
  file->SetPosition(0);
  BigEndianReader big(reader);
  EXPECT_EQ(big.ReadUInt16(), 0x3412);
  EXPECT_THROW(reader.ReadUInt32(), EndOfStreamException);
  reader.RequireElements(1, 3);
  EXPECT_THROW(reader.RequireElements(2, 2), EndOfStreamException);
  file->Close();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace nelto
