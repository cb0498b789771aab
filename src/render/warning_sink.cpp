/*
 * Supplies the shared sink that discards warnings and the one-pass substitution that builds a
 * warning's text.
 */
#include "render/warning_sink.h"

namespace nelto::render {

NullWarningSink& NullWarningSink::Instance() {
  static NullWarningSink instance;
  return instance;
}

std::u16string FormatWarning(std::u16string_view format, std::u16string_view argument) {
  static constexpr std::u16string_view kPlaceholder = u"{0}";
  std::u16string text;
  text.reserve(format.size() + argument.size());
  size_t from = 0;
  for (size_t at = format.find(kPlaceholder); at != std::u16string_view::npos;
       at = format.find(kPlaceholder, from)) {
    text.append(format.substr(from, at - from));
    text.append(argument);
    // The search resumes in format, never in text, so an argument that itself contains "{0}" is
    // copied as it stands.
    from = at + kPlaceholder.size();
  }
  text.append(format.substr(from));
  return text;
}

}  // namespace nelto::render
