// EMF+ metafiles played into nodes through the factory: the comment loop,
// every record handler, the object table and the graphics state. Other
// kinds only open.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "metafile/metafile_processor_factory.h"
#include "metafile/playback/metafile_font_defaults.h"
#include "metafile/playback/metafile_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nelto;
  using namespace nelto::metafile;
  MemoryStream stream(std::vector<uint8_t>(data, data + size));
  try {
    MetafileImage image(stream);
    if (image.Kind() != MetafileKind::EmfPlusOnly && image.Kind() != MetafileKind::EmfPlusDual) return 0;
    render::MetafileRenderScope scope(&MetafileFontDefaults::Instance());
    render::MetafileRenderSettings settings;
    settings.FontSource = &MetafileFontDefaults::Instance();
    // Play never throws: every failure inside is a warning and a failed scope.
    (void)MetafileProcessorFactory::Create(image, scope)->Play(settings);
  } catch (const Exception&) {
    // a metafile that does not open
  }
  return 0;
}
