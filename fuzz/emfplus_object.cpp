// EMF+ objects as Object records carry them: the first byte is the object
// type, the rest the object's data, read by the object reader and, for
// images, built into their node.
#include <cstddef>
#include <cstdint>
#include <span>

#include "metafile/emfplus/emf_plus_image_object.h"
#include "metafile/emfplus/emf_plus_object_reader.h"
#include "metafile/emfplus/emf_plus_playback_context.h"
#include "metafile/playback/metafile_font_defaults.h"
#include "render/metafile_render_scope.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace nelto::metafile;
  if (size < 1) return 0;
  nelto::render::MetafileRenderScope scope(&MetafileFontDefaults::Instance());
  EmfPlusPlaybackContext context(scope, nelto::RectangleF{0, 0, 100, 100});
  const std::span<const uint8_t> object(data + 1, size - 1);
  EmfPlusObjectReader reader(object, context);
  const auto result = reader.ReadObject(data[0] & 0x0F, object.size());
  if (result) {
    if (const auto* image = std::get_if<std::shared_ptr<EmfPlusImageObject>>(&*result)) {
      try {
        (*image)->GetNode(context);
      } catch (const nelto::Exception&) {
        // Bytes that are no image fail to build a node; the drawing record
        // that asked for it fails, and playback reports it.
      }
    }
  }
  return 0;
}
