/*
 * Checks what the header readers report for an image without decoding it: frame size, resolution,
 * and the flag for an assumed resolution. Tests read installed sample files or bytes from the
 * small builders here, whose results nest: a TIFF stands alone or goes into an Exif payload, and
 * Exif and JFIF payloads go into JPEG segments. Nearly all of it passes through
 * ImageFormatSniffer::ReadImageInfo, which is handed a memory stream and the format. Damaged input
 * has two outcomes that callers can tell apart: broken JPEG data gives the default info, while cut
 * TIFF, PNG, BMP, GIF and ICO data throws. A counting stream bounds how much data a reader may go
 * through.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "imaging/format/exif_reader.h"
#include "imaging/format/image_format_sniffer.h"
#include "foundation/bounded_reader.h"
#include "imaging/imaging_support.h"

namespace nelto::imaging {
namespace {

using namespace nelto::imaging::test;

// The caller names the format and nothing is detected here, so a test can hand a reader bytes that
// carry no valid signature. Exceptions pass through, which the EXPECT_THROW checks rely on.
ImageInfo InfoOf(std::vector<uint8_t> bytes, ImageFileFormat format) {
  MemoryStream stream(std::move(bytes));
  return ImageFormatSniffer::ReadImageInfo(stream, format);
}

// Detection picks the reader here, so a sample that is detected wrongly shows up as a wrong size
// or resolution.
ImageInfo InfoOfFile(const std::string& path) {
  const auto bytes = ReadFileBytes(path);
  return InfoOf(bytes, ImageFormatSniffer::DetectBytes(bytes));
}

// One dpi serves both axes. The flag tells an assumed 96 from a reported one: the icon expects 96
// with false, a PNG without pHYs expects 96 with true.
struct Expected {
  std::string path;
  int32_t width, height;
  double dpi;
  bool defaulted;
};

TEST(ImageHeaderReadersTest, ReadsSizeAndResolutionOfInstalledFiles) {
  // Densities per metre are divided by the inches in a metre, so 2835 gives about 72.009 and 3780
  // about 96.012. Densities per centimetre are multiplied by 2.54, so 28 gives 71.12.
  const Expected cases[] = {
      {kGoImageTestdata + "video-001.jpeg", 150, 103, 72, false},                 // JFIF dots per inch
      {kGoImageTestdata + "video-001.progressive.jpeg", 150, 103, 28 * 2.54, false},  // dots per cm
      {kGoImageTestdata + "video-001.221212.jpeg", 150, 103, 96, true},           // JFIF units 0
      {kGoImageTestdata + "video-001.rgb.jpeg", 150, 103, 96, true},              // no JFIF segment
      {kGoImageTestdata + "video-001.progressive.truncated.jpeg", 150, 103, 28 * 2.54, false},
      {kXImageTestdata + "go-turns-two-280x360.jpeg", 280, 360, 72, false},
      {kPngSuite + "basn2c08.png", 32, 32, 96, true},  // no pHYs
      {kPngSuite + "basn3p04-31i.png", 31, 31, 2835 / 39.37007874015748, false},
      {kXImageTestdata + "yellow_rose-small-v5.png", 16, 12, 2400 / 39.37007874015748, false},
      {kGoImageTestdata + "video-001.rgb.png", 150, 103, 96, true},  // pHYs without unit
      {kXImageTestdata + "video-001.bmp", 150, 103, 2834 / 39.37007874015748, false},
      {kXImageTestdata + "yellow_rose-small.bmp", 16, 12, 2400 / 39.37007874015748, false},  // top-down
      {kXImageTestdata + "colormap.bmp", 150, 103, 2834 / 39.37007874015748, false},        // V5 header
      {kGeneratedBmps + "core8.bmp", 8, 5, 96, true},
      {kGeneratedBmps + "rle4.bmp", 8, 5, 3780 / 39.37007874015748, false},
      {kXImageTestdata + "video-001.tiff", 150, 103, 72, false},  // resolution unit 1 is not converted
      {kXImageTestdata + "video-001-uncompressed.tiff", 150, 103, 72, false},  // big-endian
      {kXImageTestdata + "bw-gopher_ccittGroup4.tiff", 153, 55, 72, false},
      {kXImageTestdata + "blue-purple-pink.lzwcompressed.tiff", 150, 100, 96, true},
      {kGoImageTestdata + "video-001.gif", 150, 103, 96, true},
      {kGoImageTestdata + "triangle-001.gif", 256, 128, 96, true},
      {kClangIcon, 16, 16, 96, false},
  };
  for (const auto& c : cases) {
    const ImageInfo info = InfoOfFile(c.path);
    EXPECT_EQ(info.x, 0) << c.path;
    EXPECT_EQ(info.width, c.width) << c.path;
    EXPECT_EQ(info.height, c.height) << c.path;
    // The tolerance is tight enough to tell 72.009 from 72, and also to notice a density that was
    // rounded to float on the way.
    EXPECT_NEAR(info.dpiX, c.dpi, 1e-9) << c.path;
    EXPECT_NEAR(info.dpiY, c.dpi, 1e-9) << c.path;
    EXPECT_EQ(info.defaultResolution, c.defaulted) << c.path;
  }
}

TEST(ImageHeaderReadersTest, RestoresThePosition) {
  MemoryStream stream(ReadFileBytes(kPngSuite + "basn2c08.png"));
  // Position 5 is neither the start nor a place where a reader would stop, so rewinding to 0 or
  // staying behind the header both fail the check. The info itself is dropped.
  stream.SetPosition(5);
  (void)ImageFormatSniffer::ReadImageInfo(stream, ImageFileFormat::Png);
  EXPECT_EQ(stream.Position(), 5);
}

// A JPEG made of segments: SOI, then each (marker, payload), then a frame header.
std::vector<uint8_t> Jpeg(const std::vector<std::pair<int, std::vector<uint8_t>>>& segments, bool withFrame = true) {
  std::vector<uint8_t> out = Bytes({0xFF, 0xD8});
  auto segment = [&out](int marker, const std::vector<uint8_t>& payload) {
    Append(out, Bytes({0xFF, marker}));
    const size_t at = out.size();
    // The length field counts its own two bytes but not the marker: a 14-byte JFIF payload is
    // written as 16. Writing at the current end makes the vector grow.
    PutBe16(out, at, static_cast<uint16_t>(payload.size() + 2));
    Append(out, payload);
  };
  for (const auto& [marker, payload] : segments) segment(marker, payload);
  // Height comes before width in a frame header, so 0, 50 precedes 0, 70. No scan data follows,
  // because only the header is read.
  if (withFrame) segment(0xC0, Bytes({8, 0, 50, 0, 70, 3, 1, 0x22, 0}));  // 70 x 50
  return out;
}

// The payload is the identifier with its zero byte, version 1.2, the units, both densities and an
// empty thumbnail size. Units 1 means per inch, 2 per centimetre, and 0 gives no absolute density,
// so the reader falls back to 96.
std::vector<uint8_t> Jfif(int units, uint16_t x, uint16_t y) {
  std::vector<uint8_t> p = Ascii("JFIF");
  Append(p, Bytes({0, 1, 2, units}));
  PutBe16(p, p.size(), x);
  PutBe16(p, p.size(), y);
  Append(p, Bytes({0, 0}));
  return p;
}

// A little-endian TIFF header and one directory of (tag, type, count, value)
// entries; rationals and arrays are placed after the directory.
struct TiffEntry {
  uint16_t tag, type;
  // Written to the file as it is and never compared with values.size(), so a test can claim far
  // more values than it supplies. A rational needs two values, numerator and denominator; other
  // types use only the first.
  uint32_t count;
  std::vector<uint32_t> values;
};

std::vector<uint8_t> Tiff(const std::vector<TiffEntry>& entries, uint16_t magic = 42) {
  std::vector<uint8_t> t = Ascii("II");
  PutU16(t, 2, magic);
  // The directory follows the 8-byte header directly: its entry count stands at 8 and entry i at
  // 10 + 12 * i. Tests that patch single fields afterwards depend on this layout.
  PutU32(t, 4, 8);
  PutU16(t, 8, static_cast<uint16_t>(entries.size()));
  // Entry count, entries and the 4-byte offset of the next directory end here. With three entries
  // that is 10 + 36 + 4 = 50, so the first rational lands at 50 and the second at 58.
  size_t extra = 10 + 12 * entries.size() + 4;
  std::vector<uint8_t> tail;
  for (size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    const size_t at = 10 + 12 * i;
    PutU16(t, at, e.tag);
    PutU16(t, at + 2, e.type);
    PutU32(t, at + 4, e.count);
    if (e.type == 5) {
      PutU32(t, at + 8, static_cast<uint32_t>(extra + tail.size()));
      PutU32(tail, tail.size(), e.values[0]);
      PutU32(tail, tail.size(), e.values[1]);
    } else if (e.type == 3) {
      // A 16-bit value takes the first two bytes of the 4-byte value field, which is where a
      // little-endian reader looks for it.
      PutU16(t, at + 8, static_cast<uint16_t>(e.values[0]));
    } else {
      PutU32(t, at + 8, e.values[0]);
    }
  }
  // Pads the last entry's unused bytes and leaves the next-directory offset at zero. It must come
  // before the tail is appended, or the rationals would not stand where their entries point.
  t.resize(extra, 0);
  Append(t, tail);
  return t;
}

// Offsets in the directory count from the TIFF header, six bytes into this payload, so the output
// of Tiff can be embedded unchanged.
std::vector<uint8_t> Exif(const std::vector<uint8_t>& tiff) {
  std::vector<uint8_t> p = Ascii("Exif");
  Append(p, Bytes({0, 0}));
  Append(p, tiff);
  return p;
}

TEST(ImageHeaderReadersTest, JpegDensity) {
  struct Case {
    const char* name;
    std::vector<uint8_t> jpeg;
    double dpi;
    bool defaulted;
  };
  // Unit 3 is the centimetre, so 72 becomes 182.88. The expected value in the table is cast to
  // float because the Exif path yields a float-rounded number, which differs from the double by
  // more than the 1e-9 allowed.
  const auto exif72cm = Exif(Tiff({{0x11A, 5, 1, {72, 1}}, {0x11B, 5, 1, {72, 1}}, {0x128, 3, 1, {3}}}));
  // A density of 0/1 counts as absent and must not replace one already taken from the JFIF
  // segment.
  const auto exifZero = Exif(Tiff({{0x11A, 5, 1, {0, 1}}, {0x11B, 5, 1, {0, 1}}}));
  const Case cases[] = {
      {"JFIF 300 dpi", Jpeg({{0xE0, Jfif(1, 300, 300)}}), 300, false},
      {"JFIF 118 per cm", Jpeg({{0xE0, Jfif(2, 118, 118)}}), 118 * 2.54, false},
      {"JFIF units 0", Jpeg({{0xE0, Jfif(0, 300, 300)}}), 96, true},
      {"Exif 72 per cm", Jpeg({{0xE1, exif72cm}}), static_cast<float>(72 * 2.54), false},
      {"Exif 0 keeps JFIF", Jpeg({{0xE0, Jfif(1, 150, 150)}, {0xE1, exifZero}}), 150, false},
      {"density after the frame is not read", Jpeg({}), 96, true},
  };
  for (const auto& c : cases) {
    const ImageInfo info = InfoOf(c.jpeg, ImageFileFormat::Jpeg);
    EXPECT_EQ(info.width, 70) << c.name;
    EXPECT_EQ(info.height, 50) << c.name;
    EXPECT_NEAR(info.dpiX, c.dpi, 1e-9) << c.name;
    EXPECT_EQ(info.defaultResolution, c.defaulted) << c.name;
  }
  // The same results as literals, independent of the products in the table. The Exif check has a
  // wider tolerance to let the float rounding pass.
  EXPECT_NEAR(InfoOf(Jpeg({{0xE0, Jfif(2, 118, 118)}}), ImageFileFormat::Jpeg).dpiX, 299.72, 1e-9);
  EXPECT_NEAR(InfoOf(Jpeg({{0xE1, exif72cm}}), ImageFileFormat::Jpeg).dpiX, 182.88, 1e-4);
}

TEST(ImageHeaderReadersTest, TruncatedOrCorruptJpegGivesTheDefault) {
  const ImageInfo defaults = ImageInfo::Default();
  // The density of 300 was readable, but without a frame header there is no size, and the whole
  // result falls back to the default.
  EXPECT_EQ(InfoOf(Jpeg({{0xE0, Jfif(1, 300, 300)}}, false), ImageFileFormat::Jpeg), defaults);
  auto real = ReadFileBytes(kGoImageTestdata + "video-001.jpeg");
  // These cuts include an empty stream, half of the SOI marker and the lone first byte of the next
  // marker. None of them may throw.
  for (const size_t n : {0u, 1u, 3u, 10u, 25u}) {
    std::vector<uint8_t> cut(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(InfoOf(cut, ImageFileFormat::Jpeg), defaults) << n;
  }
  // An Exif block whose directory claims more values than the data holds.
  const auto greedy = Exif(Tiff({{0x102, 3, 0x40000000, {8}}}));
  // 0x40000000 values of two bytes make 0x80000000 bytes, too many for a signed 32-bit size. The
  // result is the full default although a valid 70 x 50 frame follows, so a failing Exif block
  // discards more than the density.
  EXPECT_EQ(InfoOf(Jpeg({{0xE1, greedy}}), ImageFileFormat::Jpeg), defaults);
  // Fill bytes and stuffed zeros between segments are skipped.
  std::vector<uint8_t> padded = Bytes({0xFF, 0xD8, 0x00, 0xFF, 0x00, 0xFF, 0xFF});
  // The padding already ends in 0xFF, which pairs with the 0xC0 copied from here. The reader sees
  // FF D8 00 FF 00 FF FF C0 and has to find the frame marker in it.
  const auto body = Jpeg({});
  padded.insert(padded.end(), body.begin() + 3, body.end());  // from the frame marker's second byte
  EXPECT_EQ(InfoOf(padded, ImageFileFormat::Jpeg).width, 70);
}

TEST(ImageHeaderReadersTest, TiffDirectory) {
  struct Case {
    const char* name;
    std::vector<uint8_t> tiff;
    int32_t width, height;
    double dpi;
    bool defaulted;
  };
  // In a TIFF file the centimetre unit is ignored, unlike in an Exif block. Rationals are divided
  // as integers, so 2835/100 gives 28. A missing width or height falls back to 100 on its own, and
  // one zero denominator is enough to make the resolution the default.
  const Case cases[] = {
      {"300/1 per cm stays 300", Tiff({{0x100, 4, 1, {640}}, {0x101, 3, 1, {480}}, {0x11A, 5, 1, {300, 1}},
                                       {0x11B, 5, 1, {300, 1}}, {0x128, 3, 1, {3}}}),
       640, 480, 300, false},
      {"rational as integer quotient", Tiff({{0x100, 3, 1, {10}}, {0x101, 3, 1, {20}}, {0x11A, 5, 1, {2835, 100}},
                                             {0x11B, 5, 1, {2835, 100}}}),
       10, 20, 28, false},
      {"zero denominator", Tiff({{0x11A, 5, 1, {300, 0}}, {0x11B, 5, 1, {300, 1}}}), 100, 100, 96, true},
      {"no width tag", Tiff({{0x101, 3, 1, {20}}}), 100, 20, 96, true},
      {"no 42", Tiff({{0x100, 3, 1, {10}}}, 43), 100, 100, 96, true},
  };
  for (const auto& c : cases) {
    const ImageInfo info = InfoOf(c.tiff, ImageFileFormat::Tiff);
    EXPECT_EQ(info.width, c.width) << c.name;
    EXPECT_EQ(info.height, c.height) << c.name;
    EXPECT_DOUBLE_EQ(info.dpiX, c.dpi) << c.name;
    EXPECT_EQ(info.defaultResolution, c.defaulted) << c.name;
  }
  // The other fields are read and kept.
  MemoryStream stream(Tiff({{0x102, 3, 3, {8}}, {0x103, 3, 1, {5}}, {0x106, 3, 1, {2}}, {0x115, 3, 1, {3}}}));
  // ReadImageInfo does not return these fields, so the directory reader is used directly.
  ByteReader reader(stream);
  const ExifReader exif(reader);
  EXPECT_EQ(exif.compression, 5);
  EXPECT_EQ(exif.photometricInterpretation, 2);
  EXPECT_EQ(exif.samplesPerPixel, 3);
  // Three shorts need six bytes and do not fit the 4-byte value field, so the 8 in the entry is an
  // offset. It points at the directory itself, which is why only the number of values is checked.
  EXPECT_EQ(exif.bitsPerSample.size(), 3u);
}

TEST(ImageHeaderReadersTest, CorruptTiffFailsAsEndOfStream) {
  auto far = Tiff({{0x100, 3, 1, {10}}});
  PutU32(far, 4, 0xFFFFFFF0);  // directory far beyond the data
  EXPECT_THROW(InfoOf(far, ImageFileFormat::Tiff), EndOfStreamException);
  auto rational = Tiff({{0x11A, 5, 1, {1, 1}}});
  // Byte 18 is the value field of the first entry, 10 + 8, which for a rational holds the offset
  // of its two numbers.
  PutU32(rational, 18, 0x7FFFFFFF);  // rational's offset
  EXPECT_THROW(InfoOf(rational, ImageFileFormat::Tiff), EndOfStreamException);
  auto real = ReadFileBytes(kXImageTestdata + "video-001.tiff");
  real.resize(real.size() / 2);  // the directory is at the end of this file
  EXPECT_THROW(InfoOf(real, ImageFileFormat::Tiff), EndOfStreamException);
}

// A memory stream that counts the bytes handed out, to tell how much of the
// data a reader goes through.
class CountingStream final : public Stream {
 public:
  explicit CountingStream(std::vector<uint8_t> bytes) : inner_(std::move(bytes)) {}
  bool CanRead() const override { return true; }
  bool CanWrite() const override { return false; }
  bool CanSeek() const override { return true; }
  int64_t Length() const override { return inner_.Length(); }
  int64_t Position() const override { return inner_.Position(); }
  void SetPosition(int64_t position) override { inner_.SetPosition(position); }
  size_t Read(std::span<uint8_t> buffer) override {
    const size_t n = inner_.Read(buffer);
    // Counts what was delivered, not what was asked for, so a short read at the end is not
    // overstated. Bytes read twice count twice, and seeking costs nothing.
    bytesRead += n;
    return n;
  }
  void Write(std::span<const uint8_t>) override { throw NotSupportedException("write"); }
  int64_t Seek(int64_t offset, SeekOrigin origin) override { return inner_.Seek(offset, origin); }
  void SetLength(int64_t) override { throw NotSupportedException("set length"); }
  void Close() override { inner_.Close(); }
  bool IsClosed() const override { return inner_.IsClosed(); }

  size_t bytesRead = 0;

 private:
  MemoryStream inner_;
};

// A directory of many entries that all point at one long array costs the
// product of the two unless the reader goes through the data a bounded
// number of times.
TEST(ImageHeaderReadersTest, RepeatedEntriesDoNotMultiplyTheWork) {
  constexpr uint16_t kEntries = 400;
  constexpr uint32_t kValues = 8000;
  auto tiff = Tiff(std::vector<TiffEntry>(kEntries, TiffEntry{0x102, 3, kValues, {0}}));
  // The directory ends at 10 + 12 * 400 + 4 = 4814, and the shared array starts there. Its 16000
  // bytes put the three final values at 20814 and the end at 20820.
  const size_t array = tiff.size();
  for (uint32_t i = 0; i < kValues; ++i) PutU16(tiff, array + 2 * i, 16);
  const size_t last = tiff.size();
  for (uint32_t i = 0; i < 3; ++i) PutU16(tiff, last + 2 * i, 8);
  // Redirects each entry to the array. This waits until now because the array's offset is known
  // only once the directory has been built.
  for (uint16_t i = 0; i < kEntries; ++i) PutU32(tiff, 10 + 12 * size_t{i} + 8, static_cast<uint32_t>(array));
  // The last entry that carries the tag decides, as before.
  PutU32(tiff, 10 + 12 * size_t{kEntries - 1} + 4, 3);
  PutU32(tiff, 10 + 12 * size_t{kEntries - 1} + 8, static_cast<uint32_t>(last));

  CountingStream stream(tiff);
  ByteReader reader(stream);
  const ExifReader exif(reader);
  EXPECT_EQ(exif.bitsPerSample, (std::vector<uint16_t>{8, 8, 8}));
  // Reading the array anew for each entry would cost about 400 * 16000 = 6.4 million bytes. The
  // limit here is 2 * 20820 = 41640.
  EXPECT_LE(stream.bytesRead, 2 * tiff.size());

  // An entry whose array passes the end still fails, wherever it stands.
  PutU32(tiff, 10 + 4, 0x40000000);
  // The patched count belongs to the first entry, whose values lose to those of the last. Its
  // range must still be checked, so a reader that skips overridden entries has to validate them
  // first.
  EXPECT_THROW(InfoOf(tiff, ImageFileFormat::Tiff), EndOfStreamException);
}

// Many small Exif segments whose directories all point at one large directory
// further on: each segment's data lies inside the segment, so none of them
// may send the reader through the rest of the file.
TEST(ImageHeaderReadersTest, ExifBlocksAreReadInsideTheirSegment) {
  constexpr int kSegments = 300;
  constexpr uint16_t kFarEntries = 4000;
  std::vector<std::pair<int, std::vector<uint8_t>>> segments;
  // Marker and length, the Exif identifier and a TIFF header: the TIFF header
  // of segment i stands at 12 + 18 i, the far directory's data at 6 + 18 n.
  const size_t segmentSize = 4 + 6 + 8;
  for (int i = 0; i < kSegments; ++i) {
    auto tiff = Ascii("II");
    PutU16(tiff, 2, 42);
    // The distance from this TIFF header to the far directory is (6 + 18 n) - (12 + 18 i) = 18 (n
    // - i) - 6. For 300 segments it falls from 5394 at the first to 12 at the last.
    PutU32(tiff, 4, static_cast<uint32_t>((kSegments - i) * segmentSize - 6));
    segments.push_back({0xE1, Exif(tiff)});
  }
  std::vector<uint8_t> far;
  PutU16(far, 0, kFarEntries);
  for (uint16_t i = 0; i < kFarEntries; ++i) PutU16(far, 2 + 12 * size_t{i}, 0x200);  // a tag nobody reads
  // The marker differs from 0xE1 so that the directory is not taken for an Exif block itself. Its
  // 47992 bytes still fit the 16-bit segment length.
  segments.push_back({0xE2, far});
  const auto jpeg = Jpeg(segments);

  CountingStream stream(jpeg);
  const ImageInfo info = ImageFormatSniffer::ReadImageInfo(stream, ImageFileFormat::Jpeg);
  // The file has 53411 bytes, so about 214000 may be read. Following all 300 offsets into the far
  // directory would take some 14 million.
  EXPECT_LE(stream.bytesRead, 4 * jpeg.size());
  // A directory outside its segment is the end of the Exif data, as the end of
  // the stream would be.
  EXPECT_EQ(info, ImageInfo::Default());

  // An APP1 segment too short for an Exif identifier is skipped.
  const auto shortApp1 = Jpeg({{0xE1, Bytes({1, 2})}, {0xE0, Jfif(1, 300, 300)}});
  const ImageInfo skipped = InfoOf(shortApp1, ImageFileFormat::Jpeg);
  EXPECT_EQ(skipped.width, 70);
  // The density comes from the segment after the short one, which shows that the reader found the
  // right place to go on.
  EXPECT_DOUBLE_EQ(skipped.dpiX, 300);
}

std::vector<uint8_t> Png(int unit, uint32_t ppm, bool withPhys = true) {
  std::vector<uint8_t> png = Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A});
  auto chunk = [&png](const char* type, const std::vector<uint8_t>& data) {
    // The length covers the data only, not the type or the CRC, so a chunk takes 12 bytes more
    // than its length says.
    PutBe32(png, png.size(), static_cast<uint32_t>(data.size()));
    Append(png, Ascii(type));
    Append(png, data);
    Append(png, Bytes({0, 0, 0, 0}));  // CRC, not checked by the reader
  };
  std::vector<uint8_t> ihdr;
  PutBe32(ihdr, 0, 640);
  PutBe32(ihdr, 4, 480);
  Append(ihdr, Bytes({8, 6, 0, 0, 0}));
  chunk("IHDR", ihdr);
  // Stands between IHDR and pHYs, so the density is found only by stepping over a chunk of no
  // interest.
  chunk("tEXt", Ascii("Comment\0x"));
  if (withPhys) {
    std::vector<uint8_t> phys;
    PutBe32(phys, 0, ppm);
    PutBe32(phys, 4, ppm);
    phys.push_back(static_cast<uint8_t>(unit));
    chunk("pHYs", phys);
  }
  chunk("IEND", {});
  return png;
}

TEST(ImageHeaderReadersTest, PngChunks) {
  const ImageInfo metre = InfoOf(Png(1, 3779), ImageFileFormat::Png);
  EXPECT_EQ(metre.width, 640);
  EXPECT_EQ(metre.height, 480);
  EXPECT_NEAR(metre.dpiX, 95.9866, 1e-4);
  EXPECT_FALSE(metre.defaultResolution);
  const ImageInfo unknownUnit = InfoOf(Png(0, 3779), ImageFileFormat::Png);
  EXPECT_EQ(unknownUnit.dpiX, 96);
  EXPECT_TRUE(unknownUnit.defaultResolution);
  EXPECT_TRUE(InfoOf(Png(1, 0, false), ImageFileFormat::Png).defaultResolution);
  // A chunk length pointing past the end ends the walk with what was read.
  auto longChunk = Png(1, 3779);
  // The signature takes 8 bytes and IHDR 4 + 4 + 13 + 4 = 25, which puts the next chunk at 33.
  PutBe32(longChunk, 33, 0xFFFFFFF0);  // the tEXt chunk's length
  EXPECT_EQ(InfoOf(longChunk, ImageFileFormat::Png).width, 640);
  // Cut inside IHDR: the read fails.
  auto cut = Png(1, 3779);
  // Twenty bytes are the signature, the chunk's length and type, and the width. The height is
  // missing, and no partial size is returned.
  cut.resize(20);
  EXPECT_THROW(InfoOf(cut, ImageFileFormat::Png), EndOfStreamException);
}

std::vector<uint8_t> BmpHeader(int32_t width, int32_t height, int32_t ppm) {
  std::vector<uint8_t> bmp = Ascii("BM");
  PutU32(bmp, 10, 54);
  PutU32(bmp, 14, 40);
  // The casts keep the two's complement bits, so a height of -200, which marks a top-down bitmap,
  // is stored as a file would hold it.
  PutU32(bmp, 18, static_cast<uint32_t>(width));
  PutU32(bmp, 22, static_cast<uint32_t>(height));
  PutU16(bmp, 26, 1);
  PutU16(bmp, 28, 24);
  PutU32(bmp, 38, static_cast<uint32_t>(ppm));
  PutU32(bmp, 42, static_cast<uint32_t>(ppm));
  // The last field written ends at 46. The 14-byte file header and the 40-byte info header need
  // 54.
  bmp.resize(54, 0);
  return bmp;
}

TEST(ImageHeaderReadersTest, BmpHeader) {
  const ImageInfo info = InfoOf(BmpHeader(300, -200, 2835), ImageFileFormat::Bmp);
  EXPECT_EQ(info.width, 300);
  EXPECT_EQ(info.height, 200);
  EXPECT_NEAR(info.dpiX, 72.009, 1e-3);
  EXPECT_TRUE(InfoOf(BmpHeader(3, 3, 0), ImageFileFormat::Bmp).defaultResolution);
  // INT32_MIN has no positive counterpart in 32 bits, so making the height positive must report an
  // overflow and not return a negative size.
  EXPECT_THROW(InfoOf(BmpHeader(3, INT32_MIN, 0), ImageFileFormat::Bmp), OverflowException);
  auto cut = ReadFileBytes(kXImageTestdata + "video-001.bmp");
  cut.resize(40);
  EXPECT_THROW(InfoOf(cut, ImageFileFormat::Bmp), EndOfStreamException);
  // A header size beyond the data is refused before anything is read past it.
  auto oversized = BmpHeader(3, 3, 0);
  PutU32(oversized, 14, 0xFFFFFF00);
  EXPECT_THROW(InfoOf(oversized, ImageFileFormat::Bmp), EndOfStreamException);
  auto undersized = BmpHeader(3, 3, 0);
  PutU32(undersized, 14, 8);
  // A header size that is too small is a format error, while one that is too large counts as the
  // end of the data.
  EXPECT_THROW(InfoOf(undersized, ImageFileFormat::Bmp), FormatException);
}

TEST(ImageHeaderReadersTest, PictFrame) {
  // The frame starts at byte 2 as top, left, bottom, right. With top and left at 0, the width is
  // 300 - 0 and the height 400 - 0.
  std::vector<uint8_t> pict(14, 0);
  PutBe16(pict, 6, 400);  // bottom
  PutBe16(pict, 8, 300);  // right
  const ImageInfo info = InfoOf(pict, ImageFileFormat::Pict);
  EXPECT_EQ(info.width, 300);
  EXPECT_EQ(info.height, 400);
  EXPECT_DOUBLE_EQ(info.dpiX, 72);
  EXPECT_FALSE(info.defaultResolution);
  const ImageInfo empty = InfoOf(std::vector<uint8_t>(14, 0), ImageFileFormat::Pict);
  EXPECT_EQ(empty.width, 0);
  // An empty frame does not throw: the size is 0 and the resolution counts as assumed.
  EXPECT_TRUE(empty.defaultResolution);
}

TEST(ImageHeaderReadersTest, FormatsWithoutAReader) {
  for (const auto format : {ImageFileFormat::Svg, ImageFileFormat::Pdf, ImageFileFormat::Unrecognised}) {
    const ImageInfo info = InfoOf(Ascii("<svg/>"), format);
    EXPECT_EQ(info.width, 100);
    EXPECT_EQ(info.height, 100);
    EXPECT_EQ(info.dpiX, 96);
    EXPECT_FALSE(info.defaultResolution);
  }
  // GIF does have a reader. Eight bytes end after the width at 6 and 7, before the height at 8 and
  // 9.
  EXPECT_THROW(InfoOf(std::vector<uint8_t>(8, 0), ImageFileFormat::Gif), EndOfStreamException);
}

TEST(ImageHeaderReadersTest, IcoEntries) {
  // Six header bytes announce two entries of 16 bytes each. Both point at 38, the end of this
  // data, and no picture follows because only the directory is read.
  std::vector<uint8_t> ico = Bytes({0, 0, 1, 0, 2, 0});
  Append(ico, Bytes({16, 32, 0, 0, 1, 0, 32, 0, 0, 1, 0, 0, 38, 0, 0, 0}));
  Append(ico, Bytes({0, 0, 0, 0, 1, 0, 32, 0, 0, 1, 0, 0, 38, 0, 0, 0}));
  MemoryStream stream(ico);
  const ImageInfo first = ImageFormatSniffer::ReadIcoEntryInfo(stream, 0);
  EXPECT_EQ(first.width, 16);
  EXPECT_EQ(first.height, 32);
  // The test rewinds before each further call, so it does not depend on ReadIcoEntryInfo restoring
  // the position.
  stream.SetPosition(0);
  const ImageInfo second = ImageFormatSniffer::ReadIcoEntryInfo(stream, 1);
  EXPECT_EQ(second.width, 0);  // a 0 byte (256 pixels) stays 0
  EXPECT_FALSE(second.defaultResolution);
  stream.SetPosition(0);
  // Written as try and catch because the message is checked too. ADD_FAILURE reports the case
  // where nothing is thrown.
  try {
    ImageFormatSniffer::ReadIcoEntryInfo(stream, 3);
    ADD_FAILURE();
  } catch (const ArgumentException& e) {
    EXPECT_EQ(e.Message(), "Couldn't extract image with index 3 from .ico file, because it contains only 2 image(s).");
  }
  stream.SetPosition(0);
  EXPECT_THROW(ImageFormatSniffer::ReadIcoEntryInfo(stream, -1), ArgumentException);
  // The second entry starts at 6 + 16 = 22, so 8 of its 16 bytes remain. Width and height are
  // among them, yet the incomplete entry fails.
  ico.resize(30);  // second entry cut
  MemoryStream cut(ico);
  EXPECT_THROW(ImageFormatSniffer::ReadIcoEntryInfo(cut, 1), EndOfStreamException);
}

TEST(ImageHeaderReadersTest, ImageInfoMakers) {
  // Only one extent is 0 here; the other is positive, and the resolution still counts as assumed.
  const ImageInfo emus = ImageInfo::FromEmus(0, 0, 100, 50, 100 * 12700.0, 0);
  EXPECT_TRUE(emus.defaultResolution);  // an extent of 0 gives no resolution
  // The edges are left, top, right and bottom: 110 - 10 = 100 wide and 70 - 20 = 50 high.
  // Different densities per axis would expose a swap.
  const ImageInfo edges = ImageInfo::FromEdges(10, 20, 110, 70, 150, 300);
  EXPECT_EQ(edges.x, 10);
  EXPECT_EQ(edges.width, 100);
  EXPECT_EQ(edges.height, 50);
  EXPECT_EQ(edges.dpiY, 300);
  const ImageInfo defaults = ImageInfo::Default();
  EXPECT_EQ(defaults.width, 0);
  EXPECT_TRUE(defaults.defaultResolution);
}

}  // namespace
}  // namespace nelto::imaging
