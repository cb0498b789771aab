/*
 * Collects bytes from escape records instead of drawing them, by overriding the record hook of the
 * player's loop. PlayRecord appends one piece at a time and returns false to end the loop, and
 * complete_, recomputed with each accepted piece, decides whether TryExtract hands out the bytes.
 */
#include "metafile/players/wmf_embedded_emf_extractor.h"

#include <algorithm>

namespace nelto::metafile {

namespace {

constexpr int32_t kEscape = 0x0626;
constexpr uint16_t kEnhancedMetafileEscape = 15;
constexpr uint32_t kCommentIdentifier = 0x43464D57, kCommentType = 1, kVersion = 0x00010000;

}  // namespace

std::optional<std::vector<uint8_t>> WmfEmbeddedEmfExtractor::TryExtract(MetafileImage& metafile,
                                                                       render::MetafileRenderScope& scope) {
  WmfEmbeddedEmfExtractor extractor(scope, metafile);
  extractor.Run(false, false);
  if (!extractor.complete_) return std::nullopt;
  return std::move(extractor.gathered_);
}

std::shared_ptr<GroupNode> WmfEmbeddedEmfExtractor::Process() {
  PlayAll();
  // The outcome lies in gathered_ and complete_, so the group is empty and no device is made.
  return std::make_shared<GroupNode>();
}

bool WmfEmbeddedEmfExtractor::PlayRecord(const WmfRecordHeader& header, WmfRecordReader& reader) {
  if (header.Function() != kEscape) return false;
  if (reader.U16() != kEnhancedMetafileEscape) return false;
  reader.Skip(2);  // ByteCount
  if (reader.U32() != kCommentIdentifier || reader.U32() != kCommentType || reader.U32() != kVersion) return false;
  reader.Skip(6);  // Checksum, Flags
  const uint32_t recordCount = reader.U32();
  const uint32_t pieceSize = reader.U32();
  const uint32_t remaining = reader.U32();
  const uint32_t total = reader.U32();
  // The piece is what the record holds of it, and the pieces never grow past
  // the size they announce, nor past the WMF itself: no claim sizes anything.
  const uint64_t piece = std::min<uint64_t>(pieceSize, reader.Remaining());
  // With total 100 and 60 bytes gathered, a piece of 40 is taken and one of 41 refused.
  if (total > Metafile().Data().size() || gathered_.size() + piece > total) {
    complete_ = false;
    return false;
  }
  const auto bytes = reader.Bytes(piece);
  gathered_.insert(gathered_.end(), bytes.begin(), bytes.end());
  ++recordsSeen_;
  // All three counts must agree: pieces of 60 and 40 for a total of 100 need remaining 0 and
  // recordCount 2 in the second record.
  complete_ = gathered_.size() == total && remaining == 0 && recordCount == static_cast<uint32_t>(recordsSeen_);
  return gathered_.size() < total;
}

}  // namespace nelto::metafile
