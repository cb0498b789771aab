/*
 * Checks which format ImageFormatSniffer reads out of a file's leading bytes, using installed
 * pictures, cut or damaged copies of them, and headers built by hand. Most inputs go through
 * DetectBytes as a byte vector; cases about the stream position call Detect on a MemoryStream and
 * check that the position is put back. The magic tests run in a fixed order and one that runs out
 * of bytes ends detection, so many expectations depend on the input's length as much as on its
 * magic. EmfHeader and EmfWithComment build the metafiles, the latter for DetectMetafileKind. The
 * test cases share no changing state and can run in any order.
 */
#include "imaging/format/image_format_sniffer.h"

#include <gtest/gtest.h>

#include "imaging/format/fallback_picture.h"
#include "imaging/imaging_support.h"

namespace nelto::imaging {
namespace {

using namespace nelto::imaging::test;

// Only the content reaches the sniffer, so a file's extension cannot influence the result.
ImageFileFormat DetectFile(const std::string& path) { return ImageFormatSniffer::DetectBytes(ReadFileBytes(path)); }

struct FileCase {
  std::string path;
  ImageFileFormat format;
};

TEST(ImageFormatSnifferTest, DetectsInstalledFilesOfEveryRasterFormat) {
  const FileCase cases[] = {
      {kGoImageTestdata + "video-001.jpeg", ImageFileFormat::Jpeg},
      {kGoImageTestdata + "video-001.progressive.jpeg", ImageFileFormat::Jpeg},
      {kGoImageTestdata + "video-001.cmyk.jpeg", ImageFileFormat::Jpeg},
      {kGoImageTestdata + "video-001.gif", ImageFileFormat::Gif},
      {kGoImageTestdata + "video-001.png", ImageFileFormat::Png},
      {kPngSuite + "basn0g01.png", ImageFileFormat::Png},
      {kPngSuite + "basn6a16.png", ImageFileFormat::Png},
      {kXImageTestdata + "video-001.bmp", ImageFileFormat::Bmp},
      {kXImageTestdata + "colormap.bmp", ImageFileFormat::Bmp},
      {kXImageTestdata + "yellow_rose-small-v5.bmp", ImageFileFormat::Bmp},
      {kXImageTestdata + "video-001.tiff", ImageFileFormat::Tiff},
      {kXImageTestdata + "video-001-uncompressed.tiff", ImageFileFormat::Tiff},  // "MM"
      {kXImageTestdata + "bw-gopher_ccittGroup4.tiff", ImageFileFormat::Tiff},
      {kClangIcon, ImageFileFormat::Ico},
      {kGeneratedBmps + "rle8.bmp", ImageFileFormat::Bmp},
      {kGeneratedBmps + "rle4.bmp", ImageFileFormat::Bmp},
      {kGeneratedBmps + "core8.bmp", ImageFileFormat::Bmp},
      {kGeneratedBmps + "core24.bmp", ImageFileFormat::Bmp},
      // WebP has no magic test: it is not a format this library detects.
      {kXImageTestdata + "tux.lossless.webp", ImageFileFormat::Unrecognised},
  };
  for (const auto& c : cases) {
    // A missing file stops the test here with its path, instead of looking like a detection error.
    ASSERT_TRUE(FileExists(c.path)) << c.path;
    EXPECT_EQ(DetectFile(c.path), c.format) << c.path;
  }
  // The fallback picture has to pass detection like a real file, as a PNG.
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(ImageFormatSniffer::FallbackImageBytes()), ImageFileFormat::Png);
}

TEST(ImageFormatSnifferTest, TruncatedAndCorruptedFiles) {
  // Each real file cut to a few bytes, or with its magic damaged.
  auto cut = [](const std::string& path, size_t n) {
    // Here resize only shortens; a count above the file's size would pad with zeros and no longer
    // test truncation.
    auto bytes = ReadFileBytes(path);
    bytes.resize(n);
    return ImageFormatSniffer::DetectBytes(bytes);
  };
  EXPECT_EQ(cut(kGoImageTestdata + "video-001.jpeg", 2), ImageFileFormat::Jpeg);
  EXPECT_EQ(cut(kGoImageTestdata + "video-001.png", 7), ImageFileFormat::Unrecognised);
  // The PNG signature is eight bytes long, so seven are one too few and eight are enough without
  // any chunk.
  EXPECT_EQ(cut(kGoImageTestdata + "video-001.png", 8), ImageFileFormat::Png);
  // The BMP test reads up to offset 30; with fewer bytes it runs out and
  // ends detection, although "BM" alone matches nothing later either.
  EXPECT_EQ(cut(kXImageTestdata + "video-001.bmp", 29), ImageFileFormat::Unrecognised);
  // The bit count is a 16-bit field at offset 28, so its last byte is at 29 and 30 bytes just hold
  // it.
  EXPECT_EQ(cut(kXImageTestdata + "video-001.bmp", 30), ImageFileFormat::Bmp);
  EXPECT_EQ(cut(kGoImageTestdata + "video-001.gif", 3), ImageFileFormat::Unrecognised);
  EXPECT_EQ(cut(kGoImageTestdata + "video-001.gif", 4), ImageFileFormat::Gif);
  // The icon directory entry is 16 bytes; cut inside it, the ICO test runs out.
  EXPECT_EQ(cut(kClangIcon, 21), ImageFileFormat::Unrecognised);
  // Six bytes of directory header and one 16-byte entry make 22; the image data behind them is not
  // needed.
  EXPECT_EQ(cut(kClangIcon, 22), ImageFileFormat::Ico);

  auto bmp = ReadFileBytes(kXImageTestdata + "video-001.bmp");
  PutU16(bmp, 26, 2);  // planes
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(bmp), ImageFileFormat::Unrecognised);
  // Read afresh to undo the planes change, so that the bit count alone is wrong.
  bmp = ReadFileBytes(kXImageTestdata + "video-001.bmp");
  PutU16(bmp, 28, 7);  // bit count
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(bmp), ImageFileFormat::Unrecognised);
  auto png = ReadFileBytes(kGoImageTestdata + "video-001.png");
  // The other seven signature bytes stay correct, which shows that the comparison goes beyond the
  // letters "PNG".
  png[6] = 0x0B;
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(png), ImageFileFormat::Unrecognised);
}

TEST(ImageFormatSnifferTest, AFailureInsideOneTestEndsDetection) {
  // One byte: the WMF and EMF tests fail on length, the JPEG test runs out
  // of bytes, and that ends detection.
  MemoryStream one(Bytes({0xFF}));
  EXPECT_EQ(ImageFormatSniffer::Detect(&one), ImageFileFormat::Unrecognised);
  // The position is put back even when a test ran out of bytes.
  EXPECT_EQ(one.Position(), 0);
  // "GIF" alone never reaches the GIF test: the PNG test runs out first.
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(Ascii("GIF")), ImageFileFormat::Unrecognised);
  // "II" would be TIFF, but the BMP test before it needs four bytes.
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(Ascii("II")), ImageFileFormat::Unrecognised);
  // The bytes after "II" are not TIFF's version number 42, so the result shows that the version is
  // not checked.
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(Ascii("II\x01\x02")), ImageFileFormat::Tiff);
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(Bytes({0xFF, 0xD8})), ImageFileFormat::Jpeg);
  // No stream and no bytes both count as an unrecognised format, not as an error.
  EXPECT_EQ(ImageFormatSniffer::Detect(nullptr), ImageFileFormat::Unrecognised);
  EXPECT_EQ(ImageFormatSniffer::DetectBytes({}), ImageFileFormat::Unrecognised);
}

TEST(ImageFormatSnifferTest, TestsRunFromThePositionAndRestoreIt) {
  std::vector<uint8_t> data(100, 0xEE);
  Append(data, ReadFileBytes(kGoImageTestdata + "video-001.png"));
  MemoryStream stream(data);
  stream.SetPosition(100);
  EXPECT_EQ(ImageFormatSniffer::Detect(&stream), ImageFileFormat::Png);
  EXPECT_EQ(stream.Position(), 100);
  // From the start the sniffer meets the 0xEE filler; it does not search ahead for the PNG at 100.
  stream.SetPosition(0);
  EXPECT_EQ(ImageFormatSniffer::Detect(&stream), ImageFileFormat::Unrecognised);
}

// A lone header record with just its type, size and signature set. That is enough for Detect, but
// DetectMetafileKind goes on to the next record and needs EmfWithComment.
std::vector<uint8_t> EmfHeader() {
  std::vector<uint8_t> emf(108, 0);
  PutU32(emf, 0, 1);    // EMR_HEADER
  PutU32(emf, 4, 108);  // record size
  PutU32(emf, 40, 0x464D4520);
  return emf;
}

TEST(ImageFormatSnifferTest, EmfSignatureIsReadAtItsAbsoluteOffset) {
  EXPECT_EQ(ImageFormatSniffer::DetectBytes(EmfHeader()), ImageFileFormat::Emf);
  // At position 100, the record type is looked for at 100 but the signature
  // still at offset 40 of the stream.
  std::vector<uint8_t> shifted(100, 0);
  PutU32(shifted, 40, 0x464D4520);
  PutU32(shifted, 100, 1);
  shifted.resize(200, 0);
  MemoryStream stream(shifted);
  stream.SetPosition(100);
  EXPECT_EQ(ImageFormatSniffer::Detect(&stream), ImageFileFormat::Emf);
  // A header moved to 100 with its own signature at 140 is not an EMF there.
  std::vector<uint8_t> moved(100, 0);
  Append(moved, EmfHeader());
  MemoryStream movedStream(moved);
  movedStream.SetPosition(100);
  // Offset 40 now falls into the 100 zeros in front. The check rules out EMF only and leaves open
  // which other result comes back.
  EXPECT_NE(ImageFormatSniffer::Detect(&movedStream), ImageFileFormat::Emf);
}

TEST(ImageFormatSnifferTest, MagicRulesOfEachTest) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    ImageFileFormat format;
  };
  // The smallest standard WMF: type 1, then a header size of 9 words, which is these 18 bytes.
  std::vector<uint8_t> wmf(18, 0);
  PutU16(wmf, 0, 1);
  PutU16(wmf, 2, 9);
  std::vector<uint8_t> wmfType2 = wmf;
  PutU16(wmfType2, 0, 2);
  // Type and header size are intact, so the missing byte alone makes this one fail.
  std::vector<uint8_t> wmfShort(wmf.begin(), wmf.begin() + 17);
  // Only the key is set. The checksum at offset 20 stays 0 although the key's two words XOR to
  // 0x5711, so a matching checksum is not part of the rule.
  std::vector<uint8_t> placeable(22, 0);
  PutU32(placeable, 0, 0x9AC6CDD7);
  std::vector<uint8_t> bmp(30, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  PutU32(bmp, 2, 10);  // file size below the bits offset
  PutU32(bmp, 10, 54);
  PutU32(bmp, 14, 40);
  PutU16(bmp, 26, 1);
  PutU16(bmp, 28, 24);
  // Zero is below the bits offset of 54 as well, yet it is accepted: a file size of 0 is exempt
  // from that comparison.
  std::vector<uint8_t> bmpSizeZero = bmp;
  PutU32(bmpSizeZero, 2, 0);
  // A core header has 16-bit width and height, so planes and bit count move from offsets 26 and 28
  // to 22 and 24.
  std::vector<uint8_t> bmpCore(30, 0);
  bmpCore[0] = 'B';
  bmpCore[1] = 'M';
  PutU32(bmpCore, 14, 12);
  PutU16(bmpCore, 22, 1);
  PutU16(bmpCore, 24, 8);
  // Starts from the accepted variant, so that the header size is the only reason for refusal.
  std::vector<uint8_t> bmpSmallHeader = bmpSizeZero;
  PutU32(bmpSmallHeader, 14, 14);
  // PICT is big-endian: a 2-byte size and an 8-byte frame come first, which puts the version
  // opcode at offset 10.
  std::vector<uint8_t> pict(14, 0);
  PutBe16(pict, 10, 0x0011);
  PutBe16(pict, 12, 0x02FF);
  std::vector<uint8_t> pictPreamble(512, 0);
  Append(pictPreamble, pict);
  std::vector<uint8_t> pictV1(30, 0);
  PutBe16(pictV1, 10, 0x1101);
  pictV1[22] = 0x11;
  pictV1[23] = 0x01;
  // Size and brand fill 12 bytes and zeros extend them to 16. The 15-byte copy keeps the whole
  // magic and fails on length alone.
  std::vector<uint8_t> quickTime = Bytes({0, 0, 0, 0x14});
  Append(quickTime, Ascii("ftypqt  "));
  quickTime.resize(16, 0);
  std::vector<uint8_t> quickTimeShort(quickTime.begin(), quickTime.begin() + 15);
  std::vector<uint8_t> ico = Bytes({0, 0, 1, 0, 2, 0});
  // The entry claims 256 bytes of image at offset 38, just after the header and two entries (6 + 2
  // * 16). None are there, so detection does not follow the offset.
  std::vector<uint8_t> entry = Bytes({16, 16, 0, 0, 1, 0, 32, 0, 0, 1, 0, 0, 38, 0, 0, 0});
  Append(ico, entry);
  // Copied while there is one good entry. The order matters: ico gets its second entry before
  // entry[3] is changed for this copy.
  std::vector<uint8_t> icoBadSecond = ico;
  Append(ico, entry);
  entry[3] = 1;
  Append(icoBadSecond, entry);
  std::vector<uint8_t> cursor = ico;
  cursor[2] = 2;
  const std::string svgNamespace = "xmlns=\"http://www.w3.org/2000/svg\"";
  std::vector<uint8_t> svg = Ascii("<svg " + svgNamespace + " width=\"10\"/>");
  std::vector<uint8_t> svgUtf16 = Bytes({0xFF, 0xFE});
  // Each character becomes two bytes, low byte first, as the FF FE mark announces.
  for (const char c : "<svg " + svgNamespace + "/>") Append(svgUtf16, Bytes({c, 0}));
  // Declaration, newline and tag name take 26 characters, so the namespace starts at 1526 here and
  // at 626 in xmlGrown, where it ends before 1024. In plainGrown it starts at 604 but no
  // declaration precedes it, so the searched block is not grown.
  std::vector<uint8_t> xmlLate = Ascii("<?xml version=\"1.0\"?>\n<svg" + std::string(1500, ' ') + svgNamespace + "/>");
  std::vector<uint8_t> xmlGrown = Ascii("<?xml version=\"1.0\"?>\n<svg" + std::string(600, ' ') + svgNamespace + "/>");
  std::vector<uint8_t> plainGrown = Ascii("<svg" + std::string(600, ' ') + svgNamespace + "/>");
  std::vector<uint8_t> xmlOther = Ascii("<?xml version=\"1.0\"?><doc/>");

  const Case cases[] = {
      {"standard WMF", wmf, ImageFileFormat::Wmf},
      {"WMF type 2", wmfType2, ImageFileFormat::Unrecognised},
      {"WMF of 17 bytes", wmfShort, ImageFileFormat::Unrecognised},
      {"placeable WMF", placeable, ImageFileFormat::Wmf},
      {"BM with file size below the bits offset", bmp, ImageFileFormat::Unrecognised},
      {"BM with file size 0", bmpSizeZero, ImageFileFormat::Bmp},
      {"BM with a core header", bmpCore, ImageFileFormat::Bmp},
      {"BM with a 14-byte header", bmpSmallHeader, ImageFileFormat::Unrecognised},
      {"PICT version 2", pict, ImageFileFormat::Pict},
      {"PICT after a 512-byte preamble", pictPreamble, ImageFileFormat::Unrecognised},
      {"PICT version 1", pictV1, ImageFileFormat::Unrecognised},
      {"PDF", Ascii("%PDF-1.4\n"), ImageFileFormat::Pdf},
      {"QuickTime", quickTime, ImageFileFormat::QuickTime},
      {"QuickTime of 15 bytes", quickTimeShort, ImageFileFormat::Unrecognised},
      {"icon of two entries", ico, ImageFileFormat::Ico},
      {"icon whose second entry has reserved 1", icoBadSecond, ImageFileFormat::Unrecognised},
      {"cursor", cursor, ImageFileFormat::Unrecognised},
      {"SVG", svg, ImageFileFormat::Svg},
      {"UTF-16 SVG with a byte-order mark", svgUtf16, ImageFileFormat::Svg},
      {"XML with the namespace in the grown block", xmlGrown, ImageFileFormat::Svg},
      {"no XML declaration, namespace after the first block", plainGrown, ImageFileFormat::Unrecognised},
      {"XML with the namespace past 1024 characters", xmlLate, ImageFileFormat::Unrecognised},
      {"XML without the SVG namespace", xmlOther, ImageFileFormat::Unrecognised},
  };
  for (const auto& c : cases) EXPECT_EQ(ImageFormatSniffer::DetectBytes(c.bytes), c.format) << c.name;
}

TEST(ImageFormatSnifferTest, SupportedFormats) {
  // Going by number also covers codes between the supported ones, and ties the test to the enum's
  // numeric values: renumbering it breaks this test.
  for (int code = 0; code < 50; ++code) {
    const bool expected = (code >= 2 && code <= 9) || code == 36 || code == 43;
    EXPECT_EQ(ImageFormatSniffer::IsSupported(static_cast<ImageFileFormat>(code)), expected) << code;
  }
}

TEST(ImageFormatSnifferTest, BareDib) {
  std::vector<uint8_t> dib(40, 0);
  PutU32(dib, 0, 40);
  MemoryStream stream(dib);
  // The bytes at 7 are zeros, so a true result means that the header size is read from the
  // stream's start, not from the position.
  stream.SetPosition(7);
  EXPECT_TRUE(ImageFormatSniffer::IsBareDib(stream));
  EXPECT_EQ(stream.Position(), 7);
  MemoryStream bmp(ReadFileBytes(kXImageTestdata + "video-001.bmp"));
  EXPECT_FALSE(ImageFormatSniffer::IsBareDib(bmp));
  // One byte cannot hold the 4-byte size; the answer is false rather than an exception.
  MemoryStream tiny(Bytes({40}));
  EXPECT_FALSE(ImageFormatSniffer::IsBareDib(tiny));
  EXPECT_EQ(tiny.Position(), 0);
}

// Appends one record to the header at offset 108. Its size of 28 is 12 bytes of type, size and
// data length plus 16 of data, which begin with the signature; it ends at 136, and zeros fill up
// to 140.
std::vector<uint8_t> EmfWithComment(uint32_t recordType, uint32_t signature, uint16_t plusType, uint16_t flags) {
  std::vector<uint8_t> emf = EmfHeader();
  PutU32(emf, 108, recordType);
  PutU32(emf, 112, 28);
  PutU32(emf, 116, 16);
  PutU32(emf, 120, signature);
  PutU16(emf, 124, plusType);
  PutU16(emf, 126, flags);
  emf.resize(140, 0);
  return emf;
}

TEST(ImageFormatSnifferTest, MetafileKinds) {
  auto kind = [](std::vector<uint8_t> bytes) {
    MemoryStream stream(std::move(bytes));
    return ImageFormatSniffer::DetectMetafileKind(stream);
  };
  std::vector<uint8_t> wmf(18, 0);
  PutU16(wmf, 2, 9);
  std::vector<uint8_t> placeable(22, 0);
  PutU32(placeable, 0, 0x9AC6CDD7);
  EXPECT_EQ(kind(wmf), MetafileKind::StandardWmf);
  EXPECT_EQ(kind(placeable), MetafileKind::PlaceableWmf);
  // The flags' lowest bit separates dual files from EMF+ only ones.
  EXPECT_EQ(kind(EmfWithComment(70, 0x2B464D45, 0x4001, 1)), MetafileKind::EmfPlusDual);
  EXPECT_EQ(kind(EmfWithComment(70, 0x2B464D45, 0x4001, 0)), MetafileKind::EmfPlusOnly);
  // This and the next two calls each spoil one condition: the signature, the EMF+ record type,
  // then the outer record type. Each falls back to plain EMF.
  EXPECT_EQ(kind(EmfWithComment(70, 0x12345678, 0x4001, 1)), MetafileKind::Emf);
  EXPECT_EQ(kind(EmfWithComment(70, 0x2B464D45, 0x4002, 1)), MetafileKind::Emf);
  EXPECT_EQ(kind(EmfWithComment(14, 0x2B464D45, 0x4001, 1)), MetafileKind::Emf);
  EXPECT_EQ(kind(ReadFileBytes(kGoImageTestdata + "video-001.png")), MetafileKind::Unrecognised);
  // The record walk is not guarded: an EMF that ends inside it fails.
  EXPECT_THROW(kind(EmfHeader()), Exception);
}

TEST(ImageFormatSnifferTest, FallbackBytesAreANewCopyEachTime) {
  auto a = ImageFormatSniffer::FallbackImageBytes();
  const auto b = ImageFormatSniffer::FallbackImageBytes();
  ASSERT_EQ(a, b);
  EXPECT_EQ(a.size(), 924u);
  // A PNG starts with 0x89, so this really changes the copy; a fresh call must still return the
  // original bytes.
  a[0] = 0;
  EXPECT_NE(a, ImageFormatSniffer::FallbackImageBytes());
}

}  // namespace
}  // namespace nelto::imaging
