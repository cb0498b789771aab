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

TEST(ByteReaderTest, ReadsEitherOrderAndFailsAtTheEnd) {
  MemoryStream stream(Bytes({0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 'E', 'x', 'i', 'f', 0x01, 0x02}));
  ByteReader reader(stream, ByteOrder::kBigEndian);
  EXPECT_EQ(reader.U16(), 0x1234);
  EXPECT_EQ(reader.U24(), 0x56789Au);
  EXPECT_EQ(reader.U8(), 0xBC);
  const auto tag = reader.Bytes(4);
  EXPECT_EQ(std::string(tag.begin(), tag.end()), "Exif");
  // TIFF data switches the order after its first two bytes.
  reader.SetOrder(ByteOrder::kLittleEndian);
  EXPECT_EQ(reader.I16(), 0x0201);
  stream.SetPosition(10);
  EXPECT_THROW(reader.U32(), EndOfStreamException);
  EXPECT_EQ(stream.Position(), 10);  // a failed read leaves the position
  EXPECT_THROW(reader.Bytes(3), EndOfStreamException);
}

TEST(ByteReaderTest, PositionsPastTheEndAndCountsBeyondTheData) {
  MemoryStream stream(Bytes({1, 2, 3, 4}));
  ByteReader reader(stream);
  reader.Seek(int64_t{1} << 40);  // an offset from a file: nothing there to read
  EXPECT_EQ(reader.Position(), 4);
  EXPECT_THROW(reader.U8(), EndOfStreamException);
  EXPECT_THROW(reader.Seek(-1), IOException);
  reader.Seek(0);
  EXPECT_THROW(reader.Bytes(5), EndOfStreamException);
  reader.Seek(1);
  EXPECT_THROW(reader.Skip(INT64_MAX), EndOfStreamException);
  reader.Seek(0);
  const auto all = reader.Bytes(4);
  EXPECT_EQ(std::vector<uint8_t>(all.begin(), all.end()), Bytes({1, 2, 3, 4}));
}

// Streams other than memory streams are read into memory once; positions and
// failures are the same as over a memory stream.
TEST(ByteReaderTest, ReadsAFileStreamAsAMemoryStream) {
  const std::string path = ::testing::TempDir() + "nelto_byte_reader_" + std::to_string(::getpid());
  auto file = FileStream::Open(FromUtf8(path));
  file->Write(Bytes({0x34, 0x12, 0x78, 0x56, 0xEE}));
  file->SetPosition(1);
  ByteReader reader(*file);
  EXPECT_EQ(reader.Size(), 5);
  EXPECT_EQ(reader.Position(), 1);
  EXPECT_EQ(reader.U8(), 0x12);
  EXPECT_EQ(reader.U16(), 0x5678);
  EXPECT_EQ(file->Position(), 4);  // the position lives in the stream
  file->SetPosition(0);
  reader.SetOrder(ByteOrder::kBigEndian);
  EXPECT_EQ(reader.U16(), 0x3412);
  EXPECT_THROW(reader.U32(), EndOfStreamException);
  reader.RequireElements(1, 3);
  EXPECT_THROW(reader.RequireElements(2, 2), EndOfStreamException);
  file->Close();
  std::remove(path.c_str());
}

}  // namespace
}  // namespace nelto
