// The 12-byte header of an EMF+ record and the reader over its data, which
// ends where the record ends or where its comment ends, whichever comes
// first: no field of a record is ever read from the next record or from the
// EMF records after the comment.
#pragma once

#include <cstdint>

#include "metafile/playback/emf_record_reader.h"

namespace nelto::metafile {

struct EmfPlusRecord {
  static constexpr uint64_t kHeaderSize = 12;

  // Reads the header at the comment reader's position; commentEnd is the
  // position where the comment's EMF+ data ends. The data reader is then
  // positioned after the header.
  void Read(EmfRecordReader& comment, uint64_t commentEnd);

  uint16_t Flags = 0;
  // Position of the record's first byte plus Size, as claimed.
  uint64_t End = 0;
  uint32_t DataSize = 0;
  int32_t Size = 0;
  int32_t Type = 0;
  EmfRecordReader Reader;

  // The low 8 bits of the flags name the object a record uses.
  int32_t ObjectId() const { return Flags & 0xFF; }
};

}  // namespace nelto::metafile
