#pragma once

#include <string>
#include <string_view>

namespace nelto::recogniser {

// The library passes the temporary file's name a second time, each UTF-16 unit
// combined by exclusive-or with one of five key units in turn, so that only a
// caller that knows the key gets an answer. The key is one build setting
// shared with the library.
std::u16string scrambleFileName(std::u16string_view name);

// The text after the last "/" of a path.
std::string_view fileNamePart(std::string_view path);

// True when scrambledUtf8, decoded as UTF-8, is the scrambled form of the file
// name of imagePath. Both must be valid UTF-8 and the name must not be empty.
bool scrambledNameMatches(std::string_view imagePath, std::string_view scrambledUtf8);

}  // namespace nelto::recogniser
