// The named-colour exports, checked row by row against the table they are
// generated from, and their values against the X11 colour names installed on
// the system (where CSS kept the X11 value) and the CSS keywords it changed.
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "capi/values/values_test_support.h"

namespace nelto_test {
namespace {

struct NamedExport {
  int index;
  const char* name;
  NeltoHandle (*get)(char**);
};

const NamedExport kNamed[] = {
#define NELTO_WEB_COLOR(index, name, argb) {index, #name, &Color_get_##name},
#include "foundation/known_color_table.inc"
};

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string Cased(std::string s, int (*f)(int)) {
  for (char& c : s) c = static_cast<char>(f(static_cast<unsigned char>(c)));
  return s;
}

uint32_t Argb(NeltoHandle c, Slot& slot) { return static_cast<uint32_t>(Color_ToArgb(c, slot())); }

using NamedColorTest = ValuesTest;

TEST_F(NamedColorTest, OneExportForEachWebColourFromTransparentToYellowGreen) {
  std::set<int> indexes;
  for (const NamedExport& e : kNamed) indexes.insert(e.index);
  EXPECT_EQ(std::size(kNamed), 141u);
  EXPECT_EQ(indexes.size(), 141u);
  EXPECT_EQ(*indexes.begin(), 27);
  EXPECT_EQ(*indexes.rbegin(), 167);
}

TEST_F(NamedColorTest, EachExportIsTheKnownColourOfItsName) {
  for (const NamedExport& e : kNamed) {
    SCOPED_TRACE(e.name);
    const NeltoHandle a = e.get(slot());
    const NeltoHandle b = e.get(slot());
    ASSERT_FALSE(slot.Failed()) << slot.Text();
    EXPECT_NE(a, b);
    EXPECT_EQ(Color_op_Equality(a, b, slot()), 1);
    EXPECT_EQ(Color_GetHashCode(a, slot()), Color_GetHashCode(b, slot()));
    for (const std::string& text : {std::string(e.name), Cased(e.name, ::tolower), Cased(e.name, ::toupper)})
      EXPECT_EQ(Color_op_Equality(a, Color_FromName(Wide(text).c_str(), slot()), slot()), 1) << text;
    EXPECT_EQ(Color_get_IsKnownColor(a, slot()), 1);
    EXPECT_EQ(Color_get_IsNamedColor(a, slot()), 1);
    EXPECT_EQ(Color_get_IsSystemColor(a, slot()), 0);
    EXPECT_EQ(Color_get_IsEmpty(a, slot()), 0);
    EXPECT_EQ(Take(Color_get_Name(a, slot())), e.name);
    EXPECT_EQ(Take(Color_ToString(a, slot())), std::string("Color [") + e.name + "]");
    EXPECT_EQ(Argb(a, slot) >> 24, std::string(e.name) == "Transparent" ? 0u : 255u);
  }
}

// X11's names without blanks, lower-cased, to their RGB values.
std::map<std::string, uint32_t> X11Colors() {
  std::map<std::string, uint32_t> colors;
  std::ifstream in("/usr/share/X11/rgb.txt");
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    unsigned r, g, b;
    if (!(fields >> r >> g >> b)) continue;
    std::string name, word;
    while (fields >> word) name += word;
    colors.emplace(Cased(name, ::tolower), r << 16 | g << 8 | b);
  }
  return colors;
}

TEST_F(NamedColorTest, ValuesAreTheCssKeywords) {
  // The keywords whose CSS value differs from X11's, and those X11 lacks.
  const std::map<std::string, uint32_t> css = {
      {"Gray", 0x808080},   {"Green", 0x008000}, {"Maroon", 0x800000}, {"Purple", 0x800080},
      {"Aqua", 0x00FFFF},   {"Crimson", 0xDC143C}, {"Fuchsia", 0xFF00FF}, {"Indigo", 0x4B0082},
      {"Lime", 0x00FF00},   {"Olive", 0x808000}, {"Silver", 0xC0C0C0}, {"Teal", 0x008080},
      {"Transparent", 0xFFFFFF},
  };
  const auto x11 = X11Colors();
  if (x11.empty()) GTEST_SKIP() << "no X11 colour names installed";
  int compared = 0;
  for (const NamedExport& e : kNamed) {
    SCOPED_TRACE(e.name);
    const uint32_t rgb = Argb(e.get(slot()), slot) & 0xFFFFFFu;
    if (auto it = css.find(e.name); it != css.end()) {
      EXPECT_EQ(rgb, it->second);
      continue;
    }
    auto it = x11.find(Cased(e.name, ::tolower));
    if (it == x11.end()) continue;  // an older X11 list
    EXPECT_EQ(rgb, it->second);
    ++compared;
  }
  EXPECT_GT(compared, 100);
}

TEST_F(NamedColorTest, SystemColoursAndRebeccaPurpleAreReachedByNameOnly) {
  struct Case {
    const wchar_t* name;
    uint32_t argb;
    bool system;
  } cases[] = {
      {L"ActiveBorder", 0xFFD4D0C8u, true}, {L"windowtext", 0xFF000000u, true},
      {L"ButtonFace", 0xFFF0F0F0u, true},   {L"GRADIENTINACTIVECAPTION", 0xFFD7E4F2u, true},
      {L"RebeccaPurple", 0xFF663399u, false},
  };
  for (const Case& c : cases) {
    const NeltoHandle h = Color_FromName(c.name, slot());
    EXPECT_EQ(Argb(h, slot), c.argb);
    EXPECT_EQ(Color_get_IsSystemColor(h, slot()), c.system);
    EXPECT_EQ(Color_get_IsKnownColor(h, slot()), 1);
  }
}

}  // namespace
}  // namespace nelto_test
