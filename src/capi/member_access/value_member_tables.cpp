// Member tables of the value kinds hosts reach by name: rectangles, colours,
// date-times and memory streams. Setters write into the copy behind the handle.
#include <limits>

#include "capi/member_access/member_table.h"
#include "foundation/color.h"
#include "foundation/exception.h"
#include "foundation/date_time.h"
#include "foundation/geometry.h"
#include "foundation/stream.h"

namespace nelto::capi {

namespace {

// These enumerations need no enumerators, as values travel as int32. They exist so that TypeOf
// yields a distinct declared type with isEnum32 set, which their 4-byte size provides.
enum class DayOfWeek : int32_t {};
enum class DateTimeKind : int32_t {};

// Names int32_t explicitly so that the result is a Boxed<int32_t> whatever integer type the getter
// returns. Plain Box would deduce the getter's own type, and Unbox<int32_t> would then cast to the
// wrong box.
template <class Get>
std::function<Value(Object&)> Int32Of(Get get) {
  return [get](Object& o) { return Box<int32_t>(get(o)); };
}

// Self returns a reference into the box, so the setters and Offset change the stored rectangle
// itself. Left, Top, Right and Bottom are derived from the four fields and are read-only.
std::vector<MemberInfo> RectangleTable() {
  auto r = [](Object& o) -> Rectangle& { return Self<Rectangle>(o); };
  // The pointer to member lets one lambda write X, Y, Width or Height.
  auto setter = [r](int32_t Rectangle::*field) {
    return [r, field](Object& o, const Value& v) { r(o).*field = Unbox<int32_t>(v); };
  };
  // Adds as unsigned because signed overflow is undefined behaviour. The sum wraps: 2147483647 + 1
  // gives -2147483648.
  auto wrapAdd = [](int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  };
  const TypeDesc i32 = TypeOf<int32_t>();
  return MemberTableBuilder()
      .Method("Contains", TypeOf<bool>(), {i32, i32},
              [r](Object& o, const Arguments& a) {
                const Rectangle& q = r(o);
                const int64_t x = Unbox<int32_t>(a[0]), y = Unbox<int32_t>(a[1]);
                // The right and bottom edges are exclusive: with x = 10 and width = 5, the columns
                // 10 to 14 are inside and 15 is not. A width or height of zero or less contains
                // nothing. The sums are 64-bit, so x = 2147483640 with width 100 does not wrap
                // here, although the Right property does.
                return Box(q.x <= x && x < int64_t{q.x} + q.width && q.y <= y && y < int64_t{q.y} + q.height);
              })
      .Method("Offset", TypeOf<void>(), {i32, i32},
              [r, wrapAdd](Object& o, const Arguments& a) {
                r(o).x = wrapAdd(r(o).x, Unbox<int32_t>(a[0]));
                r(o).y = wrapAdd(r(o).y, Unbox<int32_t>(a[1]));
                return Value();
              })
      .Method("ToString", TypeOf<std::u16string>(), {},
              [r](Object& o, const Arguments&) {
                const Rectangle& q = r(o);
                const std::string s = "{X=" + std::to_string(q.x) + ",Y=" + std::to_string(q.y) +
                                      ",Width=" + std::to_string(q.width) + ",Height=" + std::to_string(q.height) + "}";
                // Widening char by char is correct because the text holds only ASCII, for example
                // "{X=1,Y=2,Width=3,Height=4}".
                return Box(std::u16string(s.begin(), s.end()));
              })
      .PropertyWithAccessors("X", i32, Int32Of([r](Object& o) { return r(o).x; }), setter(&Rectangle::x))
      .PropertyWithAccessors("Y", i32, Int32Of([r](Object& o) { return r(o).y; }), setter(&Rectangle::y))
      .PropertyWithAccessors("Width", i32, Int32Of([r](Object& o) { return r(o).width; }), setter(&Rectangle::width))
      .PropertyWithAccessors("Height", i32, Int32Of([r](Object& o) { return r(o).height; }),
                             setter(&Rectangle::height))
      .PropertyWithAccessors("Left", i32, Int32Of([r](Object& o) { return r(o).x; }))
      .PropertyWithAccessors("Top", i32, Int32Of([r](Object& o) { return r(o).y; }))
      .PropertyWithAccessors("Right", i32, Int32Of([r, wrapAdd](Object& o) { return wrapAdd(r(o).x, r(o).width); }))
      .PropertyWithAccessors("Bottom", i32,
                             Int32Of([r, wrapAdd](Object& o) { return wrapAdd(r(o).y, r(o).height); }))
      .PropertyWithAccessors("IsEmpty", TypeOf<bool>(), [r](Object& o) { return Box(r(o) == Rectangle{}); })
      .Build();
}

std::vector<MemberInfo> ColorTable() {
  auto c = [](Object& o) -> Color& { return Self<Color>(o); };
  // Shifts the packed colour and keeps the low eight bits. For 0xFF336699 the shifts 24, 16, 8 and
  // 0 give 0xFF, 0x33, 0x66 and 0x99. The ToArgb method returns the same bits as a signed number,
  // here -13408615.
  auto component = [c](int shift) {
    return [c, shift](Object& o) { return Box(static_cast<uint8_t>(c(o).ToArgb() >> shift)); };
  };
  return MemberTableBuilder()
      .Method("ToArgb", TypeOf<int32_t>(), {},
              [c](Object& o, const Arguments&) { return Box(static_cast<int32_t>(c(o).ToArgb())); })
      .PropertyWithAccessors("A", TypeOf<uint8_t>(), component(24))
      .PropertyWithAccessors("R", TypeOf<uint8_t>(), component(16))
      .PropertyWithAccessors("G", TypeOf<uint8_t>(), component(8))
      .PropertyWithAccessors("B", TypeOf<uint8_t>(), component(0))
      .PropertyWithAccessors("IsEmpty", TypeOf<bool>(), [c](Object& o) { return Box(c(o).IsEmpty()); })
      .PropertyWithAccessors("IsKnownColor", TypeOf<bool>(),
                             [c](Object& o) { return Box((c(o).state & Color::kStateKnownColorValid) != 0); })
      .PropertyWithAccessors("IsNamedColor", TypeOf<bool>(), [c](Object& o) {
        // Either state bit is enough, so each colour that counts as known also counts as named.
        return Box((c(o).state & (Color::kStateKnownColorValid | Color::kStateNameValid)) != 0);
      })
      .PropertyWithAccessors("Name", TypeOf<std::u16string>(), [c](Object& o) { return Box(c(o).Name()); })
      .Build();
}

std::vector<MemberInfo> DateTimeTable() {
  auto d = [](Object& o) -> DateTime& { return Self<DateTime>(o); };
  const TypeDesc i32 = TypeOf<int32_t>();
  return MemberTableBuilder()
      .Method("AddTicks", TypeOf<DateTime>(), {TypeOf<int64_t>()},
              [d](Object& o, const Arguments& a) {
                // Works on a copy: the date-time behind the handle keeps its value, and the
                // result, with the same kind, goes out in a new box.
                DateTime r = d(o);
                const int64_t delta = Unbox<int64_t>(a[0]);
                // The upper bound is tested by subtraction, so that the sum is formed only once it
                // is known not to exceed kMaxTicks. The second test catches results before tick 0:
                // from 5 ticks, a delta of -5 is accepted and -6 throws.
                if ((delta > 0 && r.ticks > DateTime::kMaxTicks - delta) || r.ticks + delta < 0)
                  throw ArgumentOutOfRangeException("value");
                r.ticks += delta;
                return Box(r);
              })
      .PropertyWithAccessors("Ticks", TypeOf<int64_t>(), [d](Object& o) { return Box(d(o).ticks); })
      .PropertyWithAccessors("Year", i32, Int32Of([d](Object& o) { return d(o).Year(); }))
      .PropertyWithAccessors("Month", i32, Int32Of([d](Object& o) { return d(o).Month(); }))
      .PropertyWithAccessors("Day", i32, Int32Of([d](Object& o) { return d(o).Day(); }))
      .PropertyWithAccessors("Hour", i32, Int32Of([d](Object& o) { return d(o).Hour(); }))
      .PropertyWithAccessors("Minute", i32, Int32Of([d](Object& o) { return d(o).Minute(); }))
      .PropertyWithAccessors("Second", i32, Int32Of([d](Object& o) { return d(o).Second(); }))
      .PropertyWithAccessors("Millisecond", i32, Int32Of([d](Object& o) { return d(o).Millisecond(); }))
      .PropertyWithAccessors("DayOfYear", i32, Int32Of([d](Object& o) { return d(o).DayOfYear(); }))
      .PropertyWithAccessors("DayOfWeek", TypeOf<DayOfWeek>(), Int32Of([d](Object& o) { return d(o).DayOfWeek(); }))
      .PropertyWithAccessors("Kind", TypeOf<DateTimeKind>(), Int32Of([d](Object& o) { return d(o).kind; }))
      .PropertyWithAccessors("Date", TypeOf<DateTime>(), [d](Object& o) {
        DateTime r = d(o);
        // The remainder is the time of day, so subtracting it leaves midnight of the same day:
        // three days and 5 ticks become exactly three days.
        r.ticks -= r.ticks % DateTime::kTicksPerDay;
        return Box(r);
      })
      .Build();
}

// A stream is a reference kind and is not boxed, so the object is cast directly instead of through
// Self. Position is the only writable property.
std::vector<MemberInfo> MemoryStreamTable() {
  auto s = [](Object& o) -> MemoryStream& { return static_cast<MemoryStream&>(o); };
  return MemberTableBuilder()
      .Method("ReadByte", TypeOf<int32_t>(), {},
              [s](Object& o, const Arguments&) {
                uint8_t b;
                // b has no initial value and is read only when Read delivered one byte. Both
                // branches of the conditional are int, so a byte 0xFF returns 255 and stays
                // distinct from -1, the answer when no byte was read.
                return Box<int32_t>(s(o).Read(std::span<uint8_t>(&b, 1)) == 1 ? b : -1);
              })
      .Method("SetLength", TypeOf<void>(), {TypeOf<int64_t>()},
              [s](Object& o, const Arguments& a) {
                s(o).SetLength(Unbox<int64_t>(a[0]));
                return Value();
              })
      .Method("Close", TypeOf<void>(), {},
              [s](Object& o, const Arguments&) {
                s(o).Close();
                return Value();
              })
      .PropertyWithAccessors("CanRead", TypeOf<bool>(), [s](Object& o) { return Box(s(o).CanRead()); })
      .PropertyWithAccessors("CanSeek", TypeOf<bool>(), [s](Object& o) { return Box(s(o).CanSeek()); })
      .PropertyWithAccessors("CanWrite", TypeOf<bool>(), [s](Object& o) { return Box(s(o).CanWrite()); })
      .PropertyWithAccessors("Length", TypeOf<int64_t>(), [s](Object& o) { return Box(s(o).Length()); })
      .PropertyWithAccessors(
          "Position", TypeOf<int64_t>(), [s](Object& o) { return Box(s(o).Position()); },
          [s](Object& o, const Value& v) { s(o).SetPosition(Unbox<int64_t>(v)); })
      .Build();
}

}  // namespace

// Value kinds are listed under Boxed<T>, because the box is the object whose dynamic type is
// looked up; a key of typeid(Rectangle) would match no object. MemoryStream is an object itself
// and uses its own type.
void RegisterValueMemberTables() {
  RegisterMemberTable(typeid(Boxed<Rectangle>), RectangleTable());
  RegisterMemberTable(typeid(Boxed<Color>), ColorTable());
  RegisterMemberTable(typeid(Boxed<DateTime>), DateTimeTable());
  RegisterMemberTable(typeid(MemoryStream), MemoryStreamTable());
}

}  // namespace nelto::capi
