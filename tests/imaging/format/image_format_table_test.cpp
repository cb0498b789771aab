// Walks the format table: each row against a real sample of its format, and
// each reader of the table (detection, IsSupported, the header readers, the
// loader, the graphics layer's decoder list) against the row.
#include "imaging/format/image_format_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gfx/codec/image_decoders.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/image_loader.h"
#include "imaging/imaging_support.h"

namespace nelto::imaging {
namespace {

using namespace nelto::imaging::test;

const std::string kDetectCorpus = std::string(NELTO_SOURCE_DIR) + "/fuzz/corpus/detect/";
// Written by the build with libuemf, gnuplot and LibreOffice (tests/metafile/material).
const std::string kMetafiles = std::string(NELTO_BINARY_DIR) + "/testdata/metafiles/";

struct Sample {
  std::string what;
  std::vector<uint8_t> bytes;
  // The picture's size as its header and its decoder give it; 0 where the
  // sample has no picture this library reads.
  int32_t width = 0, height = 0;
};

std::vector<uint8_t> QuickTimeMovie() {
  std::vector<uint8_t> movie = Bytes({0, 0, 0, 0x14});
  Append(movie, Ascii("ftypqt  "));
  Append(movie, Bytes({0x20, 0x05, 0x03, 0x00}));
  Append(movie, Ascii("qt  "));
  return movie;
}

std::string NameOf(gfx::ImageCodec codec) {
  switch (codec) {
    case gfx::ImageCodec::Png: return "PNG";
    case gfx::ImageCodec::Jpeg: return "JPEG";
    case gfx::ImageCodec::Gif: return "GIF";
    case gfx::ImageCodec::Bmp: return "BMP";
    case gfx::ImageCodec::WebP: return "WebP";
    case gfx::ImageCodec::Ico: return "ICO";
    case gfx::ImageCodec::Tiff: return "TIFF";
  }
  return "codec " + std::to_string(static_cast<int>(codec));
}

// A row's key in the samples: its code, or for a row without one its decoder.
std::string KeyOf(const ImageFormatRow& row) {
  if (row.code) return "code " + std::to_string(ToCode(*row.code));
  return row.decoder ? "decoder " + NameOf(*row.decoder) : "a row without code or decoder";
}

std::string KeyOf(ImageFileFormat code) { return "code " + std::to_string(ToCode(code)); }

// Real files where this machine has them (scripts/setup) or the build writes
// them, the seed file of the detection fuzz target for PICT; bytes made here
// only for PDF and QuickTime, of which neither exists.
const std::map<std::string, std::vector<Sample>>& Samples() {
  static const std::map<std::string, std::vector<Sample>> samples = {
      {KeyOf(ImageFileFormat::Wmf),
       {{"libuemf's standard WMF", ReadFileBytes(kMetafiles + "libuemf/libuemf_plain.wmf")},
        {"LibreOffice's placeable WMF", ReadFileBytes(kMetafiles + "libreoffice/shapes.wmf")}}},
      {KeyOf(ImageFileFormat::Emf),
       {{"gnuplot's EMF", ReadFileBytes(kMetafiles + "gnuplot/plot.emf")},
        {"LibreOffice's EMF+ dual", ReadFileBytes(kMetafiles + "libreoffice/shapes.emf")}}},
      {KeyOf(ImageFileFormat::Jpeg),
       {{"video-001.jpeg", ReadFileBytes(kGoImageTestdata + "video-001.jpeg"), 150, 103}}},
      {KeyOf(ImageFileFormat::Png), {{"video-001.png", ReadFileBytes(kGoImageTestdata + "video-001.png"), 150, 103}}},
      {KeyOf(ImageFileFormat::Bmp), {{"video-001.bmp", ReadFileBytes(kXImageTestdata + "video-001.bmp"), 150, 103}}},
      // Frame (0, 0, 400, 300) as top, left, bottom, right.
      {KeyOf(ImageFileFormat::Pict), {{"frame.pict", ReadFileBytes(kDetectCorpus + "frame.pict"), 300, 400}}},
      {KeyOf(ImageFileFormat::Gif), {{"video-001.gif", ReadFileBytes(kGoImageTestdata + "video-001.gif"), 150, 103}}},
      {KeyOf(ImageFileFormat::Tiff),
       {{"video-001.tiff", ReadFileBytes(kXImageTestdata + "video-001.tiff"), 150, 103},
        {"big-endian TIFF", ReadFileBytes(kXImageTestdata + "video-001-uncompressed.tiff"), 150, 103}}},
      {KeyOf(ImageFileFormat::Pdf), {{"PDF", Ascii("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n%%EOF\n")}}},
      {KeyOf(ImageFileFormat::Svg),
       {{"shapes.svg", ReadFileBytes(std::string(NELTO_SOURCE_DIR) + "/tests/metafile/material/shapes.svg")}}},
      {KeyOf(ImageFileFormat::QuickTime), {{"QuickTime movie", QuickTimeMovie()}}},
      {KeyOf(ImageFileFormat::Ico), {{"bugcatcher.ico", ReadFileBytes(kClangIcon), 16, 16}}},
      {"decoder " + NameOf(gfx::ImageCodec::WebP),
       {{"tux.lossless.webp", ReadFileBytes(kXImageTestdata + "tux.lossless.webp"), 386, 395}}},
  };
  return samples;
}

const std::vector<Sample>& SamplesOf(const ImageFormatRow& row) {
  static const std::vector<Sample> none;
  const auto found = Samples().find(KeyOf(row));
  return found == Samples().end() ? none : found->second;
}

ImageInfo HeaderOf(const Sample& sample, ImageFileFormat code) {
  MemoryStream stream(sample.bytes);
  return ImageFormatSniffer::ReadImageInfo(stream, code);
}

std::shared_ptr<gfx::Bitmap> LoadSample(const Sample& sample, ImageFileFormat code) {
  MemoryStream stream(sample.bytes);
  return ImageLoader::Load(stream, code);
}

bool IsFallback(const gfx::Bitmap& bitmap) {
  return MaxChannelDifference(bitmap, *ImageLoader::DecodeFallback()) == 0;
}

TEST(ImageFormatTableTest, CodesNamesExtensionsAndHostCodesAreUnique) {
  std::set<int32_t> codes, hostCodes;
  std::set<std::string_view> names;
  std::set<std::u16string_view> extensions;
  for (const ImageFormatRow& row : image_format_table::Rows()) {
    SCOPED_TRACE(KeyOf(row));
    EXPECT_TRUE(row.code || row.decoder) << "a row must be reachable by its code or its decoder";
    EXPECT_TRUE(row.load != LoadRoad::OwnDecoder || row.decoder) << "a road of its own needs its decoder";
    if (row.code) {
      EXPECT_TRUE(codes.insert(ToCode(*row.code)).second);
    }
    if (!row.name.empty()) {
      EXPECT_TRUE(row.code.has_value());
      EXPECT_TRUE(names.insert(row.name).second);
    }
    if (!row.input) continue;
    EXPECT_TRUE(row.code.has_value());
    EXPECT_TRUE(hostCodes.insert(row.input->code).second);
    EXPECT_FALSE(row.input->extensions.empty());
    for (const std::u16string_view extension : row.input->extensions) {
      EXPECT_EQ(extension.substr(0, 1), u".");
      EXPECT_TRUE(std::none_of(extension.begin(), extension.end(), [](char16_t c) { return c >= u'A' && c <= u'Z'; }));
      EXPECT_TRUE(extensions.insert(extension).second);
    }
  }
}

// The codes, names, supported set and load roads as the library documents them.
TEST(ImageFormatTableTest, HoldsEveryDocumentedCodeWithItsNameAndRoad) {
  struct Documented {
    int32_t code;
    std::string_view name;
    bool supported;
    LoadRoad load;
  };
  const Documented documented[] = {
      {0, "UNKNOWN", false, LoadRoad::Refused}, {1, "XML", false, LoadRoad::ByContent},
      {2, "EMF", true, LoadRoad::Metafile},     {3, "WMF", true, LoadRoad::Metafile},
      {4, "PICT", true, LoadRoad::ByContent},   {5, "JPEG", true, LoadRoad::ByContent},
      {6, "PNG", true, LoadRoad::ByContent},    {7, "BMP", true, LoadRoad::ByContent},
      {8, "TIFF", true, LoadRoad::OwnDecoder},  {9, "GIF", true, LoadRoad::ByContent},
      {32, "", false, LoadRoad::ByContent},     {36, "", true, LoadRoad::ByContent},
      {42, "", false, LoadRoad::ByContent},     {43, "", true, LoadRoad::ByContent},
  };
  size_t rowsWithCode = 0;
  for (const ImageFormatRow& row : image_format_table::Rows()) rowsWithCode += row.code.has_value();
  EXPECT_EQ(rowsWithCode, std::size(documented));
  for (const Documented& d : documented) {
    SCOPED_TRACE(d.code);
    const ImageFormatRow* row = image_format_table::Find(static_cast<ImageFileFormat>(d.code));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->name, d.name);
    EXPECT_EQ(row->supported, d.supported);
    EXPECT_EQ(row->load, d.load);
  }
}

TEST(ImageFormatTableTest, EveryRowsSignatureDetectsItsOwnSamples) {
  for (const ImageFormatRow& row : image_format_table::Rows()) {
    SCOPED_TRACE(KeyOf(row));
    const std::vector<Sample>& samples = SamplesOf(row);
    if (row.signature == nullptr) {
      // Code 0 and XML are never detected and have no sample; WebP's is not
      // detected either.
      for (const Sample& sample : samples)
        EXPECT_EQ(ImageFormatSniffer::DetectBytes(sample.bytes), ImageFileFormat::Unrecognised) << sample.what;
      continue;
    }
    ASSERT_TRUE(row.code.has_value());
    ASSERT_FALSE(samples.empty()) << "a detected format needs a sample here";
    for (const Sample& sample : samples) {
      ASSERT_FALSE(sample.bytes.empty()) << sample.what << " is missing (scripts/setup, or the build's metafile material)";
      MemoryStream stream(sample.bytes);
      EXPECT_TRUE(row.signature(stream)) << sample.what;
      // Through the whole table: no row before this one takes the sample.
      EXPECT_EQ(ImageFormatSniffer::DetectBytes(sample.bytes), *row.code) << sample.what;
    }
  }
  const auto rows = image_format_table::Rows();
  for (const auto& entry : Samples()) {
    const std::string& key = entry.first;
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const ImageFormatRow& row) { return KeyOf(row) == key; }))
        << key << " has samples but no row";
  }
}

TEST(ImageFormatTableTest, EveryRowsHeaderReaderReadsItsSamples) {
  for (const ImageFormatRow& row : image_format_table::Rows()) {
    if (!row.code) continue;
    SCOPED_TRACE(KeyOf(row));
    for (const Sample& sample : SamplesOf(row)) {
      if (row.load == LoadRoad::Metafile) {
        EXPECT_THROW(HeaderOf(sample, *row.code), NotSupportedException) << sample.what;
      } else if (row.header == nullptr) {
        EXPECT_EQ(HeaderOf(sample, *row.code), ImageInfo::Make(0, 0, 100, 100, 96.0, 96.0)) << sample.what;
      } else {
        const ImageInfo info = HeaderOf(sample, *row.code);
        EXPECT_EQ(info.width, sample.width) << sample.what;
        EXPECT_EQ(info.height, sample.height) << sample.what;
      }
    }
  }
  // A code without a row reads as one without a header.
  EXPECT_EQ(HeaderOf({"PNG", ReadFileBytes(kGoImageTestdata + "video-001.png")}, static_cast<ImageFileFormat>(10)),
            ImageInfo::Make(0, 0, 100, 100, 96.0, 96.0));
}

// The graphics layer's list and the table name the same decoders, each once,
// and what it chooses for a row's sample is that row's decoder.
TEST(ImageFormatTableTest, EveryDecoderOfTheGraphicsLayerHasOneRowThatItDecodes) {
  std::map<gfx::ImageCodec, int> rowsPerCodec;
  for (const gfx::ImageCodec codec : gfx::ImageCodecs()) rowsPerCodec[codec] = 0;
  for (const ImageFormatRow& row : image_format_table::Rows()) {
    if (!row.decoder) continue;
    SCOPED_TRACE(KeyOf(row));
    ASSERT_TRUE(rowsPerCodec.count(*row.decoder)) << "the graphics layer has no such decoder";
    ++rowsPerCodec[*row.decoder];
    ASSERT_FALSE(SamplesOf(row).empty()) << "a decoded format needs a sample here";
    for (const Sample& sample : SamplesOf(row)) {
      const auto bitmap = gfx::Decode(*row.decoder, sample.bytes);
      EXPECT_EQ(bitmap->Width(), sample.width) << sample.what;
      EXPECT_EQ(bitmap->Height(), sample.height) << sample.what;
      if (row.load == LoadRoad::ByContent) {
        EXPECT_EQ(gfx::ChooseCodec(sample.bytes), row.decoder) << sample.what;
      } else {
        // A decoder of its own road is never chosen by the bytes.
        EXPECT_EQ(gfx::ChooseCodec(sample.bytes), std::nullopt) << sample.what;
      }
    }
  }
  for (const auto& [codec, rows] : rowsPerCodec) EXPECT_EQ(rows, 1) << NameOf(codec);
}

TEST(ImageFormatTableTest, TheLoaderFollowsEachRowsRoad) {
  const Sample png{"video-001.png", ReadFileBytes(kGoImageTestdata + "video-001.png"), 150, 103};
  for (const ImageFormatRow& row : image_format_table::Rows()) {
    if (!row.code) continue;
    SCOPED_TRACE(KeyOf(row));
    // Code 0 and XML have no sample of their own: a PNG shows their road.
    const bool borrowed = SamplesOf(row).empty();
    const std::vector<Sample> samples = borrowed ? std::vector<Sample>{png} : SamplesOf(row);
    // A format without a decoder (PICT, SVG, PDF, QuickTime) loads as the fallback picture.
    const bool decodes = borrowed || row.decoder.has_value();
    for (const Sample& sample : samples) {
      switch (row.load) {
        case LoadRoad::Refused:
        case LoadRoad::Metafile:
          try {
            LoadSample(sample, *row.code);
            ADD_FAILURE() << sample.what << " loaded";
          } catch (const ArgumentException& e) {
            EXPECT_STREQ(e.what(), "The image format is unsupported.") << sample.what;
          }
          break;
        case LoadRoad::OwnDecoder:
        case LoadRoad::ByContent: {
          const auto bitmap = LoadSample(sample, *row.code);
          ASSERT_NE(bitmap, nullptr) << sample.what;
          EXPECT_EQ(IsFallback(*bitmap), !decodes) << sample.what;
          if (decodes) {
            EXPECT_EQ(bitmap->Width(), sample.width) << sample.what;
          }
          break;
        }
      }
    }
  }
  // Bytes of any format decode by content under a code without a row, even
  // under one the loader cannot name.
  for (const int32_t code : {10, 31, 44, 1000, -1}) {
    const auto bitmap = LoadSample(png, static_cast<ImageFileFormat>(code));
    EXPECT_FALSE(IsFallback(*bitmap)) << code;
    EXPECT_EQ(bitmap->Width(), png.width) << code;
  }
}

TEST(ImageFormatTableTest, NamesAndSupportFollowTheRows) {
  for (int32_t code = -2; code < 64; ++code) {
    SCOPED_TRACE(code);
    const auto format = static_cast<ImageFileFormat>(code);
    const ImageFormatRow* row = image_format_table::Find(format);
    EXPECT_EQ(ImageFormatSniffer::IsSupported(format), row != nullptr && row->supported);
    if (row != nullptr && !row->name.empty()) {
      EXPECT_EQ(ImageLoader::FormatName(format), row->name);
    } else {
      try {
        ImageLoader::FormatName(format);
        ADD_FAILURE() << "named";
      } catch (const ArgumentException& e) {
        EXPECT_STREQ(e.what(), "imageType");
      }
    }
  }
}

}  // namespace
}  // namespace nelto::imaging
