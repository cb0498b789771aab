// The EMF a WMF may carry in its META_ESCAPE records (escape 15, the
// enhanced-metafile comment), gathered piece by piece from the first record
// on. Gathering stops at the first record of another kind; the bytes are
// handed on only when the pieces add up to the EMF size they announce.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "metafile/players/wmf_player.h"

namespace nelto::metafile {

class WmfEmbeddedEmfExtractor final : public WmfPlayer {
 public:
  using WmfPlayer::WmfPlayer;

  // The complete EMF, or nothing.
  static std::optional<std::vector<uint8_t>> TryExtract(MetafileImage& metafile, render::MetafileRenderScope& scope);

  bool Complete() const { return complete_; }
  const std::vector<uint8_t>& Gathered() const { return gathered_; }

 protected:
  std::shared_ptr<GroupNode> Process() override;
  bool PlayRecord(const WmfRecordHeader& header, WmfRecordReader& reader) override;

 private:
  std::vector<uint8_t> gathered_;
  int32_t recordsSeen_ = 0;
  bool complete_ = false;
};

}  // namespace nelto::metafile
