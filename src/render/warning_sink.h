// Where the metafile and imaging stack reports what it could not reproduce.
// The one sink the library has discards everything: playback never stops or
// fails because a warning was raised, and nothing is shown or stored. Tests
// put a recording sink in its place to see what was reported.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto::render {

// The level and codes the stack reports with.
inline constexpr int32_t kWarningLevel = 2;
inline constexpr int32_t kWarningCodeMetafilePlayback = 2;
inline constexpr int32_t kWarningCodeImageCropping = 5;

class WarningSink {
 public:
  virtual ~WarningSink() = default;
  virtual void Report(int32_t level, int32_t code, std::u16string_view text) = 0;
  // format holds the placeholder "{0}", which becomes argument.
  virtual void ReportFormat(int32_t level, int32_t code, std::u16string_view format,
                            std::u16string_view argument) = 0;
};

class NullWarningSink final : public WarningSink {
 public:
  static NullWarningSink& Instance();

  void Report(int32_t, int32_t, std::u16string_view) override {}
  void ReportFormat(int32_t, int32_t, std::u16string_view, std::u16string_view) override {}
};

// The composite format's text: every "{0}" replaced by argument.
std::u16string FormatWarning(std::u16string_view format, std::u16string_view argument);

}  // namespace nelto::render
