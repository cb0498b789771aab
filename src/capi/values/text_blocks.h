// The blocks of a scan result as hosts receive them: the array record of
// handles, one new handle per block.
#pragma once

#include <memory>
#include <vector>

#include "nelto/nelto_types.h"
#include "ocr/ocr_text.h"

namespace nelto::capi::values {

IntPtrArray BlockHandles(const std::vector<std::shared_ptr<ocr::IOCRTextBlock>>& blocks);

// No blocks at all (a block without children): the all-zero record.
IntPtrArray BlockHandles(const std::vector<std::shared_ptr<ocr::IOCRTextBlock>>* blocks);

}  // namespace nelto::capi::values
