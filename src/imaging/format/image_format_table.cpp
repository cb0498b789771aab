#include "imaging/format/image_format_table.h"

#include <vector>

#include "foundation/exception.h"
#include "imaging/format/exif_reader.h"
#include "imaging/format/image_format_sniffer.h"

namespace nelto::imaging {

namespace {

using F = ImageFileFormat;
using S = ImageFormatSniffer;
using gfx::ImageCodec;

constexpr std::u16string_view kTiffExtensions[] = {u".tif", u".tiff"};
constexpr std::u16string_view kBmpExtensions[] = {u".bmp"};
constexpr std::u16string_view kPngExtensions[] = {u".png"};
constexpr std::u16string_view kJpegExtensions[] = {u".jpg", u".jpeg"};
constexpr std::u16string_view kGifExtensions[] = {u".gif"};

ImageInfo ReadFirstIconEntryInfo(Stream& stream) { return S::ReadIcoEntryInfo(stream, 0); }

constexpr ImageFormatRow kRows[] = {
    // Never detected: code 0 is what detection answers when no test holds.
    {.code = F::Unrecognised, .name = "UNKNOWN", .load = LoadRoad::Refused},
    {.code = F::Xml, .name = "XML"},

    // Detected, in this order.
    // The metafiles have no decoder in the graphics layer: playback draws
    // them, through the loader's metafile road, and reads their headers.
    {.code = F::Wmf,
     .name = "WMF",
     .signature = S::IsWmf,
     .header = S::ReadMetafileInfo,
     .load = LoadRoad::Metafile,
     .supported = true},
    {.code = F::Emf,
     .name = "EMF",
     .signature = S::IsEmf,
     .header = S::ReadMetafileInfo,
     .load = LoadRoad::Metafile,
     .supported = true},
    {.code = F::Jpeg,
     .name = "JPEG",
     .signature = S::IsJpeg,
     .header = S::ReadJpegInfo,
     .decoder = ImageCodec::Jpeg,
     .supported = true,
     .input = ScanInput{.code = 3, .extensions = kJpegExtensions}},
    {.code = F::Png,
     .name = "PNG",
     .signature = S::IsPng,
     .header = S::ReadPngInfo,
     .decoder = ImageCodec::Png,
     .supported = true,
     .input = ScanInput{.code = 2, .extensions = kPngExtensions}},
    {.code = F::Bmp,
     .name = "BMP",
     .signature = S::IsBmp,
     .header = S::ReadBmpInfo,
     .decoder = ImageCodec::Bmp,
     .supported = true,
     .input = ScanInput{.code = 1, .extensions = kBmpExtensions}},
    // No decoder: a PICT loads as the fallback picture.
    {.code = F::Pict, .name = "PICT", .signature = S::IsPict, .header = S::ReadPictInfo, .supported = true},
    {.code = F::Gif,
     .name = "GIF",
     .signature = S::IsGif,
     .header = S::ReadGifInfo,
     .decoder = ImageCodec::Gif,
     .supported = true,
     .input = ScanInput{.code = 4, .extensions = kGifExtensions}},
    {.code = F::Tiff,
     .name = "TIFF",
     .signature = ExifReader::IsTiff,
     .header = S::ReadTiffInfo,
     .decoder = ImageCodec::Tiff,
     .load = LoadRoad::OwnDecoder,
     .supported = true,
     .input = ScanInput{.code = 0, .extensions = kTiffExtensions}},
    // Detected, not supported; the loader still takes the code by content.
    {.code = F::Pdf, .signature = S::IsPdf},
    // No decoder: an SVG loads as the fallback picture.
    {.code = F::Svg, .signature = S::IsSvg, .supported = true},
    {.code = F::QuickTime, .signature = S::IsQuickTime},
    {.code = F::Ico,
     .signature = S::IsIco,
     .header = ReadFirstIconEntryInfo,
     .decoder = ImageCodec::Ico,
     .supported = true},

    // Decoded by content under every code that goes by content, but without a
    // code, a name or an extension of its own.
    {.decoder = ImageCodec::WebP},
};

}  // namespace

namespace image_format_table {

std::span<const ImageFormatRow> Rows() { return kRows; }

const ImageFormatRow* Find(ImageFileFormat code) {
  for (const ImageFormatRow& row : kRows)
    if (row.code == code) return &row;
  return nullptr;
}

LoadRoad LoadRoadOf(ImageFileFormat code) {
  const ImageFormatRow* row = Find(code);
  return row != nullptr ? row->load : LoadRoad::ByContent;
}

const ImageFormatRow* FindByExtension(std::u16string_view extension) {
  for (const ImageFormatRow& row : kRows) {
    if (!row.input) continue;
    for (const std::u16string_view candidate : row.input->extensions)
      if (candidate == extension) return &row;
  }
  return nullptr;
}

ImageFileFormat LoadCodeOfScanInput(int32_t hostCode) {
  for (const ImageFormatRow& row : kRows)
    if (row.input && row.input->code == hostCode && row.load == LoadRoad::OwnDecoder) return *row.code;
  return ImageFileFormat::Png;  // ImageLoader::kByContent
}

}  // namespace image_format_table

ImageFileFormat ImageFormatSniffer::Detect(Stream* stream) {
  if (stream == nullptr || stream->Length() == 0) return ImageFileFormat::Unrecognised;
  const int64_t p = stream->Position();
  try {
    for (const ImageFormatRow& row : kRows) {
      if (row.signature == nullptr) continue;
      const bool holds = row.signature(*stream);
      stream->SetPosition(p);
      if (holds) return *row.code;
    }
  } catch (const Exception&) {
    // One test running out of bytes ends detection: later tests are not tried.
  }
  stream->SetPosition(p);
  return ImageFileFormat::Unrecognised;
}

ImageFileFormat ImageFormatSniffer::DetectBytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return ImageFileFormat::Unrecognised;
  MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return Detect(&stream);
}

bool ImageFormatSniffer::IsSupported(ImageFileFormat format) {
  const ImageFormatRow* row = image_format_table::Find(format);
  return row != nullptr && row->supported;
}

}  // namespace nelto::imaging
