// DIBs carried by brush records, rebuilt as BMP files and decoded, against
// ImageMagick's decoding of the same BMP bytes.
#include "metafile/gdi/dib_record_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

#include "gfx/codec/image_decoders.h"
#include "metafile/gdi/gdi_brush_reader.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/metafile_test_bytes.h"

namespace nelto::metafile {
namespace {

using nelto::testing::LeBytes;

// An odd width makes the row code work: seven pixels end inside a byte at 1 and 4 bits, and rows
// need padding at each depth used here but 32 bits, where 28 bytes are already a multiple of four.
constexpr int32_t kWidth = 7, kHeight = 5;

// One DIB to build. The compression field follows the BMP header: 0 is plain rows, 1 is RLE8, 2 is
// RLE4 and 3 is channel masks. A colorsUsed of 0 means the full table for the bit count.
struct DibLayout {
  const char* name;
  uint32_t headerSize;
  uint16_t bitCount;
  uint32_t compression;
  bool topDown;
  uint32_t colorsUsed = 0;
};

// Kept as two blocks because the records give the header with its table and the bits separate
// offsets and sizes.
struct Dib {
  std::vector<uint8_t> info;  // header and colour table
  std::vector<uint8_t> bits;
};

// Rows padded to 32 bits, bottom row first unless top-down.
Dib MakeDib(const DibLayout& s, uint32_t seed) {
  // The seed fixes the sequence, so a failing layout gives the same bytes on the next run.
  std::mt19937 random(seed);
  const auto byte = [&] { return static_cast<uint8_t>(random()); };
  LeBytes info;
  const int32_t height = s.topDown ? -kHeight : kHeight;
  // The 12-byte core header has 16-bit sizes and no compression field, so topDown has no effect
  // here, and its colour table has three bytes an entry instead of four.
  if (s.headerSize == 12) {
    info.U32(12).U16(kWidth).U16(kHeight).U16(1).U16(s.bitCount);
  } else {
    info.U32(s.headerSize).I32(kWidth).I32(height).U16(1).U16(s.bitCount).U32(s.compression).U32(0);
    info.I32(2835).I32(2835).U32(s.colorsUsed).U32(0);
    // A V4 header holds the channel masks itself, so they are written before the zero fill and not
    // again after the header.
    if (s.headerSize >= 108) {
      info.U32(0xF800).U32(0x07E0).U32(0x001F).U32(0);  // masks of a 5-6-5 pixel
      while (info.Size() < s.headerSize) info.U8(0);
    }
  }
  // Depths above 8 bits have no table. With colors at 0 the index lambda below would divide by
  // zero, so those depths must not call it.
  const uint32_t colors = s.bitCount > 8 ? 0 : (s.colorsUsed != 0 ? s.colorsUsed : 1u << s.bitCount);
  for (uint32_t i = 0; i < colors; ++i) {
    info.U8(byte()).U8(byte()).U8(byte());
    if (s.headerSize != 12) info.U8(0);
  }
  // With a 40-byte header the masks follow the header as three extra words, and so count towards
  // info.size().
  if (s.compression == 3 && s.headerSize == 40) {
    if (s.bitCount == 16) info.U32(0xF800).U32(0x07E0).U32(0x001F);
    else info.U32(0x00FF0000).U32(0x0000FF00).U32(0x000000FF);
  }
  LeBytes bits;
  const auto index = [&] { return static_cast<uint32_t>(random() % colors); };
  if (s.compression == 1) {  // RLE8: a run, an absolute run and a run per row
    for (int32_t y = 0; y < kHeight; ++y) {
      // Covers 2 + 3 + 2 = 7 pixels. The absolute run of three indices takes a zero byte to end on
      // a 16-bit boundary; without it the next run would be read one byte off.
      bits.U8(2).U8(index()).U8(0).U8(3).U8(index()).U8(index()).U8(index()).U8(0).U8(2).U8(index());
      bits.U8(0).U8(0);
    }
    bits.U8(0).U8(1);
  } else if (s.compression == 2) {  // RLE4: runs of alternating pairs
    for (int32_t y = 0; y < kHeight; ++y) {
      // Runs of 4 and 3 pixels make up the width of 7; the odd run ends on the high nibble of its
      // pair.
      bits.U8(4).U8(index() << 4 | index()).U8(3).U8(index() << 4 | index());
      bits.U8(0).U8(0);
    }
    bits.U8(0).U8(1);
  } else {
    // Rounds the row up to whole 32-bit words: at 24 bits, (168 + 31) / 32 * 4 = 24 bytes for 21
    // bytes of pixels.
    const uint32_t rowBytes = (kWidth * s.bitCount + 31) / 32 * 4;
    for (int32_t y = 0; y < kHeight; ++y) {
      LeBytes row;
      if (s.bitCount < 8) {
        uint32_t acc = 0, filled = 0;
        for (int32_t x = 0; x < kWidth; ++x) {
          acc = acc << s.bitCount | index();
          filled += s.bitCount;
          if (filled == 8) {
            row.U8(acc);
            acc = filled = 0;
          }
        }
        // The leftmost pixel sits in the high bits, so a partial byte is shifted up: seven 1-bit
        // pixels move by 1, a lone 4-bit pixel by 4.
        if (filled != 0) row.U8(acc << (8 - filled));
      } else {
        for (int32_t x = 0; x < kWidth; ++x) {
          if (s.bitCount == 8) row.U8(index());
          // Without masks a pixel is 5-5-5 and its top bit is unused, so it stays clear; the 5-6-5
          // masks use all 16 bits.
          if (s.bitCount == 16) row.U16(random() & (s.compression == 3 ? 0xFFFF : 0x7FFF));
          if (s.bitCount == 24) row.U8(byte()).U8(byte()).U8(byte());
          if (s.bitCount == 32) row.U8(byte()).U8(byte()).U8(byte()).U8(0xFF);
        }
      }
      while (row.Size() < rowBytes) row.U8(0);
      bits.Raw(row.bytes);
    }
  }
  return {info.bytes, bits.bytes};
}

// EMR_CREATEDIBPATTERNBRUSHPT of the DIB; cbBits may claim more than there is.
std::vector<uint8_t> PatternBrushRecord(const Dib& dib, uint32_t claimedBits) {
  LeBytes r;
  // Eight 32-bit fields come first, so the header starts at byte 32. Offsets count from the start
  // of the record, and the size at byte 4 is patched once the length is known.
  const uint32_t offBmi = 32, offBits = offBmi + static_cast<uint32_t>(dib.info.size());
  r.U32(94).U32(0).U32(1).U32(0).U32(offBmi).U32(static_cast<uint32_t>(dib.info.size())).U32(offBits).U32(claimedBits);
  r.Raw(dib.info).Raw(dib.bits);
  r.PatchU32(4, static_cast<uint32_t>(r.Size()));
  return r.bytes;
}

// Runs the record through the brush reader and returns the BMP file it built. The seek passes the
// type and size words. A brush of another kind makes the cast throw.
std::vector<uint8_t> BrushBmp(const std::vector<uint8_t>& record, PixelBudget& budget) {
  EmfRecordReader reader{BoundedReader(record)};
  reader.Seek(8);
  GdiBrushPtr brush = GdiBrushReader::ReadEmfDibPatternBrush(reader, budget);
  return *dynamic_cast<GdiPatternBrush&>(*brush).Image();
}

// ImageMagick's reading of BMP bytes as straight RGBA, row by row from the top.
std::vector<uint8_t> ImageMagickRgba(const std::vector<uint8_t>& bmp) {
  char folder[] = "/tmp/nelto-dib-XXXXXX";
  if (mkdtemp(folder) == nullptr) return {};
  const std::string in = std::string(folder) + "/in.bmp";
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the command reads it.
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()),
                                            static_cast<std::streamsize>(bmp.size()));
  // Error output is dropped, so a failed conversion shows as an empty or short result, which the
  // callers' size comparisons catch.
  const std::string command = std::string(NELTO_IMAGEMAGICK) + " bmp:" + in + " -depth 8 rgba:- 2>/dev/null";
  std::vector<uint8_t> rgba;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    uint8_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) rgba.insert(rgba.end(), buffer, buffer + n);
    pclose(pipe);
  }
  std::remove(in.c_str());
  rmdir(folder);
  return rgba;
}

// Decodes with the project's decoder and reorders each 0xAARRGGBB pixel to the byte order
// ImageMagick writes: 0xFF102030 becomes 10 20 30 FF.
std::vector<uint8_t> OurRgba(const std::vector<uint8_t>& bmp) {
  const std::shared_ptr<gfx::Bitmap> bitmap = gfx::DecodeBmp(bmp);
  std::vector<uint8_t> rgba;
  for (const uint32_t argb : bitmap->ReadPixelsArgb()) {
    rgba.push_back(static_cast<uint8_t>(argb >> 16));
    rgba.push_back(static_cast<uint8_t>(argb >> 8));
    rgba.push_back(static_cast<uint8_t>(argb));
    rgba.push_back(static_cast<uint8_t>(argb >> 24));
  }
  return rgba;
}

// Channels of fewer than 8 bits widen by rounding in one decoder and by bit
// repetition in the other, so a channel may differ by 1.
void ExpectSamePixels(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& magick, const char* name) {
  // A failed ASSERT returns from this helper alone; the calling test goes on with its next layout.
  ASSERT_EQ(ours.size(), magick.size()) << name;
  for (size_t i = 0; i < ours.size(); ++i) {
    ASSERT_LE(std::abs(ours[i] - magick[i]), 1) << name << ": pixel " << i / 4 << ", channel " << i % 4;
  }
}

TEST(DibRecordReader, EveryDepthAndCompressionDecodesAsImageMagickReadsIt) {
  const DibLayout layouts[] = {
      {"1-bit", 40, 1, 0, false},           {"1-bit top-down", 40, 1, 0, true},
      {"4-bit", 40, 4, 0, false},           {"4-bit top-down", 40, 4, 0, true},
      {"8-bit of 20 colours", 40, 8, 0, false, 20}, {"8-bit top-down", 40, 8, 0, true},
      {"16-bit 5-5-5", 40, 16, 0, false},   {"16-bit 5-5-5 top-down", 40, 16, 0, true},
      {"16-bit bit fields", 40, 16, 3, false}, {"16-bit bit fields top-down", 40, 16, 3, true},
      {"16-bit masks in a V4 header", 108, 16, 3, false},
      {"24-bit", 40, 24, 0, false},         {"24-bit top-down", 40, 24, 0, true},
      {"32-bit", 40, 32, 0, false},         {"32-bit top-down", 40, 32, 0, true},
      {"32-bit bit fields", 40, 32, 3, false},
      {"RLE8", 40, 8, 1, false},            {"RLE4", 40, 4, 2, false},
      {"core 8-bit", 12, 8, 0, false},      {"core 24-bit", 12, 24, 0, false},
  };
  uint32_t seed = 1;
  for (const DibLayout& layout : layouts) {
    // A new seed for each layout gives each one its own pixels while staying repeatable.
    const Dib dib = MakeDib(layout, seed++);
    PixelBudget budget;
    const std::vector<uint8_t> bmp = BrushBmp(PatternBrushRecord(dib, static_cast<uint32_t>(dib.bits.size())), budget);
    const std::vector<uint8_t> magick = ImageMagickRgba(bmp);
    ASSERT_EQ(magick.size(), size_t{kWidth * kHeight * 4}) << layout.name << ": ImageMagick gave no picture";
    ExpectSamePixels(OurRgba(bmp), magick, layout.name);
    // Building the file charges 7 x 5 = 35 pixels, and a top-down DIB costs the same although its
    // height is stored as -5. Decoding takes no budget.
    EXPECT_EQ(budget.Remaining(), PixelBudget::kDefaultPixels - kWidth * kHeight) << layout.name;
  }
}

// The good record is 32 + 40 + 120 = 192 bytes. Each case spoils one field of a copy, so a failure
// points at that field.
TEST(DibRecordReader, DamagedRecordsFailWithoutReadingOutside) {
  const Dib dib = MakeDib({"24-bit", 40, 24, 0, false}, 7);
  const std::vector<uint8_t> good = PatternBrushRecord(dib, static_cast<uint32_t>(dib.bits.size()));
  const struct {
    const char* name;
    size_t at;  // a 32-bit field to overwrite
    uint32_t value;
  } cases[] = {
      {"offBmi past the record", 16, 0x7FFFFFF0},
      {"cbBmi past the record", 20, 0x10000},
      {"offBits past the record", 24, 0xFFFFFFFF},
      {"cbBits past the record", 28, 0x40000000},
      {"header size 5", 32, 5},
      {"header size past the record", 32, 0x1000},
  };
  // The field is overwritten in little-endian order. For offBits 0xFFFFFFFF, adding the 120 bytes
  // of bits gives 119 in 32 bits, so a bounds check must not wrap.
  for (const auto& c : cases) {
    std::vector<uint8_t> record = good;
    for (int i = 0; i < 4; ++i) record[c.at + i] = static_cast<uint8_t>(c.value >> (8 * i));
    PixelBudget budget;
    EXPECT_THROW(BrushBmp(record, budget), Exception) << c.name;
  }
  // A bit count the decoders do not know is kept as bytes and refused when decoded.
  std::vector<uint8_t> record = good;
  // Byte 14 of the DIB header is the low byte of the bit count, so 24 becomes 3.
  record[32 + 14] = 3;
  PixelBudget budget;
  const std::vector<uint8_t> bmp = BrushBmp(record, budget);
  EXPECT_THROW(gfx::DecodeBmp(bmp), FormatException);
}

// A WMF pattern brush whose record claims a gigabyte of parameters: the
// reader ends with the data, and the file is no larger than the record.
TEST(DibRecordReader, AClaimOfAGigabyteCostsTheRecordsOwnBytes) {
  const Dib dib = MakeDib({"24-bit", 40, 24, 0, false}, 9);
  LeBytes params;
  params.I16(5).U16(0).Raw(dib.info).Raw(dib.bits);  // BS_DIBPATTERN, usage
  WmfRecordReader reader{BoundedReader(params.bytes)};
  PixelBudget budget;
  const int64_t claimed = int64_t{1} << 30;
  GdiBrushPtr brush = GdiBrushReader::ReadWmfDibPatternBrush(reader, claimed, budget);
  const std::vector<uint8_t>& bmp = *dynamic_cast<GdiPatternBrush&>(*brush).Image();
  // The parameters are 4 + 40 + 120 = 164 bytes, so the bound is 286 bytes against a claim of
  // 2^30. The reference points into the brush, which must outlive it.
  EXPECT_LE(bmp.size(), 14 + 108 + params.Size());
  EXPECT_EQ(OurRgba(bmp), ImageMagickRgba(bmp));

  // The same for the one reader itself, and for bits the record cuts short:
  // the file holds what there is, and the decoder refuses the missing rows.
  BoundedReader direct(params.bytes);
  // Steps over the style and usage words, as ReadDib expects to start at the DIB header.
  direct.Skip(4);
  const std::vector<uint8_t> cut = DibRecordReader::ReadDib(direct, dib.info.size(), uint64_t{1} << 30, budget);
  EXPECT_EQ(cut.size(), 14 + 40 + dib.bits.size());
  BoundedReader shortReader(std::span<const uint8_t>(params.bytes).first(params.Size() - 10));
  shortReader.Skip(4);
  // Ten bytes short leaves 110 of the 120 bytes of bits: four full rows of 24 and 14 bytes of the
  // fifth.
  const std::vector<uint8_t> truncated = DibRecordReader::ReadDib(shortReader, dib.info.size(), dib.bits.size(), budget);
  EXPECT_THROW(gfx::DecodeBmp(truncated), FormatException);
}

TEST(DibRecordReader, BitmapsPastTheBudgetAreUnreadable) {
  LeBytes header;  // 8192 x 4096 = 2^25 pixels of 1 bit, no bits at all
  header.U32(40).I32(8192).I32(-4096).U16(1).U16(1).U32(0).U32(0).I32(0).I32(0).U32(0).U32(0);
  header.U32(0).U32(0xFFFFFF);
  PixelBudget budget;
  // Both reads share one budget but need a fresh reader, since reading moves it on. The claimed
  // 2^22 bytes are just what 2^25 one-bit pixels take, and the two reads use up all of the budget.
  for (int i = 0; i < 2; ++i) {
    BoundedReader reader(header.bytes);
    EXPECT_NO_THROW(DibRecordReader::ReadDib(reader, header.Size(), 1u << 22, budget)) << i;
  }
  EXPECT_EQ(budget.Remaining(), 0);
  BoundedReader reader(header.bytes);
  // Claims no bits, so the refusal comes from the pixel count in the header and not from the size
  // of the data.
  EXPECT_THROW(DibRecordReader::ReadDib(reader, header.Size(), 0, budget), FormatException);
}

// Lays out an extended pen record by hand, with its pattern DIB behind the style entries, and
// checks that the pen rebuilds the same picture ImageMagick sees.
TEST(GdiPen, ExtendedPenPatternIsReadInsideItsRecord) {
  const Dib dib = MakeDib({"1-bit", 40, 1, 0, false}, 3);
  LeBytes r;
  // Comes to 64, the offset of the DIB header; with 40 + 8 bytes of header and table, the bits
  // start at 112.
  const uint32_t fixed = 8 + 44 + 8 + 4;  // header, fields, two style entries, skipped word
  r.U32(95).U32(0).U32(2).U32(fixed).U32(static_cast<uint32_t>(dib.info.size()))
      .U32(fixed + static_cast<uint32_t>(dib.info.size())).U32(static_cast<uint32_t>(dib.bits.size()));
  r.U32(0x2207).I32(4).U32(6).U32(0).U32(0).U32(2).I32(8).I32(4).U32(0).Raw(dib.info).Raw(dib.bits);
  r.PatchU32(4, static_cast<uint32_t>(r.Size()));
  EmfRecordReader reader{BoundedReader(r.bytes)};
  reader.Seek(8);
  GdiPen pen;
  PixelBudget budget;
  pen.ReadEmfExtended(reader, budget);
  EXPECT_EQ(pen.brushKind, GdiPenPaint::Pattern);
  ASSERT_NE(pen.patternImage, nullptr);
  EXPECT_EQ(OurRgba(*pen.patternImage), ImageMagickRgba(*pen.patternImage));
  // A style-entry count the record cannot hold fails before anything is allocated.
  r.PatchU32(8 + 40, 0x3FFFFFFF);
  // The patched count sits at byte 48. At four bytes an entry, 0x3FFFFFFF entries would take
  // 0xFFFFFFFC bytes.
  EmfRecordReader hostile{BoundedReader(r.bytes)};
  hostile.Seek(8);
  GdiPen refused;
  EXPECT_THROW(refused.ReadEmfExtended(hostile, budget), EndOfStreamException);
}

}  // namespace
}  // namespace nelto::metafile
