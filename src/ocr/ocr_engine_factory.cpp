#include "ocr/ocr_engine_factory.h"

#include <pugixml.hpp>

#include "foundation/utf.h"
#include "ocr/builtin_ocr_engine.h"
#include "ocr/external_ocr_engine.h"
#include "ocr/ocr_exception.h"
#include "ocr/ocr_file_util.h"
#include "ocr/ocr_xml.h"

namespace nelto::ocr {

std::unique_ptr<OcrEngine> OcrEngineFactory::Create(const std::u16string& modelPath,
                                                    const std::u16string& overrideText) {
  modelPath_ = modelPath;
  overrideText_ = overrideText;
  ReadOcrXml();

  // Exact, case-sensitive: "Paddle" is some other platform and gets the built-in engine.
  const bool rapid = platform_ == u"rapid";
  const bool paddle = platform_ == u"paddle";
  if (rapid || paddle) {
    const bool supported = rapid ? version_ == u"1.0" : (version_ == u"1.0" || version_ == u"2.0");
    if (!supported) throw OcrException("Incorrect version configuration in the ocr.xml");
    return std::make_unique<ExternalOcrEngine>(modelPath_, overrideText_);
  }
  return std::make_unique<BuiltinOcrEngine>();
}

void OcrEngineFactory::ReadOcrXml() {
  if (modelPath_.empty()) {
    platform_ = u"";
    version_ = u"";
    return;
  }
  const std::u16string file = OcrFileUtil::Join(OcrFileUtil::ToFullPath(modelPath_), u"ocr.xml");
  if (!OcrFileUtil::FileExists(file))
    throw OcrException("The ocr.xml dose not exist,please make sure that the file is normal.");

  pugi::xml_document document;
  LoadXmlFile(document, file);
  const pugi::xml_node ocr = document.select_node("//ocr").node();
  if (!ocr) throw OcrException("The ocr.xml content exception,please make sure that the file is normal.");
  platform_ = ChildText(ocr, "platform");
  version_ = ChildText(ocr, "version");
}

}  // namespace nelto::ocr
