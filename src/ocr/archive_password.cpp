/*
 * Widens the Base64 setting to UTF-16 for the decoder, then returns the result as UTF-8.
 */
#include "ocr/archive_password.h"

#include "foundation/utf.h"
#include "nelto_archive_password.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

std::string ArchivePassword::Get() { return ToUtf8(OcrFileUtil::DecodeBase64Text(FromUtf8(kNeltoArchivePasswordBase64))); }

}  // namespace nelto::ocr
