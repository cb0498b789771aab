#include "metafile/playback/metafile_font_defaults.h"

#include "fonts/font_source.h"

namespace nelto::metafile {

namespace {
constexpr std::u16string_view kFamily = u"Arial";
}  // namespace

MetafileFontDefaults::MetafileFontDefaults() : families_(*this) {
  // The font manager alone finds no "Arial" on a system without Microsoft's
  // fonts, and a null face would make every measured WMF with text fail. The
  // chain's GetFace substitutes a metric twin (FreeSans, Liberation Sans) and
  // never answers null while one font can be read.
  try {
    face_ = fonts::FontSourceChain::Default().GetFace(kFamily, 0);
  } catch (const Exception&) {
    face_ = nullptr;  // no font at all: lookups answer null
  }
}

MetafileFontDefaults& MetafileFontDefaults::Instance() {
  static MetafileFontDefaults instance;
  return instance;
}

}  // namespace nelto::metafile
