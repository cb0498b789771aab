// The parts of a face read from the file's bytes on first use.
#pragma once

#include <memory>
#include <mutex>
#include <optional>

#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/sfnt_table_directory.h"

namespace nelto::fonts {

class CharacterMap;
class GposTable;
class GsubTable;

// Its own type rather than one nested in FontFace, so that the face's header
// only names it and the face's source includes it one way.
struct FontFaceLazyTables {
  std::once_flag mapOnce;
  std::shared_ptr<CharacterMap> map;
  std::once_flag gsubOnce, gposOnce, hdmxOnce, narrowOnce;
  std::optional<SfntTableRecord> gsubRecord, gposRecord, hdmxRecord;
  std::shared_ptr<GsubTable> gsub;
  std::shared_ptr<GposTable> gpos;
  std::optional<HdmxTable> hdmx;
  bool narrowCjkFullStop = false;
};

}  // namespace nelto::fonts
