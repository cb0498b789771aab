// The exports of the OCR object model. Each converts its arguments in the order
// hosts rely on, makes one call into the object model and converts the result.
#include <memory>
#include <vector>

#include "capi/error_frame.h"
#include "capi/helper.h"
#include "capi/marshal.h"
#include "foundation/geometry.h"
#include "nelto/nelto.h"
#include "ocr/configure_options.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_text.h"

using namespace nelto;
using namespace nelto::capi;
using nelto::ocr::ConfigureOptions;
using nelto::ocr::IOCRText;
using nelto::ocr::IOCRTextBlock;
using nelto::ocr::OcrScanner;

namespace {

// A vector of shared_ptr<T> does not convert to a vector of shared_ptr<Object>, so each pointer is
// converted into a new vector. Order and count stay the same, and the copies share ownership with
// the originals, so the elements live at least as long as the result.
template <class T>
std::vector<std::shared_ptr<Object>> AsObjects(const std::vector<std::shared_ptr<T>>& items) {
  return std::vector<std::shared_ptr<Object>>(items.begin(), items.end());
}

}  // namespace

// ---- ConfigureOptions ------------------------------------------------------

NELTO_EXPORT NeltoHandle ConfigureOptions_Create(char** error) {
  // The options are made inside the lambda, so a throw from the allocation or the constructor is
  // raised under Guard and not in the bare export.
  return Guard(error, "ConfigureOptions_Create",
               [] { return Helper<ConfigureOptions>::ObjectToPtr(std::make_shared<ConfigureOptions>()); });
}

NELTO_EXPORT NeltoHandle ConfigureOptions_CreateML(const NeltoChar* modelPath, const NeltoChar* language,
                                                   char** error) {
  return Guard(error, "ConfigureOptions_CreateML", [&] {
    // Two named locals fix the order, path before language; written as arguments of make_shared
    // they could be converted in either order.
    std::u16string path = PtrToString(modelPath);
    std::u16string lang = PtrToString(language);
    return Helper<ConfigureOptions>::ObjectToPtr(std::make_shared<ConfigureOptions>(std::move(path), std::move(lang)));
  });
}

NELTO_EXPORT void ConfigureOptions_set_ModelPath(NeltoHandle options, const NeltoChar* value, char** error) {
  Guard(error, "ConfigureOptions_set_ModelPath", [&] {
    // The text is converted before the options handle is looked at, so a failure of the conversion
    // comes first. The field is assigned last, once both steps have succeeded.
    std::u16string text = PtrToString(value);
    Helper<ConfigureOptions>::Require(options)->ModelPath = std::move(text);
  });
}

NELTO_EXPORT char* ConfigureOptions_get_ModelPath(NeltoHandle options, char** error) {
  // What Require returns lasts to the end of the full expression, so the options are still held
  // while StringToPtr reads the field.
  return Guard(error, "ConfigureOptions_get_ModelPath",
               [&] { return StringToPtr(Helper<ConfigureOptions>::Require(options)->ModelPath); });
}

NELTO_EXPORT void ConfigureOptions_set_Language(NeltoHandle options, const NeltoChar* value, char** error) {
  Guard(error, "ConfigureOptions_set_Language", [&] {
    // Same order as for ModelPath: text first, handle second.
    std::u16string text = PtrToString(value);
    Helper<ConfigureOptions>::Require(options)->Language = std::move(text);
  });
}

NELTO_EXPORT char* ConfigureOptions_get_Language(NeltoHandle options, char** error) {
  return Guard(error, "ConfigureOptions_get_Language",
               [&] { return StringToPtr(Helper<ConfigureOptions>::Require(options)->Language); });
}

// ---- IOCRText ----------------------------------------------------------------

NELTO_EXPORT char* IOCRText_ToString(NeltoHandle text, char** error) {
  return Guard(error, "IOCRText_ToString", [&] { return StringToPtr(Helper<IOCRText>::Require(text)->ToString()); });
}

NELTO_EXPORT IntPtrArray IOCRText_get_Blocks(NeltoHandle text, char** error) {
  return Guard(error, "IOCRText_get_Blocks", [&] {
    // AsObjects copies the pointers while the text from Require is still held; from the next
    // statement on, objects keeps the blocks alive. It is a named local because GetIntPtrArray
    // takes its address. A text without blocks passes an empty list here, not a null one.
    const auto objects = AsObjects(Helper<IOCRText>::Require(text)->Blocks());
    return GetIntPtrArray(&objects);
  });
}

// ---- IOCRTextBlock -----------------------------------------------------------

NELTO_EXPORT NeltoHandle IOCRTextBlock_get_Box(NeltoHandle block, char** error) {
  return Guard(error, "IOCRTextBlock_get_Box",
               [&] { return Helper<Rectangle>::ObjectToPtr(Helper<IOCRTextBlock>::Require(block)->Box()); });
}

NELTO_EXPORT char* IOCRTextBlock_get_Text(NeltoHandle block, char** error) {
  return Guard(error, "IOCRTextBlock_get_Text",
               [&] { return StringToPtr(Helper<IOCRTextBlock>::Require(block)->Text()); });
}

NELTO_EXPORT float IOCRTextBlock_get_Confidence(NeltoHandle block, char** error) {
  return Guard(error, "IOCRTextBlock_get_Confidence",
               [&] { return Helper<IOCRTextBlock>::Require(block)->Confidence(); });
}

NELTO_EXPORT IntPtrArray IOCRTextBlock_get_TextBlock(NeltoHandle block, char** error) {
  return Guard(error, "IOCRTextBlock_get_TextBlock", [&] {
    const auto* children = Helper<IOCRTextBlock>::Require(block)->TextBlock();
    // A block whose child list is null passes a null list on, distinct from the empty list that a
    // block with zero children passes below. The cast gives the null the same pointer type as
    // &objects, since a bare nullptr carries no element type.
    if (children == nullptr) return GetIntPtrArray(static_cast<const std::vector<std::shared_ptr<Object>>*>(nullptr));
    const auto objects = AsObjects(*children);
    return GetIntPtrArray(&objects);
  });
}

NELTO_EXPORT int32_t IOCRTextBlock_get_Level(NeltoHandle block, char** error) {
  return Guard(error, "IOCRTextBlock_get_Level", [&] { return Helper<IOCRTextBlock>::Require(block)->Level(); });
}

NELTO_EXPORT bool IOCRTextBlock_get_IsTruncated(NeltoHandle block, char** error) {
  return Guard(error, "IOCRTextBlock_get_IsTruncated",
               [&] { return Helper<IOCRTextBlock>::Require(block)->IsTruncated(); });
}

// ---- OcrScanner ----------------------------------------------------------------

NELTO_EXPORT NeltoHandle OcrScanner_Create(char** error) {
  return Guard(error, "OcrScanner_Create", [] { return Helper<OcrScanner>::ObjectToPtr(std::make_shared<OcrScanner>()); });
}

NELTO_EXPORT NeltoHandle OcrScanner_get_Text(NeltoHandle scanner, char** error) {
  return Guard(error, "OcrScanner_get_Text",
               [&] { return Helper<IOCRText>::ObjectToPtr(Helper<OcrScanner>::Require(scanner)->Text()); });
}

NELTO_EXPORT bool OcrScanner_ScanF(NeltoHandle scanner, const NeltoChar* fileName, char** error) {
  return Guard(error, "OcrScanner_ScanF", [&] {
    // The file name is converted before the scanner handle is required, so a failing conversion is
    // raised ahead of a bad scanner.
    std::u16string name = PtrToString(fileName);
    return Helper<OcrScanner>::Require(scanner)->Scan(name);
  });
}

NELTO_EXPORT bool OcrScanner_ScanSI(NeltoHandle scanner, NeltoHandle stream, int32_t formatCode, char** error) {
  return Guard(error, "OcrScanner_ScanSI", [&] {
    // The order decides which error a host sees: the stream handle is resolved first, then the
    // scanner is required, and only then is a null stream refused. With a refused scanner and a
    // null stream together, the scanner's failure is the one raised.
    std::shared_ptr<Stream> input = Helper<Stream>::PtrToObject(stream);
    std::shared_ptr<OcrScanner> target = Helper<OcrScanner>::Require(scanner);
    if (!input) throw NullReferenceException();
    // Needs the null check above, as input is dereferenced. The local pointers hold both objects
    // until the scan returns, and formatCode goes on unchanged.
    return target->Scan(*input, formatCode);
  });
}

NELTO_EXPORT void OcrScanner_ConfigureDependencies(NeltoHandle scanner, NeltoHandle options, char** error) {
  Guard(error, "OcrScanner_ConfigureDependencies", [&] {
    // Here the scanner comes first and the options second, the reverse of the setters and scans
    // above, where the scanner or options handle is required last. Both are held for the length of
    // the call. Neither is tested for null, so this relies on Require never handing one back.
    std::shared_ptr<OcrScanner> target = Helper<OcrScanner>::Require(scanner);
    std::shared_ptr<ConfigureOptions> settings = Helper<ConfigureOptions>::Require(options);
    target->ConfigureDependencies(*settings);
  });
}

NELTO_EXPORT void OcrScanner_Dispose(NeltoHandle scanner, char** error) {
  // Acts on the object only. The handle is not freed here, so releasing it remains a separate step
  // for the host.
  Guard(error, "OcrScanner_Dispose", [&] { Helper<OcrScanner>::Require(scanner)->Dispose(); });
}
