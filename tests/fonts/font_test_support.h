// Shared by the font tests: the installed test fonts, fixtures and fontTools.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fonts/font_face.h"
#include "fonts/font_file_access.h"

namespace nelto::fonts::testing {

// Every .ttf, .otf and .ttc file that dpkg lists for the font packages, sorted.
const std::vector<std::string>& InstalledFontFiles();
// The first installed file whose name ends with suffix, or empty.
std::string FindFont(const std::string& suffix);
std::vector<uint8_t> ReadFile(const std::string& path);
std::string FixturePath(const std::string& name);
std::shared_ptr<FontFileAccess> MemoryFile(std::vector<uint8_t> bytes);
// Member index of a file (0 for a plain font).
std::shared_ptr<FontFace> OpenFace(const std::string& path, int32_t index = 0);
// The face of one of the small fixtures.
std::shared_ptr<FontFace> Fixture(const std::string& name);
// Runs a command, returning its standard output; "" and false when it fails.
bool RunCommand(const std::string& command, std::string& output);
bool HaveFontTools();
std::string Utf8(const std::u16string& text);
// The message of what the action throws, or "no failure".
std::string FailureOf(const std::function<void()>& action);

}  // namespace nelto::fonts::testing
