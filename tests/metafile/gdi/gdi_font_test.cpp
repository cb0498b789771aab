/*
 * Checks how a font record turns into an em size, a width scale, a style and a face name, and how
 * text bytes decode under its charset. The size rules run on synthetic faces with chosen metrics,
 * so the expected numbers can be worked out by hand. WMF and EMF records are built byte by byte
 * and read back, including ones cut short. The last test goes through the system's font source and
 * compares with fontTools, so it needs an installed font and a Python that has that package.
 */
#include "metafile/gdi/gdi_font.h"

#include <gtest/gtest.h>

#include <optional>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "fonts/font_source.h"
#include "metafile/metafile_test_bytes.h"

namespace nelto::metafile {
namespace {

using nelto::testing::LeBytes;

// The third metric is ascent plus descent, 1854 + 434 = 2288 for the Arial-like face, which is the
// divisor in the expected em sizes.
std::shared_ptr<fonts::FontFace> Face(int32_t unitsPerEm, int32_t ascent, int32_t descent, int32_t averageWidth) {
  auto face = std::make_shared<fonts::FontFace>();
  face->unitsPerEm = unitsPerEm;
  face->winMetrics = {ascent, descent, ascent + descent};
  face->averageCharWidth = averageWidth;
  return face;
}

// Turns the outcome into a string, so that a table row can expect either a message or the marker
// "no failure". Exceptions outside the Exception hierarchy pass through and fail the test.
std::string FailureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Exception& e) {
    return e.Message();
  }
  return "no failure";
}

// Negating -2^31 gives 2^31, which a 32-bit int cannot hold, so both height and width fail with
// this message.
const std::string kNegationOverflow = "Negating the minimum value of a twos complement number is invalid.";

// A negative height is the em size itself, while a positive one is scaled from cell to em: 20 *
// 2048 / 2288 is about 17.9. Height 0 and a face without vertical metrics both give 12. The width
// scale is the wanted width over the natural average one: 16 * 904 / 2048 = 7.0625, so width 10
// stretches by about 1.416.
TEST(GdiFont, EmSizesAndWidthScales) {
  const auto arialLike = Face(2048, 1854, 434, 904);
  const struct {
    const char* name;
    std::shared_ptr<fonts::FontFace> face;
    int32_t height, width;
    float emSize, widthScale;
    std::string failure;
  } cases[] = {
      {"negative height is the character height", arialLike, -16, 0, 16, 1, "no failure"},
      {"height 0", arialLike, 0, 0, 12, 1, "no failure"},
      {"positive height is the cell height", arialLike, 20, 0, 20.0f * 2048 / 2288, 1, "no failure"},
      // 2^21 x 2048 = 2^32 would wrap in 32 bits.
      {"a large EMF height in 64 bits", arialLike, 1 << 21, 0, 2097152.0f * 2048 / 2288, 1, "no failure"},
      {"height INT32_MIN", arialLike, INT_MIN, 0, 0, 0, kNegationOverflow},
      {"no vertical metrics", Face(1000, 0, 0, 500), 30, 0, 12, 1, "no failure"},
      {"width -10 behaves as 10", arialLike, -16, -10, 16, 10 / (16.0f * 904 / 2048), "no failure"},
      {"no average width leaves the text unstretched", Face(1000, 800, 200, 0), -16, 10, 16, 1, "no failure"},
      {"width INT32_MIN", arialLike, -16, INT_MIN, 16, 0, kNegationOverflow},
  };
  for (const auto& c : cases) {
    GdiFont font(nullptr);
    font.height = c.height;
    font.width = c.width;
    float emSize = 0, scale = 0;
    // The em size comes first because the sized font is built from it. One wrapper covers both
    // steps: INT32_MIN as height fails in the first, as width in the second.
    const std::string failure = FailureOf([&] {
      emSize = font.GetEmSize(*c.face);
      fonts::SizedFont sized(0, c.face, false, false, emSize);
      scale = font.GetWidthScale(sized);
    });
    EXPECT_EQ(failure, c.failure) << c.name;
    // A failing row has no sizes to compare; its zeros are fillers.
    if (failure != "no failure") continue;
    EXPECT_FLOAT_EQ(emSize, c.emSize) << c.name;
    EXPECT_FLOAT_EQ(scale, c.widthScale) << c.name;
  }
}

// Lays out 18 bytes of fixed fields and a 32-byte name, 50 in all. Shorter names are filled with
// NULs, and the strike-out byte is 1.
LeBytes WmfLogFont(int16_t height, int16_t weight, uint8_t italic, uint8_t charset, const std::string& name) {
  LeBytes b;
  b.I16(height).I16(0).I16(0).I16(0).I16(weight).U8(italic).U8(0).U8(1).U8(charset).U32(0);
  std::string face = name;
  face.resize(32, '\0');
  for (char ch : face) b.U8(static_cast<uint8_t>(ch));
  return b;
}

// The style is a sum of bits: 1 bold, 2 italic, 4 underline, 8 strike-out. So weight 700 gives 8 +
// 1 = 9 and italic 8 + 2 = 10.
TEST(GdiFont, LogFontRecords) {
  const struct {
    const char* name;
    int16_t weight;
    uint8_t italic, charset;
    std::string faceBytes;
    std::u16string face;
    int32_t style;
  } cases[] = {
      {"weight 699 is not bold", 699, 0, 0, "Arial", u"Arial", 8},
      {"weight 700 is bold", 700, 0, 0, "Arial", u"Arial", 9},
      {"italic byte 0xFF", 400, 0xFF, 0, "Arial", u"Arial", 10},
      {"legacy name with garbage after the NUL", 400, 0, 0, std::string("Tms Rmn\0\0garbage", 16), u"Times New Roman", 8},
      {"symbol charset names decode as Windows-1252", 400, 0, 2, "Symbol\xE9", u"Symbol\u00E9", 8},
      {"Western charset", 400, 0, 1, "Caf\xE9", u"Caf\u00E9", 8},
      {"Cyrillic charset", 400, 0, 204, "\xC0\xE1", u"\u0410\u0431", 8},
  };
  for (const auto& c : cases) {
    LeBytes b = WmfLogFont(-13, c.weight, c.italic, c.charset, c.faceBytes);
    WmfRecordReader reader{BoundedReader(b.bytes)};
    GdiFont font(nullptr);
    font.ReadWmf(reader);
    EXPECT_EQ(font.FaceName(), c.face) << c.name;
    EXPECT_EQ(font.GetStyle(), c.style) << c.name;  // strike-out is set in every record
    EXPECT_EQ(font.height, -13) << c.name;
  }
  // EMF: the handle, 32-bit fields and a UTF-16 name.
  LeBytes emf;
  // The height would not fit a 16-bit field, which shows that the EMF reader takes 32 bits. Of the
  // style bytes only underline is set, hence style 4 below.
  emf.U32(6).I32(-2000000000).I32(7).I32(900).I32(0).I32(400).U8(0).U8(1).U8(0).U8(2).U32(0);
  const std::u16string name = u"Wingdings";
  for (size_t i = 0; i < 32; ++i) emf.U16(i < name.size() ? name[i] : 0);
  EmfRecordReader reader{BoundedReader(emf.bytes)};
  GdiFont font(nullptr);
  font.ReadEmf(reader);
  EXPECT_EQ(font.Handle(), 6);
  EXPECT_EQ(font.height, -2000000000);
  EXPECT_EQ(font.escapement, 900);
  EXPECT_EQ(font.FaceName(), u"Wingdings");
  EXPECT_EQ(font.GetStyle(), 4);
  // Under symbol charset 2, text bytes map to 0xF000 plus the byte, although the table above
  // decodes such a font's face name as Windows-1252.
  const std::vector<uint8_t> text{0x41, 0xFF};
  EXPECT_EQ(font.Decoder().DecodeText(text), u"\uF041\uF0FF");
  EXPECT_EQ(font.Decoder().ByteCount(0x20AC), 1);
  // A face name that ends with its record after its NUL, as libuemf writes
  // it, reads as it is; a record cut before the face name fails as the
  // reader does.
  LeBytes shortName = WmfLogFont(10, 400, 0, 0, "Arial");
  // Leaves 50 - 26 = 24 bytes: the 18 fixed ones, the five letters and one NUL.
  shortName.bytes.resize(shortName.bytes.size() - 26);
  WmfRecordReader shortReader{BoundedReader(shortName.bytes)};
  GdiFont shortFont(nullptr);
  shortFont.ReadWmf(shortReader);
  EXPECT_EQ(shortFont.FaceName(), u"Arial");
  LeBytes cut = WmfLogFont(10, 400, 0, 0, "Arial");
  // Ends two bytes before the name would start, inside the last fixed field.
  cut.bytes.resize(16);
  WmfRecordReader cutReader{BoundedReader(cut.bytes)};
  GdiFont cutFont(nullptr);
  EXPECT_THROW(cutFont.ReadWmf(cutReader), EndOfStreamException);
}

TEST(FaceNameDecoder, CodePagesOfCharsets) {
  // Shift-JIS counts two bytes for a kana, Windows-1252 one for the euro sign.
  EXPECT_EQ(FaceNameDecoder::ForCharset(128)->ByteCount(0x3042), 2);
  EXPECT_EQ(FaceNameDecoder::ForCharset(1)->ByteCount(0x20AC), 1);
  const std::vector<uint8_t> sjis{0x82, 0xA0};
  EXPECT_EQ(FaceNameDecoder::ForCharset(128)->DecodeText(sjis), u"\u3042");
  // Compares pointers: asking twice for a charset gives the same shared decoder.
  EXPECT_EQ(FaceNameDecoder::ForCharset(128), FaceNameDecoder::ForCharset(128));
  // A charset without a row reads as Windows-1252.
  const std::vector<uint8_t> euro{0x80};
  EXPECT_EQ(FaceNameDecoder::ForCharset(99)->DecodeText(euro), u"\u20AC");
}

// The sized font of a real face (whichever face the system's fonts give for
// Arial), with its units per em and the vertical metrics it uses (typographic
// ones when USE_TYPO_METRICS is set in a TrueType face, else win metrics) as
// fontTools reads them.
TEST(GdiFont, SizedFontOfARealFace) {
  auto& source = fonts::FontSourceChain::Default();
  // Unlike the fonts above, this one gets a source, which CreateSizedFont uses to find a face for
  // the name.
  GdiFont font(&source);
  font.SetFaceName(u"Arial");
  font.height = 20;
  const std::shared_ptr<fonts::SizedFont> sized = font.CreateSizedFont();
  ASSERT_NE(sized, nullptr);
  const std::optional<std::u16string> facePath = sized->Face()->GetFilePath();
  // Narrows each UTF-16 unit to a char, which keeps the path intact only while it is ASCII.
  const std::string path = facePath ? std::string(facePath->begin(), facePath->end()) : std::string();
  ASSERT_FALSE(path.empty());
  // Prints units per em, ascent and descent. The typographic descender is stored as a negative
  // number, so it is negated to match the positive win descent. For a collection, the first face
  // is read.
  const std::string command =
      "/usr/bin/python3 -c \"from fontTools.ttLib import TTFont; f = TTFont('" + path +
      "', fontNumber=0); o = f['OS/2']; typo = o.fsSelection & 0x80 and 'CFF ' not in f; "
      "print(f['head'].unitsPerEm, o.sTypoAscender if typo else o.usWinAscent, "
      "-o.sTypoDescender if typo else o.usWinDescent)\"";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  int unitsPerEm = 0, ascent = 0, descent = 0;
  const int read = fscanf(pipe, "%d %d %d", &unitsPerEm, &ascent, &descent);
  pclose(pipe);
  // If Python or fontTools fails, no three numbers arrive, and the test stops here instead of
  // dividing by a zero cell height.
  ASSERT_EQ(read, 3) << path;
  EXPECT_FLOAT_EQ(sized->EmSize(), 20.0f * static_cast<float>(unitsPerEm) / static_cast<float>(ascent + descent))
      << path;
  EXPECT_NE(font.CreateSizedFont(), sized);  // a new one every call
  // An unknown face falls back on the source's fonts.
  GdiFont unknown(&source);
  unknown.SetFaceName(u"No Such Family 33");
  EXPECT_NE(unknown.CreateSizedFont()->Face(), nullptr);
}

}  // namespace
}  // namespace nelto::metafile
