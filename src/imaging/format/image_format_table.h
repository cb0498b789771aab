// The one list of image formats: one row per format, read by detection
// (ImageFormatSniffer::Detect and IsSupported), the header readers
// (ImageFormatSniffer::ReadImageInfo), the image loader (Load, FormatName) and
// the scan road's image input (its host codes and file extensions). A format
// is added by adding its row, and its decoder to the graphics layer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "foundation/stream.h"
#include "gfx/codec/image_codec.h"
#include "imaging/format/image_file_format.h"
#include "imaging/format/image_info.h"

namespace nelto::imaging {

// What ImageLoader::Load does with a format code.
enum class LoadRoad : uint8_t {
  // The graphics layer's decoders choose by the bytes' signature, whatever the
  // code says (PNG bytes under the JPEG code decode as PNG); bytes that none of
  // them takes give the fallback picture.
  ByContent,
  // Fails with "The image format is unsupported.".
  Refused,
  // Metafile playback. Until the build has it, refused as above rather than
  // handed to the raster decoders.
  Metafile,
  // The row's decoder alone; its failures are the caller's.
  OwnDecoder,
};

// What the scan road's image input takes of a format: the host's code for a
// stream of it (its own numbering, not the format code) and the file
// extensions that select it (lower case, with the dot).
struct ScanInput {
  int32_t code = 0;
  std::span<const std::u16string_view> extensions = {};
};

struct ImageFormatRow {
  // Absent for a format that only the graphics layer's decoders know: its
  // bytes decode under every code that goes by content, but detection answers
  // Unrecognised for them and no code names them.
  std::optional<ImageFileFormat> code = std::nullopt;
  // What ImageLoader::FormatName gives for the code; empty for a code that it
  // refuses ("imageType").
  std::string_view name = {};
  // The single test detection runs for the format. Rows stand in the order
  // detection tries them and the first test that holds decides; null for a
  // code that detection never answers.
  bool (*signature)(Stream&) = nullptr;
  // ImageFormatSniffer::ReadImageInfo's reader for the code, from the stream's
  // position; null gives bounds (0, 0, 100, 100) at 96 dpi, default-resolution
  // flag clear.
  ImageInfo (*header)(Stream&) = nullptr;
  // The graphics layer's decoder for the format's bytes; absent where none
  // exists (a PICT or an SVG then loads as the fallback picture).
  std::optional<gfx::ImageCodec> decoder = std::nullopt;
  LoadRoad load = LoadRoad::ByContent;
  // ImageFormatSniffer::IsSupported: the library turns the format into a
  // bitmap (PICT and SVG count, although they load as the fallback picture).
  bool supported = false;
  // Absent for a format the scan road does not take by name or host code.
  std::optional<ScanInput> input = std::nullopt;
};

namespace image_format_table {

// Every row, in detection order; the rows that detection never answers have
// no signature.
std::span<const ImageFormatRow> Rows();
// The row of a code, or null for a code without one (every such code loads by
// content, has no name, no header and is not supported).
const ImageFormatRow* Find(ImageFileFormat code);
// What Load does with the code: the row's road, by content without a row.
LoadRoad LoadRoadOf(ImageFileFormat code);
// The row whose scan input takes the extension (lower case, with the dot).
const ImageFormatRow* FindByExtension(std::u16string_view extension);
// The loader's code for the scan input's host code: the row's code where the
// row decodes with its own decoder alone, else the code that goes by content
// (host codes without a row included, since a stream's code is stored without
// a range test).
ImageFileFormat LoadCodeOfScanInput(int32_t hostCode);

}  // namespace image_format_table

}  // namespace nelto::imaging
