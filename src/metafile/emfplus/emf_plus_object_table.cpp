/*
 * Gathers an object's bytes from one or more records, then parses them in one go. The id and type
 * come from the first piece; PlayObject fills the pending buffer through Append, and Complete
 * parses it and stores the result.
 */
#include "metafile/emfplus/emf_plus_object_table.h"

#include <algorithm>

#include "foundation/exception.h"
#include "metafile/emfplus/emf_plus_object_reader.h"
#include "metafile/emfplus/emf_plus_playback_context.h"

namespace nelto::metafile {

void EmfPlusObjectTable::PlayObject(uint16_t flags, uint32_t dataSize, EmfRecordReader& data) {
  const uint64_t size = std::min<uint64_t>(dataSize, data.Remaining());
  const bool continued = (flags & kContinued) != 0;
  if (!continuing_) {
    pending_.clear();
    objectId_ = flags & 0xFF;
    objectType_ = (flags >> 8) & 0x7F;
    if (!continued) {
      totalSize_ = dataSize;
      Append(data, size);
      Complete();
      return;
    }
    // The total size field counts as part of the piece: a size of 20 carries 16 bytes of object
    // data.
    if (size < 4) throw ArgumentOutOfRangeException("count");
    continuing_ = true;
    totalSize_ = data.U32();
    Append(data, size - 4);
    // Not completed here even when the bytes already reach the total: the
    // next piece still belongs to this object.
    return;
  }
  if (size < 4) throw ArgumentOutOfRangeException("count");
  data.U32();  // the piece's total size
  Append(data, size - 4);
  // A piece without the flag ends the object even when bytes are short; a flagged one ends it on
  // reaching the total, as 60 and then 40 bytes do for 100.
  if (continued && pending_.size() < totalSize_) return;
  Complete();
}

void EmfPlusObjectTable::Append(EmfRecordReader& data, uint64_t count) {
  const auto bytes = data.Bytes(count);
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

void EmfPlusObjectTable::Complete() {
  // The buffer and the flag are reset before parsing, so an error there cannot leave the table in
  // the middle of an object.
  std::vector<uint8_t> data = std::move(pending_);
  pending_.clear();
  continuing_ = false;
  EmfPlusObjectReader reader(data, context_);
  std::optional<EmfPlusObject> object = reader.ReadObject(objectType_, data.size());
  if (object) context_.Objects().Set(objectId_, std::move(*object));
}

}  // namespace nelto::metafile
