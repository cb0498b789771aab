// The fourth rule of the type match: a declared type whose first property is
// HasValue and whose second is Value wraps a value of that second type. No
// type of the interface has such a member, so a test-only holder registers
// one, as a description would.
#include <gtest/gtest.h>

#include <optional>

#include "capi/helper.h"
#include "capi/member_access/member_table.h"
#include "nelto/nelto.h"

using namespace nelto;
using namespace nelto::capi;

namespace {

// A nullable int32 and a nullable text, with the shape of the wrapper.
struct NullableInt {
  std::optional<int32_t> value;
};
struct Holder {
  NullableInt count;
};
struct NotAWrapper {  // Value before HasValue: not the wrapper's shape
  int32_t value = 0;
};
struct OtherHolder {
  NotAWrapper count;
};

void RegisterTables() {
  static const bool once = [] {
    RegisterMemberTableForTest(
        typeid(Boxed<NullableInt>),
        MemberTableBuilder()
            .Property("HasValue", TypeOf<bool>(),
                      [](const Value& self, const Arguments&) { return Box(Self<NullableInt>(*self).value.has_value()); })
            .Property("Value", TypeOf<int32_t>(),
                      [](const Value& self, const Arguments&) -> Value {
                        const auto& v = Self<NullableInt>(*self).value;
                        if (!v) throw InvalidOperationException("InvalidOperation_NoValue");
                        return Box(*v);
                      })
            .Build());
    RegisterMemberTableForTest(
        typeid(Boxed<NotAWrapper>),
        MemberTableBuilder()
            .Property("Value", TypeOf<int32_t>(),
                      [](const Value& self, const Arguments&) { return Box(Self<NotAWrapper>(*self).value); })
            .Property("HasValue", TypeOf<bool>(), [](const Value&, const Arguments&) { return Box(true); })
            .Build());
    RegisterMemberTableForTest(
        typeid(Boxed<Holder>),
        MemberTableBuilder()
            .Property(
                "Count", TypeOf<NullableInt>(),
                [](const Value& self, const Arguments&) { return Box(Self<Holder>(*self).count); },
                [](const Value& self, const Arguments& args) {
                  Self<Holder>(*self).count.value = Unbox<int32_t>(args.at(0));
                  return Value();
                })
            .Build());
    RegisterMemberTableForTest(
        typeid(Boxed<OtherHolder>),
        MemberTableBuilder()
            .Property("Count", TypeOf<NotAWrapper>(),
                      [](const Value& self, const Arguments&) { return Box(Self<OtherHolder>(*self).count); })
            .Build());
    return true;
  }();
  (void)once;
}

TEST(NullableMember, AWrapperOfInt32MatchesAnInt32Read) {
  RegisterTables();
  const Handle full = Out<Holder>(Holder{NullableInt{41}});
  EXPECT_EQ(Nelto_GetIntValue(full, L"Count", nullptr), 41);
  // The wrapper matches a write of its value's kind too.
  Nelto_SetIntValue(full, L"Count", nullptr, 7);
  EXPECT_EQ(Nelto_GetIntValue(full, L"Count", nullptr), 7);
  // Only its value's kind: a double read finds no qualifying member.
  EXPECT_EQ(Nelto_GetDoubleValue(full, L"Count", nullptr), 0.0);
  Nelto_FreeHandle(full);
}

TEST(NullableMember, AWrapperWithoutValueGivesTheZero) {
  RegisterTables();
  const Handle empty = Out<Holder>(Holder{});
  EXPECT_EQ(Nelto_GetIntValue(empty, L"Count", nullptr), 0);
  Nelto_FreeHandle(empty);
}

TEST(NullableMember, PropertiesInAnotherOrderAreNoWrapper) {
  RegisterTables();
  const Handle other = Out<OtherHolder>(OtherHolder{NotAWrapper{5}});
  EXPECT_EQ(Nelto_GetIntValue(other, L"Count", nullptr), 0);
  EXPECT_NE(Nelto_GetIntPtr(other, L"Count", nullptr), 0);  // still readable untyped
  Nelto_FreeHandle(other);
}

}  // namespace
