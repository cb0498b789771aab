/*
 * Opens a metafile: finds its kind, reads the headers that kind has and derives the bounds and the
 * resolution from them. The constructor runs these steps in a fixed order, bytes, kind, headers,
 * bounds, since the later ones use what the earlier ones stored. A WMF without a placeable header
 * gets its bounds from one scanner function shared by the whole process, which is called with the
 * image while it is still being constructed.
 */
#include "metafile/playback/metafile_image.h"

#include <atomic>
#include <cmath>
#include <limits>

#include "foundation/bounded_reader.h"
#include "foundation/exception.h"
#include "foundation/stream_util.h"
#include "imaging/format/image_format_sniffer.h"
#include "metafile/playback/metafile_font_defaults.h"
#include "render/metafile_render_scope.h"

namespace nelto::metafile {

namespace {

constexpr const char* kUnknownType = "Unknown metafile type.";

// Atomic, as one thread may install the scanner while another opens a metafile.
std::atomic<MetafileImage::WmfBoundsScanner> wmfBoundsScanner{nullptr};

bool IsWmf(MetafileKind kind) { return kind == MetafileKind::StandardWmf || kind == MetafileKind::PlaceableWmf; }

bool IsEmf(MetafileKind kind) {
  return kind == MetafileKind::Emf || kind == MetafileKind::EmfPlusOnly || kind == MetafileKind::EmfPlusDual;
}

// Position counts too: {5, 0, 0, 0} is empty but not all zero, so it is kept as bounds.
bool AllZero(const Rectangle& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

}  // namespace

MetafileImage::MetafileImage(Stream& stream, Size defaultSize) : stream_(stream), defaultSize_(defaultSize) {
  if (auto* memory = dynamic_cast<MemoryStream*>(&stream)) {
    data_ = memory->View();
  } else {
    owned_ = StreamUtil::ReadAllBytes(&stream);
    data_ = owned_;
  }
  kind_ = imaging::ImageFormatSniffer::DetectMetafileKind(stream);
  if (kind_ == MetafileKind::Unrecognised) throw InvalidOperationException(kUnknownType);
  ReadHeader();
  bounds_ = ComputeBounds();
}

void MetafileImage::ReadHeader() {
  BoundedReader reader(data_);
  if (IsEmf(kind_)) {
    emfHeader_ = EmfHeader::Read(reader);
  } else if (kind_ == MetafileKind::PlaceableWmf) {
    // Both reads advance the one reader, so the WMF header is taken right after the placeable one:
    // 22 + 18 = 40 bytes in all.
    placeableHeader_ = PlaceableMetafileHeader::Read(reader);
    wmfHeader_ = WmfHeader::Read(reader);
  } else if (kind_ == MetafileKind::StandardWmf) {
    wmfHeader_ = WmfHeader::Read(reader);
  }
  // The position is kept in 32 bits; only an EMF header of more than 2 GiB
  // could reach past them.
  headerEnd_ = SaturateToInt32(static_cast<int64_t>(reader.Position()));
}

Rectangle MetafileImage::ComputeBounds() {
  Rectangle bounds;
  switch (kind_) {
    case MetafileKind::Unrecognised:
      throw InvalidOperationException(kUnknownType);
    case MetafileKind::StandardWmf:
      bounds = ScanWmfBounds();
      if (AllZero(bounds)) bounds = {0, 0, defaultSize_.width, defaultSize_.height};
      break;
    case MetafileKind::PlaceableWmf: {
      const PlaceableMetafileHeader& p = *placeableHeader_;
      // The subtraction is done in 32 bits, where 32767 - (-32768) = 65535 still fits. An empty or
      // mirrored box, such as Left 100 and Right 40, falls back to the default size.
      if (int32_t{p.Right} - p.Left > 0 && int32_t{p.Bottom} - p.Top > 0) {
        bounds = p.GetBounds();
      } else {
        bounds = {0, 0, defaultSize_.width, defaultSize_.height};
      }
      break;
    }
    case MetafileKind::Emf:
    case MetafileKind::EmfPlusOnly:
    case MetafileKind::EmfPlusDual:
      bounds = emfHeader_->PixelBounds;
      break;
  }
  // Still all zero here for an EMF header with empty pixel bounds at the origin, or for a 0 x 0
  // default size.
  if (AllZero(bounds)) bounds = {0, 0, 1, 1};
  return bounds;
}

void MetafileImage::SetWmfBoundsScanner(WmfBoundsScanner scanner) { wmfBoundsScanner.store(scanner); }

Rectangle MetafileImage::ScanWmfBounds() {
  // The measuring playback works in this frame.
  bounds_ = {0, 0, defaultSize_.width, defaultSize_.height};
  // Loaded once, so that the pointer tested is the pointer called.
  const WmfBoundsScanner scanner = wmfBoundsScanner.load();
  if (scanner == nullptr) {
    throw NotSupportedException("Measuring a WMF without a placeable header is not supported.");
  }
  render::MetafileRenderScope scope(&MetafileFontDefaults::Instance());
  // The kind, data and headers are already set when the scanner sees the image; the constructor
  // then replaces the provisional bounds_ with the final result.
  return BoundsFromScan(scanner(*this, scope));
}

Rectangle MetafileImage::BoundsFromScan(const RectangleF& extent) {
  if (std::isinf(extent.width) || std::isinf(extent.height)) {
    return {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
            std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
  }
  return {RoundToInt32Saturated(extent.x), RoundToInt32Saturated(extent.y), RoundToInt32Saturated(extent.width),
          RoundToInt32Saturated(extent.height)};
}

float MetafileImage::GetDpiX() const {
  if (IsWmf(kind_)) return GetWmfDpi();
  if (IsEmf(kind_)) return emfHeader_->GetDpiX();
  throw InvalidOperationException(kUnknownType);
}

float MetafileImage::GetDpiY() const {
  if (IsWmf(kind_)) return GetWmfDpi();
  if (IsEmf(kind_)) return emfHeader_->GetDpiY();
  throw InvalidOperationException(kUnknownType);
}

float MetafileImage::GetWmfDpi() const {
  return kind_ == MetafileKind::PlaceableWmf ? static_cast<float>(placeableHeader_->Inch) : 96.0f;
}

}  // namespace nelto::metafile
