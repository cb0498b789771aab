// The one substitute family per name that the font manager tries for a
// family this machine lacks, and the folded key every family map stores names
// under. Its own unit, so that the manager and the fallback tables above it
// both use it without including each other.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace nelto::fonts {

// The key under which family maps store a name: case folded unit by unit.
std::u16string FoldFamilyName(std::u16string_view name);

// name -> substitute family, for the running system.
const std::unordered_map<std::u16string, std::u16string>& FontSubstitutions();

}  // namespace nelto::fonts
