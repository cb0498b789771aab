/*
 * Recognises image formats by reading signature and header fields from a stream and comparing them
 * with fixed values. The stream tests mostly start at the current position and leave it moved, so
 * a caller that runs several must reset it in between. The overloads for byte spans wrap a copy of
 * the bytes in a stream and reuse the same tests. Metafile detection builds on them, then walks
 * into the second EMF record to tell plain EMF from the EMF+ kinds.
 */
#include "imaging/format/image_format_sniffer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "foundation/text/bom_text_reader.h"
#include "foundation/text/encoding/text_encoding.h"
#include "gfx/codec/image_codec.h"
#include "imaging/format/fallback_picture.h"
#include "imaging/format/ignorable_text_search.h"
#include "foundation/byte_reader.h"
#include "foundation/bounded_reader.h"
#include "foundation/stream_util.h"

namespace nelto::imaging {

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kEmfSignature = 0x464D4520;  // " EMF"
constexpr uint32_t kEmfPlusSignature = 0x2B464D45;  // "EMF+"
constexpr uint32_t kGdiCommentRecord = 70;
constexpr uint16_t kEmfPlusHeaderRecord = 0x4001;
constexpr std::u16string_view kSvgNamespace = u"http://www.w3.org/2000/svg";
// Counted in decoded characters, ignorable ones included: UTF-16 text with a NUL beside each
// letter has only about 512 letters inside this window.
constexpr size_t kSvgSearchLength = 1024;

// A bit count of 0 is refused, as is any other depth not listed.
bool IsBmpBitCount(uint16_t bitCount) {
  switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
  }
}

bool ContainsSvgNamespace(const std::u16string& text) {
  return IgnorableTextSearch::Contains(std::u16string_view(text).substr(0, kSvgSearchLength), kSvgNamespace);
}

// The test works on a private copy, so it cannot move the position of a stream the bytes were
// peeked from.
template <class Test>
bool OverBytes(std::span<const uint8_t> bytes, Test test) {
  MemoryStream stream(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  return test(stream);
}

}  // namespace

bool ImageFormatSniffer::IsBareDib(Stream& stream) {
  const int64_t q = stream.Position();
  stream.SetPosition(0);
  if (stream.Length() < 2) return false;
  std::array<uint8_t, 2> b{};
  const size_t n = stream.ReadFully(b);
  stream.SetPosition(q);
  // 40 is the size field that opens a BITMAPINFOHEADER, stored low byte first, so the bytes must
  // be 28 00 in hexadecimal.
  return n == 2 && (b[0] | (b[1] << 8)) == 40;
}

MetafileKind ImageFormatSniffer::DetectMetafileKind(Stream& stream) {
  stream.SetPosition(0);
  // The WMF tests run on this peeked copy, so the stream is still at 0 when DetectEmfKind starts
  // reading from it.
  const std::vector<uint8_t> head = StreamUtil::PeekBytes(stream, 512);
  if (IsStandardWmf(head)) return MetafileKind::StandardWmf;
  if (IsPlaceableWmf(head)) return MetafileKind::PlaceableWmf;
  return DetectEmfKind(stream);
}

MetafileKind ImageFormatSniffer::DetectEmfKind(Stream& stream) {
  const std::vector<uint8_t> head = StreamUtil::PeekBytes(stream, 512);
  if (!IsEmf(head)) return MetafileKind::Unrecognised;
  ByteReader reader(stream);
  (void)reader.U32();
  const uint32_t headerSize = reader.U32();
  // The header size serves as an absolute position, which holds only when the EMF begins at the
  // start of the stream. With a header of 108 bytes, the second record starts at 108, its EMF+
  // signature is read at 120, the EMF+ record type at 124 and the flags at 126.
  reader.Seek(headerSize);
  if (reader.U32() != kGdiCommentRecord) return MetafileKind::Emf;
  // Steps over the comment record's size and its data size, four bytes each.
  reader.Skip(8);
  if (reader.U32() != kEmfPlusSignature) return MetafileKind::Emf;
  if (reader.U16() != kEmfPlusHeaderRecord) return MetafileKind::Emf;
  // Bit 0 of the EMF+ header flags marks a file that also carries plain EMF records for the same
  // drawing.
  return (reader.U16() & 1) != 0 ? MetafileKind::EmfPlusDual : MetafileKind::EmfPlusOnly;
}

std::vector<uint8_t> ImageFormatSniffer::FallbackImageBytes() { return FallbackPicture::CopyBytes(); }

bool ImageFormatSniffer::IsStandardWmf(Stream& stream) {
  // The fields read below add up to 18 bytes: 2 + 2 + 2 + 4 + 2 + 4 + 2. The unnamed reads only
  // advance the reader to the last field, which must be 0.
  if (stream.Length() < 18) return false;
  ByteReader reader(stream);
  const uint16_t type = reader.U16();
  if (type != 0 && type != 1) return false;
  if (reader.U16() != 9) return false;
  reader.U16();  // version
  reader.U32();  // size in words
  reader.U16();  // number of objects
  reader.U32();  // largest record
  return reader.U16() == 0;
}

bool ImageFormatSniffer::IsStandardWmf(std::span<const uint8_t> bytes) {
  return OverBytes(bytes, [](Stream& s) { return IsStandardWmf(s); });
}

bool ImageFormatSniffer::IsPlaceableWmf(Stream& stream) {
  ByteReader reader(stream);
  // Six bytes cover the key and the 16-bit field after it; shorter data is answered with false
  // instead of running out.
  if (reader.Remaining() < 6) return false;
  if (reader.U32() != kPlaceableKey) return false;
  return reader.U16() == 0;
}

bool ImageFormatSniffer::IsPlaceableWmf(std::span<const uint8_t> bytes) {
  return OverBytes(bytes, [](Stream& s) { return IsPlaceableWmf(s); });
}

bool ImageFormatSniffer::IsWmf(Stream& stream) {
  const int64_t p = stream.Position();
  if (IsStandardWmf(stream)) return true;
  // The first test has moved the stream, so the second needs the starting position back.
  stream.SetPosition(p);
  return IsPlaceableWmf(stream);
}

bool ImageFormatSniffer::IsEmf(Stream& stream) {
  ByteReader reader(stream);
  // 44 bytes reach the end of the four-byte signature at offset 40.
  if (reader.Remaining() < 44) return false;
  if (reader.U32() != 1) return false;
  // The signature is read at offset 40 of the stream itself, not of the
  // position the test started from.
  reader.Seek(40);
  return reader.U32() == kEmfSignature;
}

bool ImageFormatSniffer::IsEmf(std::span<const uint8_t> bytes) {
  return OverBytes(bytes, [](Stream& s) { return IsEmf(s); });
}

bool ImageFormatSniffer::IsJpeg(Stream& stream) {
  ByteReader reader(stream);
  // The second byte is read only after an FF, so data starting with anything else needs just one
  // byte.
  if (reader.U8() != 0xFF) return false;
  return reader.U8() == 0xD8;
}

bool ImageFormatSniffer::IsPng(Stream& stream) {
  // Two halves of four bytes, the second read only when the first matches: a
  // short stream that starts otherwise is no PNG, not the end of detection.
  ByteReader reader(stream);
  constexpr size_t kHalf = gfx::kPngSignature.size() / 2;
  std::span<const uint8_t> first = reader.Bytes(kHalf);
  if (!std::equal(first.begin(), first.end(), gfx::kPngSignature.begin())) return false;
  std::span<const uint8_t> second = reader.Bytes(kHalf);
  return std::equal(second.begin(), second.end(), gfx::kPngSignature.begin() + kHalf);
}

bool ImageFormatSniffer::IsBmp(Stream& stream) {
  ByteReader reader(stream);
  if (reader.U16() != 0x4D42) return false;
  const uint32_t fileSize = reader.U32();
  reader.Skip(4);
  const uint32_t bitsOffset = reader.U32();
  // A file size of 0 is tolerated. Otherwise the pixels must not start beyond the file's stated
  // end: size 50 with offset 54 is refused.
  if (fileSize != 0 && fileSize < bitsOffset) return false;
  const uint32_t headerSize = reader.U32();
  // The 12-byte header stores width and height in 16 bits, so its plane count and bit count sit
  // four bytes earlier than in the larger headers.
  if (headerSize == 12) {
    reader.Skip(4);  // 16-bit width and height
    if (reader.U16() != 1) return false;
    return IsBmpBitCount(reader.U16());
  }
  // 16 bytes is the least that holds the size, width, height, planes and bit count: 4 + 4 + 4 + 2
  // + 2. Sizes 13 to 15 are therefore refused.
  if (headerSize < 16) return false;
  reader.Skip(8);  // 32-bit width and height
  if (reader.U16() != 1) return false;
  return IsBmpBitCount(reader.U16());
}

bool ImageFormatSniffer::IsPict(Stream& stream) {
  if (stream.Length() <= 12) return false;
  ByteReader reader(stream, ByteOrder::kBigEndian);
  // Passes the 16-bit picture size and the four 16-bit edges of the frame, all big-endian in this
  // format.
  reader.Skip(10);
  const uint16_t version = reader.U16();
  if (version == 0x0011) return reader.U16() == 0x02FF;
  // Version-1 pictures ("11 01") are not taken: no decoder reads them, and
  // the opcode pair is too weak a marker to outrank the later tests.
  return false;
}

bool ImageFormatSniffer::IsGif(Stream& stream) {
  ByteReader reader(stream);
  if (reader.Remaining() < 4) return false;
  const auto b = reader.Bytes(3);
  // The version digits are not compared, so GIF87a and GIF89a both pass.
  return b[0] == 'G' && b[1] == 'I' && b[2] == 'F';
}

bool ImageFormatSniffer::IsPdf(std::span<const uint8_t> bytes) {
  // The size check comes first because the comparison reads four bytes.
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "%PDF", 4) == 0;
}

bool ImageFormatSniffer::IsPdf(Stream& stream) { return IsPdf(StreamUtil::PeekBytes(stream, 4)); }

// Looks for the SVG namespace in the text decoded first, and decodes more only when an XML
// declaration suggests it may still follow. The search window is the same after growing, so the
// second look helps when the first decode gave less text than the window holds.
bool ImageFormatSniffer::IsSvg(Stream& stream) {
  BomTextReader text(stream, TextEncoding::Utf8());
  text.DecodeText();
  if (ContainsSvgNamespace(text.Text())) return true;
  const auto head = std::u16string_view(text.Text()).substr(0, kSvgSearchLength);
  if (!IgnorableTextSearch::Contains(head, u"<?xml")) return false;
  text.GrowAndDecodeText();
  return ContainsSvgNamespace(text.Text());
}

bool ImageFormatSniffer::IsQuickTime(Stream& stream) {
  if (stream.Position() + 16 > stream.Length()) return false;
  ByteReader reader(stream);
  const auto b = reader.Bytes(16);
  // The first four bytes hold the size of the opening box and are not compared; the type and brand
  // follow at offset 4.
  return std::memcmp(b.data() + 4, "ftypqt", 6) == 0;
}

bool ImageFormatSniffer::IsIco(Stream& stream) {
  ByteReader reader(stream);
  if (reader.U16() != 0) return false;
  if (reader.U16() != 1) return false;
  // Type 1 means icon, so cursor files, which use 2, have already been refused. An empty directory
  // is refused as well.
  const uint16_t count = reader.U16();
  if (count == 0) return false;
  // Every directory entry must pass, not just the first. An entry takes 16 bytes, 3 + 1 + 2 + 2 +
  // 4 + 4, so a file with two entries is read up to byte 38; the image data itself is not visited.
  for (uint16_t i = 0; i < count; ++i) {
    reader.Skip(3);  // width, height, colour count
    if (reader.U8() != 0) return false;
    const uint16_t planes = reader.U16();
    if (planes != 0 && planes != 1) return false;
    reader.U16();  // bit count
    reader.U32();  // size
    reader.U32();  // offset
  }
  return true;
}

}  // namespace nelto::imaging
