// Feeds arbitrary bytes to every header reader, as the format detected and as
// each format code in turn, and to the icon entry reader at an index taken
// from the data.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/format/image_format_table.h"

using nelto::imaging::ImageFileFormat;
using nelto::imaging::ImageFormatSniffer;

namespace {

void Read(nelto::MemoryStream& stream, ImageFileFormat format) {
  try {
    stream.SetPosition(0);
    (void)ImageFormatSniffer::ReadImageInfo(stream, format);
  } catch (const nelto::Exception&) {
    // A clear refusal is the expected outcome for most inputs.
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  nelto::MemoryStream stream(std::vector<uint8_t>(data, data + size));
  Read(stream, ImageFormatSniffer::Detect(&stream));
  for (const nelto::imaging::ImageFormatRow& row : nelto::imaging::image_format_table::Rows())
    if (row.code) Read(stream, *row.code);
  try {
    stream.SetPosition(0);
    (void)ImageFormatSniffer::ReadIcoEntryInfo(stream, size > 6 ? data[6] : 0);
  } catch (const nelto::Exception&) {
  }
  return 0;
}
