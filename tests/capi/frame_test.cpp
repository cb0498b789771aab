// The frame every binding shares: slot handling, handle resolution, argument and
// result widths, error texts.
#include <cstring>

#include "capi/values/values_test_support.h"

namespace nelto_test {
namespace {

// The export seen through a prototype with wider registers, as a host written
// in another language may declare it. void(*)() is the generic function type.
template <class To, class From>
To AsWide(From* f) {
  return reinterpret_cast<To>(reinterpret_cast<void (*)()>(f));
}

using FrameTest = ValuesTest;

TEST_F(FrameTest, SuccessLeavesTheSlotAsTheHostSetIt) {
  char* sentinel = reinterpret_cast<char*>(0x1234);
  NeltoHandle h = Int32_CreateV(7, &sentinel);
  EXPECT_EQ(sentinel, reinterpret_cast<char*>(0x1234));
  EXPECT_EQ(Int32_Value(h, &sentinel), 7);
  EXPECT_EQ(sentinel, reinterpret_cast<char*>(0x1234));
}

TEST_F(FrameTest, FailureWritesMessageColonTraceAndZeroResult) {
  EXPECT_EQ(Stream_get_Length(0, slot()), 0);
  ASSERT_TRUE(slot.Failed());
  EXPECT_EQ(slot.Text().rfind("Arg_NullReferenceException:", 0), 0u) << slot.Text();
}

TEST_F(FrameTest, WrongTypeFailsWithInvalidCastButZeroAndUnknownHandlesReadAsDefault) {
  NeltoHandle i32 = Int32_CreateV(5, slot());
  EXPECT_EQ(Int16_Value(i32, slot()), 0);
  EXPECT_EQ(slot.Text().rfind("Arg_InvalidCastException:", 0), 0u) << slot.Text();

  EXPECT_EQ(Int16_Value(0, slot()), 0);
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Int32_Value(0x7FFFFFF0, slot()), 0);
  EXPECT_FALSE(slot.Failed());
}

TEST_F(FrameTest, EveryResultIsANewHandle) {
  NeltoHandle a = Boolean_Create(slot());
  NeltoHandle b = Boolean_Create(slot());
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
}

TEST_F(FrameTest, BoolArgumentsReadOnlyTheLowByte) {
  // A host may pass the truth value in a wider register than a byte.
  auto createV = AsWide<NeltoHandle (*)(uint32_t, char**)>(&Boolean_CreateV);
  struct Case {
    uint32_t argument;
    uint8_t held;
  } cases[] = {{1, 1}, {0x101, 1}, {0x100, 0}, {2, 2}, {0xFFFFFF00u, 0}};
  for (const Case& c : cases) {
    NeltoHandle h = createV(c.argument, slot());
    EXPECT_EQ(Boolean_Value(h, slot()), c.held) << std::hex << c.argument;
  }
  auto equalsO = AsWide<uint32_t (*)(NeltoHandle, uint32_t, char**)>(&Boolean_EqualsO);
  EXPECT_EQ(equalsO(Boolean_CreateV(1, slot()), 0x201, slot()), 1u);
}

TEST_F(FrameTest, NarrowResultsAreExtendedToTheFullRegister) {
  auto int16Value = AsWide<int64_t (*)(NeltoHandle, char**)>(&Int16_Value);
  EXPECT_EQ(int16Value(Int16_CreateV(40000, slot()), slot()), -25536);
  EXPECT_EQ(int16Value(Int16_CreateV(-1, slot()), slot()), -1);

  // Zero-extended to 32 bits: a host reading the whole 32-bit register.
  auto byteValue = AsWide<uint32_t (*)(NeltoHandle, char**)>(&Byte_Value);
  EXPECT_EQ(byteValue(Byte_CreateV(-1, slot()), slot()), 255u);
  auto boolValue = AsWide<uint32_t (*)(NeltoHandle, NeltoHandle, char**)>(&Boolean_Equals);
  NeltoHandle t = Boolean_CreateV(1, slot());
  EXPECT_EQ(boolValue(t, Boolean_CreateV(1, slot()), slot()), 1u);
  auto uint16Value = AsWide<uint32_t (*)(NeltoHandle, char**)>(&UInt16_Value);
  EXPECT_EQ(uint16Value(UInt16_CreateV(-1, slot()), slot()), 65535u);
}

TEST_F(FrameTest, FailedArrayResultIsAllZero) {
  IntPtrArray a = Stream_ToArray(0, slot());
  EXPECT_TRUE(AllZero(a));
  EXPECT_TRUE(slot.Failed());
}

TEST_F(FrameTest, ByteBufferChecksNullAndNegativeLength) {
  const uint8_t bytes[1] = {9};
  EXPECT_EQ(Stream_CreateByBytes(nullptr, 0, slot()), 0);
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, source");
  EXPECT_EQ(Stream_CreateByBytes(bytes, -1, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_OverflowException");
}

TEST_F(FrameTest, ErrorTextIsAListedBlock) {
  char* error = nullptr;
  Stream_get_Length(0, &error);
  ASSERT_NE(error, nullptr);
  Nelto_FreeHGlobal(error);  // released once; the list no longer holds it
  Nelto_FreeHGlobal(error);  // a second release is ignored
}

TEST_F(FrameTest, NullInputStringIsTheEmptyText) {
  EXPECT_EQ(Take(String_Value(String_CreateV(nullptr, slot()), slot())), "");
  EXPECT_FALSE(slot.Failed());
}

}  // namespace
}  // namespace nelto_test
