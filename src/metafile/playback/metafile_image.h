// A metafile opened from a seekable stream: its kind, the header(s) of that
// kind, and from them its bounds in device pixels and its resolution. Complete
// after construction; the players read its bytes, headers and bounds.
//
// The stream is not owned and never closed. Its content is read in place when
// it is a memory stream (which must then not be written while the image
// lives), or copied once otherwise; every record loop reads that content
// through bounded readers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/stream.h"
#include "imaging/format/metafile_kind.h"
#include "metafile/playback/metafile_headers.h"

namespace nelto::render {
class MetafileRenderScope;
}

namespace nelto::metafile {

using imaging::MetafileKind;

class MetafileImage {
 public:
  // The size used when a metafile gives no usable bounds.
  static constexpr Size kDefaultSize{1280, 1024};

  // Fails with "Unknown metafile type." when the stream holds no metafile,
  // "Metafile checksum is invalid." for a damaged placeable header, and with
  // the end-of-data error when a header is cut short.
  explicit MetafileImage(Stream& stream, Size defaultSize = kDefaultSize);

  MetafileImage(const MetafileImage&) = delete;
  MetafileImage& operator=(const MetafileImage&) = delete;

  Stream& GetStream() const { return stream_; }
  // The whole metafile.
  std::span<const uint8_t> Data() const { return data_; }

  const WmfHeader* GetWmfHeader() const { return wmfHeader_ ? &*wmfHeader_ : nullptr; }
  const PlaceableMetafileHeader* GetPlaceableHeader() const { return placeableHeader_ ? &*placeableHeader_ : nullptr; }
  const EmfHeader* GetEmfHeader() const { return emfHeader_ ? &*emfHeader_ : nullptr; }
  MetafileKind Kind() const { return kind_; }
  // Just after the header(s): where the record loops start.
  int32_t HeaderEnd() const { return headerEnd_; }
  Size DefaultSize() const { return defaultSize_; }
  // In device pixels.
  const Rectangle& Bounds() const { return bounds_; }

  // WMF kinds: GetWmfDpi on both axes; EMF kinds: the header's.
  float GetDpiX() const;
  float GetDpiY() const;
  // A placeable header's Inch (signed, so above 32767 it is negative); 96
  // for every other kind.
  float GetWmfDpi() const;

  // Measures a WMF without a placeable header by playing it through the size
  // scanning device, under the scope it is given, and returns the extent of
  // what was drawn (infinite when nothing was). The WMF player provides it;
  // until one is installed such metafiles cannot be opened.
  using WmfBoundsScanner = RectangleF (*)(MetafileImage& image, render::MetafileRenderScope& scope);
  static void SetWmfBoundsScanner(WmfBoundsScanner scanner);
  // A scanner's extent as bounds: an infinite width or height (nothing was
  // drawn) gives (INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX); otherwise each
  // value is rounded, halves to even, and held within int32.
  static Rectangle BoundsFromScan(const RectangleF& extent);

 private:
  void ReadHeader();
  Rectangle ComputeBounds();
  Rectangle ScanWmfBounds();

  Stream& stream_;
  std::vector<uint8_t> owned_;
  std::span<const uint8_t> data_;
  std::optional<WmfHeader> wmfHeader_;
  std::optional<PlaceableMetafileHeader> placeableHeader_;
  std::optional<EmfHeader> emfHeader_;
  MetafileKind kind_ = MetafileKind::Unrecognised;
  int32_t headerEnd_ = 0;
  Size defaultSize_;
  Rectangle bounds_;
};

}  // namespace nelto::metafile
