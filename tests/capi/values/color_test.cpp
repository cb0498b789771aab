// Colour values through their exports: the four kinds, names and texts,
// equality and hash codes, the range checks and the HSL figures.
#include <bit>
#include <functional>
#include <string>

#include "capi/values/values_test_support.h"

namespace nelto_test {
namespace {

using ColorTest = ValuesTest;

// Runs colour handles through the exports in tables of cases, each row pairing a way to make a
// colour with the figures it must give. The four kinds are the empty colour, a plain ARGB value, a
// known name and an unknown name. They can share the same bits, so rows state the flags and both
// texts next to the packed value. ExpectColor reads one handle against such a row, while the other
// tables check pairs of handles, error messages or float results. Most calls pass the fixture's
// slot, where failures arrive as text that the tests then compare or require to be absent.
struct Expected {
  uint32_t argb;
  bool empty, known, named, system;
  const char* name;
  const char* text;
};

// Derives the four channel figures from the packed value, so a row states the colour just once:
// 0x01020304 must read back as A 1, R 2, G 3 and B 4.
void ExpectColor(NeltoHandle c, const Expected& e, Slot& slot) {
  // The exported value is signed, so opaque red comes back as -65536; the cast restores 0xFFFF0000
  // for the comparison.
  EXPECT_EQ(static_cast<uint32_t>(Color_ToArgb(c, slot())), e.argb);
  EXPECT_EQ(Color_get_A(c, slot()), static_cast<int32_t>(e.argb >> 24));
  // The shift binds tighter than the mask: 0xFFECE9D8 becomes 0xFFEC first, then 0xEC, which is
  // 236.
  EXPECT_EQ(Color_get_R(c, slot()), static_cast<int32_t>(e.argb >> 16 & 0xFF));
  EXPECT_EQ(Color_get_G(c, slot()), static_cast<int32_t>(e.argb >> 8 & 0xFF));
  EXPECT_EQ(Color_get_B(c, slot()), static_cast<int32_t>(e.argb & 0xFF));
  EXPECT_EQ(Color_get_IsEmpty(c, slot()), e.empty);
  EXPECT_EQ(Color_get_IsKnownColor(c, slot()), e.known);
  EXPECT_EQ(Color_get_IsNamedColor(c, slot()), e.named);
  EXPECT_EQ(Color_get_IsSystemColor(c, slot()), e.system);
  EXPECT_EQ(Take(Color_get_Name(c, slot())), e.name);
  EXPECT_EQ(Take(Color_ToString(c, slot())), e.text);
  // Reading a valid colour must not raise an error, and that includes handle 0, which counts as
  // the empty colour.
  EXPECT_FALSE(slot.Failed()) << slot.Text();
}

// The name of a plain ARGB colour is its lower-case hex without leading zeros, so 0x01020304 gives
// "1020304". Empty and ARGB 0 both answer "0" and differ only in the empty flag and the text. A
// known name comes back in its table spelling ("red" as "Red"), while an unknown one keeps the
// caller's spelling, blanks included, and has ARGB 0.
TEST_F(ColorTest, EachKindReadsAsDocumented) {
  struct Case {
    const char* what;
    // Creation is deferred to the loop, where the fixture's slot is at hand and the trace already
    // names the row.
    std::function<NeltoHandle(Slot&)> make;
    Expected expected;
  } cases[] = {
      {"Color_Empty", [](Slot& s) { return Color_Empty(s()); },
       {0, true, false, false, false, "0", "Color [Empty]"}},
      {"handle 0", [](Slot&) { return NeltoHandle{0}; }, {0, true, false, false, false, "0", "Color [Empty]"}},
      {"FromArgb 0", [](Slot& s) { return Color_FromArgb(0, s()); },
       {0, false, false, false, false, "0", "Color [A=0, R=0, G=0, B=0]"}},
      {"FromArgb black", [](Slot& s) { return Color_FromArgb(-16777216, s()); },
       {0xFF000000u, false, false, false, false, "ff000000", "Color [A=255, R=0, G=0, B=0]"}},
      {"FromArgb blue", [](Slot& s) { return Color_FromArgb(0x000000FF, s()); },
       {0xFFu, false, false, false, false, "ff", "Color [A=0, R=0, G=0, B=255]"}},
      {"FromArgbRGB red", [](Slot& s) { return Color_FromArgbRGB(255, 0, 0, s()); },
       {0xFFFF0000u, false, false, false, false, "ffff0000", "Color [A=255, R=255, G=0, B=0]"}},
      {"FromArgbARGB", [](Slot& s) { return Color_FromArgbARGB(1, 2, 3, 4, s()); },
       {0x01020304u, false, false, false, false, "1020304", "Color [A=1, R=2, G=3, B=4]"}},
      {"Nelto_CreateColor", [](Slot&) { return Nelto_CreateColor(255, 1, 2, 3); },
       {0xFF010203u, false, false, false, false, "ff010203", "Color [A=255, R=1, G=2, B=3]"}},
      {"FromArgbAB over Red", [](Slot& s) { return Color_FromArgbAB(128, Color_get_Red(s()), s()); },
       {0x80FF0000u, false, false, false, false, "80ff0000", "Color [A=128, R=255, G=0, B=0]"}},
      {"FromName red", [](Slot& s) { return Color_FromName(L"red", s()); },
       {0xFFFF0000u, false, true, true, false, "Red", "Color [Red]"}},
      {"FromName control", [](Slot& s) { return Color_FromName(L"control", s()); },
       {0xFFECE9D8u, false, true, true, true, "Control", "Color [Control]"}},
      {"FromName MenuHighlight", [](Slot& s) { return Color_FromName(L"MENUHIGHLIGHT", s()); },
       {0xFF3399FFu, false, true, true, true, "MenuHighlight", "Color [MenuHighlight]"}},
      {"FromName RebeccaPurple", [](Slot& s) { return Color_FromName(L"rebeccapurple", s()); },
       {0xFF663399u, false, true, true, false, "RebeccaPurple", "Color [RebeccaPurple]"}},
      {"FromName Transparent", [](Slot& s) { return Color_FromName(L"Transparent", s()); },
       {0x00FFFFFFu, false, true, true, false, "Transparent", "Color [Transparent]"}},
      {"FromName grey", [](Slot& s) { return Color_FromName(L"grey", s()); },
       {0, false, false, true, false, "grey", "Color [grey]"}},
      {"FromName with a blank", [](Slot& s) { return Color_FromName(L"Red ", s()); },
       {0, false, false, true, false, "Red ", "Color [Red ]"}},
      {"FromName null", [](Slot& s) { return Color_FromName(nullptr, s()); },
       {0, false, false, true, false, "", "Color []"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectColor(c.make(slot), c.expected, slot);
  }
}

// Two colours are equal only when kind and value both match. The known Red and ARGB 0xFFFF0000
// have the same bits yet differ, and so do Aqua and Cyan, which are separate table entries. Known
// names match in whatever case they are written, but unknown ones compare by exact text.
TEST_F(ColorTest, EqualityKeepsKindsApart) {
  auto red = [&] { return Color_FromName(L"Red", slot()); };
  struct Case {
    const char* what;
    // Ready handles instead of factories: the creating calls run while the table is initialised,
    // before the first comparison.
    NeltoHandle a, b;
    bool equal;
  } cases[] = {
      {"empty and handle 0", Color_Empty(slot()), 0, true},
      {"transparent black is not empty", Color_FromArgb(0, slot()), Color_Empty(slot()), false},
      {"red in three cases", Color_FromName(L"red", slot()), Color_FromName(L"RED", slot()), true},
      {"export and name", Color_get_Red(slot()), red(), true},
      {"ARGB red is not known Red", Color_FromArgbRGB(255, 0, 0, slot()), red(), false},
      {"the same ARGB twice", Color_FromArgb(0x11223344, slot()), Color_FromArgbARGB(0x11, 0x22, 0x33, 0x44, slot()),
       true},
      {"Nelto_CreateColor and FromArgbARGB", Nelto_CreateColor(9, 8, 7, 6), Color_FromArgbARGB(9, 8, 7, 6, slot()),
       true},
      {"same unknown text", Color_FromName(L"mauve", slot()), Color_FromName(L"mauve", slot()), true},
      {"unknown texts differ in case", Color_FromName(L"mauve", slot()), Color_FromName(L"Mauve", slot()), false},
      {"Aqua and Cyan", Color_get_Aqua(slot()), Color_get_Cyan(slot()), false},
      {"Fuchsia and Magenta", Color_get_Fuchsia(slot()), Color_get_Magenta(slot()), false},
      {"Transparent and its ARGB", Color_get_Transparent(slot()), Color_FromArgb(0x00FFFFFF, slot()), false},
      {"empty name and empty colour", Color_FromName(L"", slot()), Color_Empty(slot()), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Color_op_Equality(c.a, c.b, slot()), c.equal);
    EXPECT_EQ(Color_op_Inequality(c.a, c.b, slot()), !c.equal);
    // The operators read handle 0 as the empty colour, but the second argument of Equals is an
    // object of any type, so a row with a literal 0 there has no matching expectation.
    if (c.b != 0) {
      EXPECT_EQ(Color_Equals(c.a, c.b, slot()), c.equal);
    }
    // Hash codes are compared, never fixed: the seed is drawn per process.
    if (c.equal) {
      // Equal colours must share a code: "red" and "RED" find one table entry and so have to hash
      // alike. Unequal rows are not tested here because a collision is allowed.
      EXPECT_EQ(Color_GetHashCode(c.a, slot()), Color_GetHashCode(c.b, slot()));
    }
    EXPECT_FALSE(slot.Failed()) << slot.Text();
  }
  // Unequal values of each kind give different codes (almost surely).
  EXPECT_NE(Color_GetHashCode(Color_FromName(L"mauve", slot()), slot()),
            Color_GetHashCode(Color_FromName(L"taupe", slot()), slot()));
  // Aqua and Cyan have the same ARGB value, so a hash taken from the bits alone would fail here.
  EXPECT_NE(Color_GetHashCode(Color_get_Aqua(slot()), slot()), Color_GetHashCode(Color_get_Cyan(slot()), slot()));
}

TEST_F(ColorTest, EqualsNeverFailsOnTheOtherObject) {
  const NeltoHandle red = Color_get_Red(slot());
  // The others are near misses on purpose: no object, a number no export returned here, an Int32
  // with the very bits of red (-65536 is 0xFFFF0000), and a string holding its name.
  for (NeltoHandle other : {NeltoHandle{0}, NeltoHandle{0x7FFFFFF0}, Int32_CreateV(-65536, slot()),
                            String_CreateV(L"Red", slot())}) {
    EXPECT_EQ(Color_Equals(red, other, slot()), 0);
    EXPECT_FALSE(slot.Failed()) << slot.Text();
  }
}

// The tolerance of Equals covers only its second argument. A wrong type as the receiver, or on
// either side of the operators, is an error.
TEST_F(ColorTest, AHandleOfAnotherTypeFailsWithInvalidCast) {
  const NeltoHandle i32 = Int32_CreateV(1, slot());
  const std::function<void()> calls[] = {
      [&] { EXPECT_EQ(Color_get_R(i32, slot()), 0); },
      [&] { EXPECT_EQ(Color_get_IsEmpty(i32, slot()), 0); },
      [&] { EXPECT_EQ(Color_get_Name(i32, slot()), nullptr); },
      [&] { EXPECT_EQ(Color_GetHue(i32, slot()), 0.0f); },
      [&] { EXPECT_EQ(Color_op_Equality(i32, 0, slot()), 0); },
      [&] { EXPECT_EQ(Color_op_Equality(0, i32, slot()), 0); },
      [&] { EXPECT_EQ(Color_Equals(i32, Color_Empty(slot()), slot()), 0); },
      [&] { EXPECT_EQ(Color_GetHashCode(i32, slot()), 0); },
      // The base is resolved before alpha is tested.
      [&] { EXPECT_EQ(Color_FromArgbAB(300, i32, slot()), 0); },
  };
  // The fallback results 0, null and 0.0f can also be proper answers, such as a red channel of 0,
  // so the message is what proves the failure.
  for (const auto& call : calls) {
    call();
    EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  }
}

// Checks run in parameter order and the first bad component is the one reported: (-5, 999, 0)
// names red and never reaches green.
TEST_F(ColorTest, ComponentsOutsideAByteFailInParameterOrder) {
  struct Case {
    std::function<NeltoHandle(char**)> call;
    // The text holds the resource key, the parameter, the rejected value and the two inclusive
    // bounds.
    const char* message;
  } cases[] = {
      {[](char** e) { return Color_FromArgbRGB(300, 0, 0, e); }, "InvalidEx2BoundArgument, red, 300, 0, 255"},
      {[](char** e) { return Color_FromArgbRGB(0, -1, 0, e); }, "InvalidEx2BoundArgument, green, -1, 0, 255"},
      {[](char** e) { return Color_FromArgbRGB(0, 0, 256, e); }, "InvalidEx2BoundArgument, blue, 256, 0, 255"},
      {[](char** e) { return Color_FromArgbRGB(-5, 999, 0, e); }, "InvalidEx2BoundArgument, red, -5, 0, 255"},
      {[](char** e) { return Color_FromArgbARGB(300, -1, 0, 0, e); }, "InvalidEx2BoundArgument, alpha, 300, 0, 255"},
      {[](char** e) { return Color_FromArgbARGB(0, 256, 0, 0, e); }, "InvalidEx2BoundArgument, red, 256, 0, 255"},
      {[](char** e) { return Color_FromArgbARGB(0, 0, INT32_MIN, 0, e); },
       "InvalidEx2BoundArgument, green, -2147483648, 0, 255"},
      {[](char** e) { return Color_FromArgbARGB(255, 255, 255, -1, e); }, "InvalidEx2BoundArgument, blue, -1, 0, 255"},
      {[](char** e) { return Color_FromArgbAB(256, 0, e); }, "InvalidEx2BoundArgument, alpha, 256, 0, 255"},
      {[](char** e) { return Color_FromArgbAB(-1, Color_get_Red(e), e); }, "InvalidEx2BoundArgument, alpha, -1, 0, 255"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(slot()), 0);
    EXPECT_EQ(slot.Message(), c.message);
  }
  // Without an error slot, the same checks give only the 0 handle.
  EXPECT_EQ(Nelto_CreateColor(0, 0, 0, 256), 0);
  EXPECT_EQ(Nelto_CreateColor(-1, 0, 0, 0), 0);
  // Even a colour with alpha 0 gets a real handle, so 0 from this function means failure. Blue 255
  // passes where 256 did not.
  EXPECT_NE(Nelto_CreateColor(0, 0, 0, 255), 0);
  // The edges themselves are in range.
  EXPECT_EQ(static_cast<uint32_t>(Color_ToArgb(Color_FromArgbARGB(255, 0, 255, 0, slot()), slot())), 0xFF00FF00u);
  EXPECT_FALSE(slot.Failed());
}

// The expected figures follow the usual HSL formulas. For 200,100,50 brightness is (200+50)/510,
// saturation 150/250 and hue 60*(100-50)/150 = 20. For 255,0,1 the hue is 60*(0-1)/255, about
// -0.235, and adding 360 gives 359.7647.
TEST_F(ColorTest, BrightnessHueAndSaturationInSinglePrecision) {
  struct Case {
    const char* what;
    std::function<NeltoHandle(Slot&)> make;
    // Hue is in degrees; the other two run from 0 to 1. Where the largest and smallest channel are
    // equal, as in white, hue and saturation are 0.
    float brightness, hue, saturation;
  } cases[] = {
      {"empty", [](Slot&) { return NeltoHandle{0}; }, 0.0f, 0.0f, 0.0f},
      {"white", [](Slot& s) { return Color_FromArgb(-1, s()); }, 1.0f, 0.0f, 0.0f},
      {"red", [](Slot& s) { return Color_FromArgbRGB(255, 0, 0, s()); }, 0.5f, 0.0f, 1.0f},
      {"lime", [](Slot& s) { return Color_get_Lime(s()); }, 0.5f, 120.0f, 1.0f},
      {"blue", [](Slot& s) { return Color_get_Blue(s()); }, 0.5f, 240.0f, 1.0f},
      {"negative hue wraps", [](Slot& s) { return Color_FromArgbRGB(255, 0, 1, s()); }, 0.5f, 359.764709f,
       1.0f},
      {"200,100,50", [](Slot& s) { return Color_FromArgbRGB(200, 100, 50, s()); }, 0.490196079f, 20.0f,
       0.600000024f},
      {"CornflowerBlue", [](Slot& s) { return Color_get_CornflowerBlue(s()); }, 0.660784304f, 218.540161f,
       0.791907489f},
      // Red and green tie as the largest: the red formula wins.
      {"yellow", [](Slot& s) { return Color_get_Yellow(s()); }, 0.5f, 60.0f, 1.0f},
      // Alpha plays no part.
      {"transparent", [](Slot& s) { return Color_get_Transparent(s()); }, 1.0f, 0.0f, 0.0f},
      {"a named colour is black", [](Slot& s) { return Color_FromName(L"mauve", s()); }, 0.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const NeltoHandle h = c.make(slot);
    // Bit for bit: the order of single-precision operations is part of the result.
    EXPECT_EQ(std::bit_cast<uint32_t>(Color_GetBrightness(h, slot())), std::bit_cast<uint32_t>(c.brightness));
    // Comparing bits also tells -0.0 from 0.0, which a plain float comparison treats as equal.
    EXPECT_EQ(std::bit_cast<uint32_t>(Color_GetHue(h, slot())), std::bit_cast<uint32_t>(c.hue));
    EXPECT_EQ(std::bit_cast<uint32_t>(Color_GetSaturation(h, slot())), std::bit_cast<uint32_t>(c.saturation));
  }
}

// The names suggest the opposite order, but DarkGray has channels of 169 and Gray of 128, giving
// brightness of about 0.663 and 0.502. Swapped table entries would show up here.
TEST_F(ColorTest, DarkGrayIsLighterThanGray) {
  EXPECT_GT(Color_GetBrightness(Color_get_DarkGray(slot()), slot()),
            Color_GetBrightness(Color_get_Gray(slot()), slot()));
  EXPECT_EQ(static_cast<uint32_t>(Color_ToArgb(Color_get_DarkGray(slot()), slot())), 0xFFA9A9A9u);
  EXPECT_EQ(static_cast<uint32_t>(Color_ToArgb(Color_get_Gray(slot()), slot())), 0xFF808080u);
}

TEST_F(ColorTest, MembersByNameSeeTheSameColour) {
  const NeltoHandle red = Color_get_Red(slot());
  EXPECT_EQ(Take(Nelto_GetStringValue(red, L"Name", L"")), "Red");
  // The by-name path also returns the signed form, so the expected bits are cast the other way.
  EXPECT_EQ(Nelto_GetIntValue(red, L"ToArgb", L""), static_cast<int32_t>(0xFFFF0000u));
  EXPECT_EQ(Take(Nelto_GetStringValue(Color_FromName(nullptr, slot()), L"Name", L"")), "");
  // The dropped leading zeros must survive this path too: 0x000000FF reads "ff".
  EXPECT_EQ(Take(Nelto_GetStringValue(Nelto_CreateColor(0, 0, 0, 255), L"Name", L"")), "ff");
}

}  // namespace
}  // namespace nelto_test
