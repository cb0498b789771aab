/*
 * Turns lists of text blocks into handle records through the marshaller for general objects.
 */
#include "capi/values/text_blocks.h"

#include "capi/marshal.h"
#include "foundation/object.h"

namespace nelto::capi::values {

IntPtrArray BlockHandles(const std::vector<std::shared_ptr<ocr::IOCRTextBlock>>& blocks) {
  // A vector of block pointers does not convert to a vector of Object pointers, so the elements
  // are copied one by one, sharing ownership during the call.
  const std::vector<std::shared_ptr<Object>> objects(blocks.begin(), blocks.end());
  return GetIntPtrArray(&objects);
}

IntPtrArray BlockHandles(const std::vector<std::shared_ptr<ocr::IOCRTextBlock>>* blocks) {
  if (blocks == nullptr) return GetIntPtrArray(static_cast<const std::vector<std::shared_ptr<Object>>*>(nullptr));
  return BlockHandles(*blocks);
}

}  // namespace nelto::capi::values
