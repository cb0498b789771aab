// Member access and the value bindings as one interface, as a host sees it:
// members that have an export read the same through either, and handles made
// by one side work on the other.
#include <gtest/gtest.h>

#include <string>

#include "host/library.h"
#include "nelto/nelto_values.h"

namespace {

class MemberProbe : public ::testing::Test {
 protected:
  void TearDown() override { NL(Nelto_FreeAllAllocated)(); }
  ErrorSlot error_;
};

TEST_F(MemberProbe, RectangleLocationAndSizeAreMembers) {
  const NeltoHandle rect = NL(Rectangle_CreateXYWH)(3, 4, 30, 40, &error_);
  const NeltoHandle location = NL(Nelto_GetIntPtr)(rect, L"Location", nullptr);
  ASSERT_NE(location, 0);
  EXPECT_EQ(NL(Point_get_X)(location, &error_), 3);
  EXPECT_EQ(NL(Point_get_Y)(location, &error_), 4);
  const NeltoHandle size = NL(Nelto_GetIntPtr)(rect, L"Size", nullptr);
  EXPECT_EQ(NL(Size_get_Width)(size, &error_), 30);
  EXPECT_EQ(NL(Size_get_Height)(size, &error_), 40);
  EXPECT_FALSE(error_.failed()) << error_.message();
}

TEST_F(MemberProbe, SystemColourIsSystemColourByName) {
  const NeltoHandle control = NL(Color_FromName)(L"control", &error_);
  EXPECT_EQ(NLW(Color_get_IsSystemColor)(control, &error_), 1u);
  EXPECT_TRUE(NL(Nelto_GetBoolValue)(control, L"IsSystemColor", nullptr));
  const NeltoHandle red = NL(Color_FromName)(L"red", &error_);
  EXPECT_FALSE(NL(Nelto_GetBoolValue)(red, L"IsSystemColor", nullptr));
}

TEST_F(MemberProbe, SeekOnAMemoryStreamByName) {
  const char bytes[] = "abcdef";
  const NeltoHandle stream = NL(Nelto_CreateStream)(bytes, 6);
  // Seek(1, Begin): the arguments come from the text, the written value is not used.
  NL(Nelto_SetIntValue)(stream, L"Seek", L"long : 1, int : 0", 0);
  EXPECT_EQ(NL(Stream_get_Position)(stream, &error_), 1);
  EXPECT_EQ(NL(Nelto_GetIntValue)(stream, L"ReadByte", nullptr), 'b');
  // Seek(-1, End) through a read gives the new position as its value.
  EXPECT_EQ(NL(Stream_Seek)(stream, -1, 2, &error_), 5);
}

TEST_F(MemberProbe, ObjectsWithoutATextOfTheirOwnGiveTheirTypeName) {
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error_);
  EXPECT_EQ(TakeText(NL(Nelto_GetStringValue)(scanner, L"ToString", nullptr)), "Nelto.OCR.OcrScanner");
  const NeltoHandle options = NL(ConfigureOptions_Create)(&error_);
  EXPECT_EQ(TakeText(NL(Nelto_GetStringValue)(options, L"ToString", nullptr)), "Nelto.OCR.ConfigureOptions");
  // Reference identity for classes: a second handle of the same scanner is equal.
  const std::wstring same = L"intptr : " + std::to_wstring(scanner);
  const std::wstring other = L"intptr : " + std::to_wstring(options);
  EXPECT_TRUE(NL(Nelto_GetBoolValue)(scanner, L"Equals", same.c_str()));
  EXPECT_FALSE(NL(Nelto_GetBoolValue)(scanner, L"Equals", other.c_str()));
}

TEST_F(MemberProbe, TextHandlesCrossBetweenMemberAccessAndTheBindings) {
  const NeltoHandle options = NL(ConfigureOptions_CreateML)(L"/models", L"english", &error_);
  // A text that member access hands out is a String of the bindings ...
  const NeltoHandle path = NL(Nelto_GetIntPtr)(options, L"ModelPath", nullptr);
  EXPECT_EQ(TakeText(NL(String_Value)(path, &error_)), "/models");
  EXPECT_FALSE(error_.failed()) << error_.message();
  // ... and a String of the bindings is a text member access writes.
  const NeltoHandle other = NL(String_CreateV)(L"/elsewhere", &error_);
  NL(Nelto_SetIntPtr)(options, L"ModelPath", other);
  EXPECT_EQ(TakeText(NL(ConfigureOptions_get_ModelPath)(options, &error_)), "/elsewhere");
}

TEST_F(MemberProbe, TruthHandlesCrossBetweenMemberAccessAndTheBindings) {
  const char bytes[] = "x";
  const NeltoHandle stream = NL(Nelto_CreateStream)(bytes, 1);
  const NeltoHandle canRead = NL(Nelto_GetIntPtr)(stream, L"CanRead", nullptr);
  EXPECT_EQ(NLW(Boolean_Value)(canRead, &error_), 1u);
  EXPECT_FALSE(error_.failed()) << error_.message();
}

TEST_F(MemberProbe, CustomFormatsWithExponentsAndScaling) {
  const NeltoHandle b = NL(Byte_CreateV)(200, &error_);
  EXPECT_EQ(TakeText(NL(Byte_ToStringF)(b, L"0.0e+0", &error_)), "2.0e+2");
  EXPECT_EQ(TakeText(NL(Byte_ToStringF)(b, L"0E0", &error_)), "2E2");
  EXPECT_EQ(TakeText(NL(Byte_ToStringF)(b, L"0,", &error_)), "0");
  // The member of the same name gives the same text.
  EXPECT_EQ(TakeText(NL(Nelto_GetStringValue)(b, L"ToString", L"string : 0.0e+0")), "2.0e+2");
}

}  // namespace
