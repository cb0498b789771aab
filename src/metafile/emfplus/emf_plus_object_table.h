// Collects the data of Object records, one object at a time (an object may
// be split over several records, each flagged 0x8000 but the last), and
// stores the parsed object under its id. What it keeps is never sized by the
// object's claimed total: only the bytes the records carry are appended.
#pragma once

#include <cstdint>
#include <vector>

#include "metafile/playback/emf_record_reader.h"

namespace nelto::metafile {

class EmfPlusPlaybackContext;

class EmfPlusObjectTable {
 public:
  static constexpr uint16_t kContinued = 0x8000;

  explicit EmfPlusObjectTable(EmfPlusPlaybackContext& context) : context_(context) {}

  // data: the record's data, ending where the record and its comment end;
  // dataSize is cut to it. A continued piece with fewer than four bytes
  // fails with the out-of-range error, a missing total size field with the
  // end-of-data error.
  void PlayObject(uint16_t flags, uint32_t dataSize, EmfRecordReader& data);
  void Complete();

  bool Continuing() const { return continuing_; }
  size_t PendingSize() const { return pending_.size(); }

 private:
  void Append(EmfRecordReader& data, uint64_t count);

  EmfPlusPlaybackContext& context_;
  std::vector<uint8_t> pending_;
  int32_t objectId_ = 0;
  int32_t objectType_ = 0;
  uint32_t totalSize_ = 0;
  bool continuing_ = false;
};

}  // namespace nelto::metafile
