// Member access by name through its exports, on the OCR objects and the value
// kinds a host reaches by name.
#include <gtest/gtest.h>

#include "capi/helper.h"
#include "foundation/color.h"
#include "foundation/date_time.h"
#include "foundation/geometry.h"
#include "nelto/nelto.h"
#include "ocr/configure_options.h"
#include "ocr/ocr_text.h"

using namespace nelto;
using namespace nelto::capi;

namespace {

// Copies the text before releasing the block, so each string result can be used inline and is
// freed once. Null becomes "<null>", which keeps a missing string apart from an empty one in a
// failed comparison.
std::string Take(char* s) {
  if (s == nullptr) return "<null>";
  std::string out(s);
  Nelto_FreeHGlobal(s);
  return out;
}

}  // namespace

// Two handles start from equal rectangles, so a write that reached shared storage would show up
// when the other handle is read.
TEST(MemberAccess, RectangleSettersWriteOnlyTheCopyBehindTheirHandle) {
  const Handle a = Out<Rectangle>(Rectangle{1, 2, 30, 40});
  const Handle b = Out<Rectangle>(Rectangle{1, 2, 30, 40});
  EXPECT_EQ(Nelto_GetIntValue(a, L"X", nullptr), 1);
  EXPECT_EQ(Nelto_GetIntValue(a, L"get_Height", L""), 40);
  EXPECT_EQ(Nelto_GetIntValue(a, L"Right", nullptr), 31);
  Nelto_SetIntValue(a, L"Width", nullptr, 7);
  EXPECT_EQ(Nelto_GetIntValue(a, L"Width", nullptr), 7);
  EXPECT_EQ(Nelto_GetIntValue(b, L"Width", nullptr), 30);
  // Methods with arguments written as text.
  EXPECT_TRUE(Nelto_GetBoolValue(a, L"Contains", L"2, 3"));
  EXPECT_FALSE(Nelto_GetBoolValue(a, L"Contains", L"100, 3"));
  // A setter whose parameters yield arguments calls the matching method and
  // ignores its value: Offset(10, 20).
  Nelto_SetIntValue(b, L"Offset", L"10, 20", 999);
  // 1 + 10 gives 11 here and 2 + 20 gives 22 in the text below; the 999 appears nowhere.
  EXPECT_EQ(Nelto_GetIntValue(b, L"X", nullptr), 11);
  EXPECT_EQ(Take(Nelto_GetStringValue(b, L"ToString", nullptr)), "{X=11,Y=22,Width=30,Height=40}");
  // At the int32 edge the right side wraps, as the Rectangle_Contains export computes it.
  const Handle edge = Out<Rectangle>(Rectangle{2147483647, 0, 1, 1});
  // 2147483647 + 1 wraps to INT32_MIN, so no x can lie left of the right side and even the
  // rectangle's own corner counts as outside.
  EXPECT_FALSE(Nelto_GetBoolValue(edge, L"Contains", L"2147483647, 0"));
  EXPECT_EQ(Nelto_GetIntValue(edge, L"Right", nullptr), INT32_MIN);
  Nelto_FreeHandle(edge);
  Nelto_FreeHandle(a);
  Nelto_FreeHandle(b);
}

TEST(MemberAccess, TextBlockMembersAndTheSinglePrecisionRule) {
  auto block = std::make_shared<ocr::OcrTextBlock>(u"hello", Rectangle{5, 6, 7, 8}, 0.75f);
  const Handle h = Out<ocr::OcrTextBlock>(block);
  EXPECT_EQ(Take(Nelto_GetStringValue(h, L"Text", nullptr)), "hello");
  EXPECT_EQ(Nelto_GetDoubleValue(h, L"Confidence", nullptr), 0.0);  // a float member does not qualify
  EXPECT_EQ(Nelto_GetIntValue(h, L"Level", nullptr), 0);
  // The box comes back behind a handle of its own, which has to be freed apart from the block's
  // handle.
  const Handle box = Nelto_GetIntPtr(h, L"Box", nullptr);
  EXPECT_EQ(Nelto_GetIntValue(box, L"X", nullptr), 5);
  EXPECT_EQ(Nelto_GetIntValue(box, L"Height", nullptr), 8);
  EXPECT_EQ(Nelto_GetIntPtr(h, L"TextBlock", nullptr), 0);  // no children
  Nelto_FreeHandle(box);
  Nelto_FreeHandle(h);
}

TEST(MemberAccess, OptionsByPrefixAndByAccessor) {
  // The test keeps its own pointer to the options. The handle names that same object, not a copy
  // as with Rectangle, so writes made by name can be checked directly on the fields.
  auto options = std::make_shared<ocr::ConfigureOptions>(u"/models", u"english");
  const Handle h = Out<ocr::ConfigureOptions>(options);
  // The trailing star matches by prefix: "get_Mod*" finds get_ModelPath.
  EXPECT_EQ(Take(Nelto_GetStringValue(h, L"get_Mod*", nullptr)), "/models");
  Nelto_SetStringValue(h, L"Language", nullptr, L"chinese");
  EXPECT_EQ(options->Language, u"chinese");
  Nelto_SetStringValue(h, L"set_ModelPath", nullptr, L"/other");  // the value goes to the one-parameter method
  EXPECT_EQ(options->ModelPath, u"/other");
  Nelto_SetIntValue(h, L"Language", nullptr, 5);  // wrong kind: nothing happens
  EXPECT_EQ(options->Language, u"chinese");
  Nelto_FreeHandle(h);
}

// Null handle, unknown handle, unknown member and null name all end quietly: zero, null or false
// comes back, and no error slot is involved.
TEST(MemberAccess, MissesGiveTheNeutralResult) {
  const Handle rect = Out<Rectangle>(Rectangle{1, 2, 3, 4});
  EXPECT_EQ(Nelto_GetIntValue(0, L"X", nullptr), 0);
  EXPECT_EQ(Nelto_GetIntValue(123456789, L"X", nullptr), 0);
  EXPECT_EQ(Nelto_GetIntValue(rect, L"NoSuchMember", nullptr), 0);
  EXPECT_EQ(Nelto_GetStringValue(rect, L"NoSuchMember", nullptr), nullptr);
  EXPECT_FALSE(Nelto_GetBoolValue(rect, nullptr, nullptr));
  // A date read that misses still hands out a real handle, to a date of zero ticks, so the caller
  // must free it like any other.
  const Handle zeroDate = Nelto_GetDateTimeValue(rect, L"NoSuchMember", nullptr);
  ASSERT_NE(zeroDate, 0);
  EXPECT_EQ(In<DateTime>(zeroDate).ticks, 0);
  Nelto_SetIntValue(0, L"X", nullptr, 1);
  Nelto_SetIntPtr(rect, L"X", 0);
  Nelto_SetDoubleValue(rect, L"X", nullptr, 2.0);
  // X still holds 1 after a write through handle 0, a write of a null handle and a write of a
  // double to an int32 member.
  EXPECT_EQ(Nelto_GetIntValue(rect, L"X", nullptr), 1);
  Nelto_FreeHandle(zeroDate);
  Nelto_FreeHandle(rect);
}

TEST(MemberAccess, ColorAndDateTimeMembers) {
  const Handle color = Out<Color>(Color::FromArgb(0xFF102030));
  // The packed colour comes back as a signed int32, negative here because alpha fills the top
  // byte; the cast compares the bits.
  EXPECT_EQ(static_cast<uint32_t>(Nelto_GetIntValue(color, L"ToArgb", nullptr)), 0xFF102030u);
  EXPECT_EQ(Nelto_GetIntValue(color, L"R", nullptr), 0);  // a byte member is no int32
  EXPECT_EQ(Take(Nelto_GetStringValue(color, L"Name", nullptr)), "ff102030");
  const Handle date = Out<DateTime>(*DateTime::FromParts(2024, 2, 29, 13, 45, 10));
  EXPECT_EQ(Nelto_GetIntValue(date, L"Year", nullptr), 2024);
  EXPECT_EQ(Nelto_GetIntValue(date, L"Month", nullptr), 2);
  EXPECT_EQ(Nelto_GetIntValue(date, L"Day", nullptr), 29);
  // 29 February 2024 was a Thursday, which is 4 when Sunday counts as 0.
  EXPECT_EQ(Nelto_GetIntValue(date, L"DayOfWeek", nullptr), 4);  // an enumeration reads as its number
  EXPECT_EQ(Nelto_GetIntValue(date, L"Minute", nullptr), 45);
  // A tick is 100 ns, so 864000000000 ticks make one day and lead from 29 February to 1 March. The
  // number does not fit an int32, and the "long" prefix states its type.
  const Handle next = Nelto_GetDateTimeValue(date, L"AddTicks", L"long : 864000000000");
  EXPECT_EQ(Nelto_GetIntValue(next, L"Month", nullptr), 3);
  Nelto_FreeHandle(next);
  Nelto_FreeHandle(date);
  Nelto_FreeHandle(color);
}

TEST(MemberAccess, TimeSpanAndDateTimeMembersByName) {
  // -90 minutes splits into parts that both carry the sign, -1 hour and -30 minutes, while
  // TotalHours gives the whole span as -1.5.
  const Handle span = Out<nelto::TimeSpan>(nelto::TimeSpan{-90 * nelto::TimeSpan::kTicksPerMinute});
  EXPECT_EQ(Nelto_GetIntValue(span, L"Hours", nullptr), -1);
  EXPECT_EQ(Nelto_GetIntValue(span, L"Minutes", nullptr), -30);
  EXPECT_EQ(Nelto_GetDoubleValue(span, L"TotalHours", nullptr), -1.5);
  EXPECT_EQ(Take(Nelto_GetStringValue(span, L"ToString", nullptr)), "-01:30:00");
  const Handle date = Out<DateTime>(DateTime{DateTime::Create(2024, 3, 5, 14, 7, 9, 0).ticks, DateTime::kLocalRepeated});
  EXPECT_EQ(Nelto_GetIntValue(date, L"Kind", nullptr), 2);  // both local forms read as local
  EXPECT_EQ(Take(Nelto_GetStringValue(date, L"ToShortDateString", nullptr)), "03/05/2024");
  // The date's own month, March, is untouched; the sum arrives behind a new handle that is freed
  // separately.
  const Handle later = Nelto_GetDateTimeValue(date, L"AddMonths", L"int : 1");
  EXPECT_EQ(Nelto_GetIntValue(later, L"Month", nullptr), 4);
  Nelto_FreeHandle(later);
  Nelto_FreeHandle(date);
  Nelto_FreeHandle(span);
}
