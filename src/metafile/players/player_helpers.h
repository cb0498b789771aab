// What the EMF and WMF players share: glyph indices turned into text through
// the selected font's character map, code points counted in UTF-16 text, and
// decoded bitmap bytes as the device's image form.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "metafile/gdi/device_context_state.h"
#include "metafile/gdi/gdi_device.h"

namespace nelto::metafile {

// Each index becomes the first character its glyph is mapped from (U+0000
// when none), an index the map lacks the default glyph's; empty text without
// a selected face.
std::u16string GlyphsToText(DeviceContextState& dc, const std::vector<int32_t>& glyphs);

// Surrogate pairs count once.
size_t CodePointCount(std::u16string_view text);

// Null for no bytes (a bitmap that could not be read).
ImageBytes ToImageBytes(std::vector<uint8_t> bytes);

}  // namespace nelto::metafile
