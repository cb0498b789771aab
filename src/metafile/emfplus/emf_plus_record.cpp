/*
 * Decodes a record header in field order and limits the data reader to the bytes available.
 */
#include "metafile/emfplus/emf_plus_record.h"

#include <algorithm>

namespace nelto::metafile {

void EmfPlusRecord::Read(EmfRecordReader& comment, uint64_t commentEnd) {
  const uint64_t start = comment.Position();
  Type = comment.I16();
  Flags = comment.U16();
  Size = comment.I32();
  DataSize = comment.U32();
  End = start + static_cast<uint32_t>(Size);
  const uint64_t end = std::min<uint64_t>({End, commentEnd, comment.Size()});
  // With start 100 and Size 8, both values become 108: the length is 0, not a wrapped negative.
  const uint64_t dataStart = std::min(start + kHeaderSize, end);
  Reader = EmfRecordReader(comment.Sub(dataStart, end - dataStart));
}

}  // namespace nelto::metafile
