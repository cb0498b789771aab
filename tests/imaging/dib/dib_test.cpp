#include <gtest/gtest.h>

#include "imaging/dib/bitmap_headers.h"
#include "imaging/format/image_format_sniffer.h"
#include "gfx/codec/image_decoders.h"
#include "foundation/bounded_reader.h"
#include "imaging/imaging_support.h"

namespace nelto::imaging {
namespace {

using namespace nelto::imaging::test;

uint32_t Le32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t{d[at]} | (uint32_t{d[at + 1]} << 8) | (uint32_t{d[at + 2]} << 16) | (uint32_t{d[at + 3]} << 24);
}

std::vector<uint8_t> PackedDibToBmp(const std::vector<uint8_t>& packed) {
  MemoryStream stream(packed);
  ByteReader reader(stream);
  return ImageFormatSniffer::ReadPackedDib(reader, static_cast<int64_t>(packed.size()));
}

// The picture every generated BMP holds: palette index (x / 2 + y) % 6.
TEST(DibTest, GeneratedBmpsDecodeToTheirPicture) {
  const uint32_t palette[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFFFFFFFF};
  for (const char* name : {"rle8.bmp", "rle4.bmp", "core8.bmp", "core4.bmp", "core24.bmp"}) {
    const auto bitmap = gfx::DecodeBmp(ReadFileBytes(kGeneratedBmps + name));
    ASSERT_EQ(bitmap->Width(), 8) << name;
    ASSERT_EQ(bitmap->Height(), 5) << name;
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 8; ++x) EXPECT_EQ(bitmap->Row(y)[x], palette[(x / 2 + y) % 6]) << name << " " << x << "," << y;
  }
}

TEST(DibTest, PackedDibsOfRealAndGeneratedBmpsRoundTrip) {
  const std::string files[] = {
      kXImageTestdata + "video-001.bmp",            // 24-bit, 40-byte header
      kXImageTestdata + "colormap.bmp",             // 8-bit, V5 header
      kXImageTestdata + "yellow_rose-small.bmp",    // 32-bit top-down
      kXImageTestdata + "yellow_rose-small-v5.bmp", // 32-bit bit fields, masks inside a V5 header
      kGeneratedBmps + "rle8.bmp",
      kGeneratedBmps + "rle4.bmp",
      kGeneratedBmps + "core8.bmp",                 // 3-byte colour entries
      kGeneratedBmps + "core4.bmp",
      kGeneratedBmps + "core24.bmp",
  };
  for (const auto& path : files) {
    const auto original = ReadFileBytes(path);
    ASSERT_GT(original.size(), 14u) << path;
    const std::vector<uint8_t> packed(original.begin() + 14, original.end());
    const auto rebuilt = PackedDibToBmp(packed);
    EXPECT_EQ(ImageFormatSniffer::DetectBytes(rebuilt), ImageFileFormat::Bmp) << path;
    const auto expected = gfx::DecodeBmp(original);
    const auto actual = gfx::DecodeBmp(rebuilt);
    EXPECT_EQ(MaxChannelDifference(*expected, *actual), 0) << path;
  }
}

std::vector<uint8_t> InfoHeader(int32_t width, int32_t height, uint16_t bitCount, uint32_t compression,
                                uint32_t coloursUsed = 0, uint32_t size = 40) {
  std::vector<uint8_t> h;
  PutU32(h, 0, size);
  PutU32(h, 4, static_cast<uint32_t>(width));
  PutU32(h, 8, static_cast<uint32_t>(height));
  PutU16(h, 12, 1);
  PutU16(h, 14, bitCount);
  PutU32(h, 16, compression);
  PutU32(h, 32, coloursUsed);
  h.resize(size, 0);
  return h;
}

TEST(DibTest, PackedDibLayout) {
  auto dib = InfoHeader(16, 16, 8, 0);
  dib.resize(40 + 1024 + 256, 0x11);
  const auto bmp = PackedDibToBmp(dib);
  EXPECT_EQ(bmp.size(), 14u + 40 + 1024 + 256);
  EXPECT_EQ(Le32(bmp, 2), bmp.size());
  EXPECT_EQ(Le32(bmp, 10), 1078u);
  EXPECT_EQ(Le32(bmp, 14), 40u);

  // Header and table only: the table is not read and its bytes become the bits.
  dib.resize(1064);
  const auto noTable = PackedDibToBmp(dib);
  EXPECT_EQ(noTable.size(), 14u + 1064);
  EXPECT_EQ(Le32(noTable, 10), 54u);

  // Bit fields after a 40-byte header: the three masks are the colour table.
  auto fields = InfoHeader(2, 2, 32, 3);
  for (const uint32_t mask : {0xFF0000u, 0xFF00u, 0xFFu}) PutU32(fields, fields.size(), mask);
  fields.resize(fields.size() + 16, 0x22);
  const auto fieldsBmp = PackedDibToBmp(fields);
  EXPECT_EQ(Le32(fieldsBmp, 10), 14u + 40 + 12);
  EXPECT_EQ(Le32(fieldsBmp, 54), 0xFF0000u);

  // Too small a total for its own header: refused before any allocation.
  MemoryStream stream(InfoHeader(2, 2, 24, 0));
  ByteReader reader(stream);
  EXPECT_THROW(ImageFormatSniffer::ReadPackedDib(reader, 20), ArgumentException);
}

TEST(DibTest, HeaderReader) {
  // Core header: unsigned 16-bit fields.
  std::vector<uint8_t> core;
  PutU32(core, 0, 12);
  PutU16(core, 4, 0xFFFF);
  PutU16(core, 6, 3);
  PutU16(core, 8, 1);
  PutU16(core, 10, 24);
  core.resize(20, 0);
  MemoryStream coreStream(core);
  ByteReader coreReader(coreStream);
  const BitmapInfoHeader h = DibHeader::Read(coreReader);
  EXPECT_EQ(h.width, 65535);
  EXPECT_EQ(h.bitCount, 24);
  EXPECT_EQ(coreReader.Position(), 12);

  // A V5 header leaves the reader at its end; of a non-bit-field header only
  // the 40-byte fields are written back.
  auto v5 = InfoHeader(4, 4, 8, 0, 2, 124);
  PutU32(v5, 24, 3000);
  v5.resize(124 + 8 + 16, 0);
  MemoryStream v5Stream(v5);
  ByteReader v5Reader(v5Stream);
  const BitmapInfoHeader read = DibHeader::Read(v5Reader);
  EXPECT_EQ(v5Reader.Position(), 124);
  EXPECT_EQ(read.xPelsPerMeter, 3000);
  EXPECT_EQ(read.ColorTableSize(), 8);
  const auto bmp = PackedDibToBmp(v5);
  EXPECT_EQ(Le32(bmp, 14), 40u);
  EXPECT_EQ(Le32(bmp, 10), 14u + 40 + 8);

  // An OS/2 2.x header of 20 bytes ends after the compression: the fields it
  // does not hold read as zero, not as the colour table that follows it.
  std::vector<uint8_t> os2(20 + 16, 0xEE);
  PutU32(os2, 0, 20);
  PutU32(os2, 4, 3);
  PutU32(os2, 8, 2);
  PutU16(os2, 12, 1);
  PutU16(os2, 14, 8);
  PutU32(os2, 16, 0);
  MemoryStream os2Stream(os2);
  ByteReader os2Reader(os2Stream);
  const BitmapInfoHeader short20 = DibHeader::Read(os2Reader);
  EXPECT_EQ(os2Reader.Position(), 20);
  EXPECT_EQ(short20.width, 3);
  EXPECT_EQ(short20.bitCount, 8);
  EXPECT_EQ(short20.colorsUsed, 0u);
  EXPECT_EQ(short20.xPelsPerMeter, 0);
  EXPECT_EQ(short20.ColorTableSize(), 1024);

  // Sizes that cannot hold a header, or that end past the data.
  for (const uint32_t size : {0u, 8u, 13u, 15u, 4000u}) {
    auto bad = InfoHeader(4, 4, 8, 0);
    PutU32(bad, 0, size);
    MemoryStream s(bad);
    ByteReader r(s);
    EXPECT_THROW(DibHeader::Read(r), Exception) << size;
  }
}

TEST(DibTest, HeaderWritersAndConversions) {
  BitmapInfoHeader h;
  h.width = 7;
  h.height = -9;
  h.planes = 1;
  h.bitCount = 24;
  h.xPelsPerMeter = 2835;
  const BitmapV4Header v4 = ImageFormatSniffer::ToBitfieldsHeader(h);
  EXPECT_EQ(v4.bitCount, 32);
  EXPECT_EQ(v4.compression, 3u);
  EXPECT_EQ(v4.alphaMask, 0xFF000000u);
  EXPECT_EQ(v4.colorSpaceType, 0x57696E20u);
  EXPECT_EQ(v4.HeaderSize(), 108);
  std::vector<uint8_t> out(108);
  ByteWriter writer(out);
  v4.Write(writer);
  EXPECT_EQ(Le32(out, 0), 108u);
  EXPECT_EQ(Le32(out, 8), static_cast<uint32_t>(-9));
  EXPECT_EQ(Le32(out, 24), 2835u);
  EXPECT_EQ(Le32(out, 40), 0x00FF0000u);
  EXPECT_EQ(Le32(out, 52), 0xFF000000u);
  EXPECT_EQ(Le32(out, 56), 0x57696E20u);
  std::vector<uint8_t> small(100);
  ByteWriter smallWriter(small);
  EXPECT_THROW(v4.Write(smallWriter), ArgumentException);

  const uint32_t colours[] = {0x80FF8040u, 0xFF000000u};
  EXPECT_EQ(ImageFormatSniffer::ColorsToPalette(colours), Bytes({0x40, 0x80, 0xFF, 0, 0, 0, 0, 0}));
  const std::vector<DrColor> drColours = {DrColor::FromArgb(static_cast<int32_t>(0x80FF8040u))};
  EXPECT_EQ(ImageFormatSniffer::ColorsToPalette(drColours), Bytes({0x40, 0x80, 0xFF, 0}));
}

TEST(DibTest, BitsAtAnOffsetAndShortBits) {
  // Header, 2-entry table, 4 bytes of gap, then the bits.
  auto dib = InfoHeader(2, 1, 8, 0, 2);
  Append(dib, Bytes({1, 2, 3, 0, 4, 5, 6, 0}));
  Append(dib, Bytes({0xEE, 0xEE, 0xEE, 0xEE}));
  Append(dib, Bytes({1, 0}));
  MemoryStream stream(dib);
  ByteReader reader(stream);
  const auto bmp = ImageFormatSniffer::ReadDibWithBitsOffsetAndSize(reader, 52, 4);
  ASSERT_EQ(bmp.size(), 14u + 40 + 8 + 4);
  EXPECT_EQ(Bytes({bmp[62], bmp[63], bmp[64], bmp[65]}), Bytes({1, 0, 0, 0}));  // two bits bytes, then zeros

  stream.SetPosition(0);
  const auto beyond = ImageFormatSniffer::ReadDibWithBitsOffsetAndSize(reader, 5000, 4);
  EXPECT_EQ(Bytes({beyond[62], beyond[63], beyond[64], beyond[65]}), Bytes({0, 0, 0, 0}));

  stream.SetPosition(0);
  const auto alpha = ImageFormatSniffer::ReadDibWithBitsOffset(reader, 52, 8);
  EXPECT_EQ(Le32(alpha, 14), 108u);
  EXPECT_EQ(Le32(alpha, 10), 14u + 108 + 8);
  EXPECT_EQ(alpha[14 + 14], 32);

  // A claimed length beyond the largest bitmap is refused, not allocated.
  stream.SetPosition(0);
  EXPECT_THROW(ImageFormatSniffer::ReadDibWithBitsOffsetAndSize(reader, 52, int64_t{1} << 40), ArgumentException);
  stream.SetPosition(0);
  EXPECT_THROW(ImageFormatSniffer::ReadDibWithBitsOffsetAndSize(reader, -1, 4), Exception);
  // A colour table claimed beyond the data ends the read.
  auto greedy = InfoHeader(2, 1, 8, 0, 0x40000000);
  MemoryStream greedyStream(greedy);
  ByteReader greedyReader(greedyStream);
  EXPECT_THROW(ImageFormatSniffer::ReadDibWithBitsOffsetAndSize(greedyReader, 40, 4), EndOfStreamException);
}

}  // namespace
}  // namespace nelto::imaging
