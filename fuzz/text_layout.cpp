// A string format read from the first bytes, then the rest laid out as UTF-16
// text in DejaVu Sans at a width taken from the input.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fonts/font_file_access.h"
#include "fonts/true_type_font_file.h"
#include "fonts/text/text_layout.h"

using namespace nelto;
using namespace nelto::fonts;
using namespace nelto::fonts::text;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opened once, on the first input, and kept for the whole run. A failed open is stored as null
  // and not retried, so every input then returns at once.
  static const std::shared_ptr<FontFace> face = [] {
    try {
      return TrueTypeFontFile().Open(FontFileAccess::ForPath(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), u"");
    } catch (const std::exception&) {
      return std::shared_ptr<FontFace>();
    }
  }();
  if (!face) return 0;
  BoundedReader reader({data, size});
  EmfPlusStringFormat format;
  try {
    // Only running out of bytes is a quiet refusal here; any other exception type leaves the
    // function uncaught.
    format = EmfPlusStringFormat::Read(reader);
  } catch (const EndOfStreamException&) {
    return 0;
  }
  // The negated range test also catches NaN, which fails every comparison: a tracking of NaN, 0 or
  // 250 becomes 1, while 99.5 stays.
  if (!(format.Tracking > 0 && format.Tracking < 100)) format.Tracking = 1;
  if (!(format.LeadingMargin >= 0 && format.LeadingMargin < 10)) format.LeadingMargin = 0;
  if (!(format.TrailingMargin >= 0 && format.TrailingMargin < 10)) format.TrailingMargin = 0;
  // One byte gives a whole width from 0 to 255, so zero-width layout is reachable.
  const float width = reader.Has(1) ? static_cast<float>(reader.U8()) : 50.0f;
  // Units are taken unchecked, so unpaired surrogates reach the layout; an odd last byte is
  // ignored.
  std::u16string text;
  while (reader.Has(2) && text.size() < 4096) text.push_back(static_cast<char16_t>(reader.U16()));
  try {
    TextSource source(text, format, nullptr, std::make_shared<SizedFont>(0, face, false, false, 12.0f), false);
    LaidOutText laidOut(format, {width, 100}, {0, 0}, {width, 100});
    LineFitterFactory factory{&laidOut, nullptr};
    TextLayoutEngine engine;
    engine.Layout(source, factory);
    engine.BuildNodes();
  } catch (const Exception&) {
  }
  return 0;
}
