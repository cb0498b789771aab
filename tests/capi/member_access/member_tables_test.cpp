// The member table of every type that crosses the interface, read by name:
// each member's value against what the type's rules give for a hand-worked
// value, and the shape every table shares (the members every object inherits,
// the accessors of each property, methods before properties).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "capi/helper.h"
#include "capi/member_access/member_rows.h"
#include "capi/member_access/member_table.h"
#include "capi/shared_values.h"
#include "foundation/color.h"
#include "foundation/date_time.h"
#include "foundation/geometry.h"
#include "foundation/null_stream.h"
#include "foundation/stream.h"
#include "nelto/nelto.h"
#include "nelto/nelto_geometry.h"
#include "ocr/configure_options.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_text.h"

using namespace nelto;
using namespace nelto::capi;

namespace {

// A value that member access handed out, in a form a table can spell.
std::string Describe(Handle h) {
  // Handle 0 gets a word of its own, so a table can expect a member that yields nothing.
  if (h == 0) return "none";
  // This reference keeps the object alive for the casts below once its handle has been freed.
  const Value v = HandleTable::Find(h);
  // Describe uses up the handle it is given. Pass it a fresh result, never a handle that the test
  // still needs or frees itself.
  Nelto_FreeHandle(h);
  const Object* o = v.get();
  // The prefix records the exact boxed type: an int32 3 reads "i:3" and an int64 3 reads "l:3", so
  // a member that returns the right number in the wrong width still fails.
  if (auto* i = dynamic_cast<const Boxed<int32_t>*>(o)) return "i:" + std::to_string(i->value);
  if (auto* l = dynamic_cast<const Boxed<int64_t>*>(o)) return "l:" + std::to_string(l->value);
  if (auto* b = dynamic_cast<const Boxed<uint8_t>*>(o)) return "u8:" + std::to_string(b->value);
  if (auto* s = dynamic_cast<const Boxed<int16_t>*>(o)) return "i16:" + std::to_string(s->value);
  if (auto* f = dynamic_cast<const Boxed<float>*>(o)) return "f:" + std::to_string(f->value);
  // Prints the held number, not true or false, so a Boolean holding something other than 0 or 1
  // would be visible.
  if (auto* t = dynamic_cast<const Boxed<Boolean>*>(o)) return "b:" + std::to_string(t->value.value);
  // Each UTF-16 unit is narrowed to one char, so only ASCII text is spelled faithfully; keep
  // expected strings within ASCII.
  if (auto* s = dynamic_cast<const String*>(o)) return "s:" + std::string(s->value.begin(), s->value.end());
  if (auto* p = dynamic_cast<const Boxed<Point>*>(o)) return "Point:" + std::to_string(p->value.x) + "," + std::to_string(p->value.y);
  if (auto* p = dynamic_cast<const Boxed<Size>*>(o))
    return "Size:" + std::to_string(p->value.width) + "," + std::to_string(p->value.height);
  if (auto* r = dynamic_cast<const Boxed<Rectangle>*>(o))
    return "Rect:" + std::to_string(r->value.x) + "," + std::to_string(r->value.y) + "," +
           std::to_string(r->value.width) + "," + std::to_string(r->value.height);
  // The signed form is what the expected values use: opaque red, 0xFFFF0000, reads -65536.
  if (auto* c = dynamic_cast<const Boxed<Color>*>(o)) return "Color:" + std::to_string(static_cast<int32_t>(c->value.ToArgb()));
  if (auto* a = dynamic_cast<const Boxed<ByteArray>*>(o)) return "bytes:" + std::string(a->value.begin(), a->value.end());
  // Any type without a cast above ends here, so "object" proves only that something was handed
  // out. A new value kind needs its own line before a table can check its content.
  return "object";
}

// One expected member read. The two pointers are borrowed: text from Arg(...).c_str() lives only
// until the end of the full expression that builds it, so such rows belong directly in the
// ExpectReads call and not in a list stored beforehand.
struct Read {
  const wchar_t* member;
  const wchar_t* parameters;
  std::string expected;
};

// Reads through Nelto_GetIntPtr, which hands out a value of any kind as a handle, and lets
// Describe spell and free it. A mismatch does not stop the loop, so one run reports every wrong
// member by name.
void ExpectReads(Handle h, const std::vector<Read>& reads) {
  for (const Read& r : reads) {
    std::wstring name(r.member);
    EXPECT_EQ(Describe(Nelto_GetIntPtr(h, r.member, r.parameters)), r.expected)
        << std::string(name.begin(), name.end());
  }
}

// Writes one typed argument in the parameter syntax: word "intptr" and handle 12 give "intptr :
// 12". Arguments are joined with ", " by the callers.
std::wstring Arg(const char* word, Handle h) {
  std::string text = std::string(word) + " : " + std::to_string(h);
  return std::wstring(text.begin(), text.end());
}

// The tests on this fixture do not free the handles they make with Out one by one; the call in
// TearDown is their one shared cleanup.
class MemberTables : public ::testing::Test {
 protected:
  void TearDown() override { Nelto_FreeAllAllocated(); }
};

TEST_F(MemberTables, Rectangle) {
  const Handle r = Out<Rectangle>(Rectangle{3, 4, 30, 40});
  const Handle same = Out<Rectangle>(Rectangle{3, 4, 30, 40});
  const Handle inner = Out<Rectangle>(Rectangle{10, 10, 5, 5});
  const Handle far = Out<Rectangle>(Rectangle{100, 100, 1, 1});
  // The last point inside r: the right side is 3 + 30 = 33 and the bottom 4 + 40 = 44, and both
  // lie outside.
  const Handle pt = Out<Point>(Point{32, 43});
  ExpectReads(r, {
                     {L"X", nullptr, "i:3"},
                     {L"Y", nullptr, "i:4"},
                     {L"Width", nullptr, "i:30"},
                     {L"Height", nullptr, "i:40"},
                     {L"Left", nullptr, "i:3"},
                     {L"Top", nullptr, "i:4"},
                     {L"Right", nullptr, "i:33"},
                     {L"Bottom", nullptr, "i:44"},
                     {L"IsEmpty", nullptr, "b:0"},
                     {L"Location", nullptr, "Point:3,4"},
                     {L"Size", nullptr, "Size:30,40"},
                     {L"get_Location", nullptr, "Point:3,4"},
                     {L"Contains", L"3, 4", "b:1"},
                     {L"Contains", L"33, 4", "b:0"},  // the right edge lies outside
                     {L"Contains", Arg("intptr", pt).c_str(), "b:1"},
                     {L"Contains", Arg("intptr", inner).c_str(), "b:1"},
                     {L"IntersectsWith", Arg("intptr", far).c_str(), "b:0"},
                     {L"IntersectsWith", Arg("intptr", inner).c_str(), "b:1"},
                     {L"ToString", nullptr, "s:{X=3,Y=4,Width=30,Height=40}"},
                     {L"Equals", Arg("intptr", same).c_str(), "b:1"},
                     {L"Equals", Arg("intptr", inner).c_str(), "b:0"},
                 });
  // Union takes both rectangles as arguments, so r appears in the text as well as being the handle
  // called on. The result spans 3,4 to 101,101, which gives width 98 and height 97.
  const std::wstring two = Arg("intptr", r) + L", " + Arg("intptr", far).substr(0);
  EXPECT_EQ(Describe(Nelto_GetIntPtr(r, L"Union", two.c_str())), "Rect:3,4,98,97");
  // Equal rectangles behind different handles must hash alike, since Equals calls them equal.
  EXPECT_EQ(Nelto_GetIntValue(r, L"GetHashCode", nullptr), Nelto_GetIntValue(same, L"GetHashCode", nullptr));
  // The mutators change the value behind the handle they are called on.
  Nelto_SetIntValue(r, L"Inflate", L"1, 2", 0);
  // Inflate moves each side outwards: X 3 - 1, Y 4 - 2, Width 30 + 2 * 1, Height 40 + 2 * 2.
  EXPECT_EQ(Describe(Nelto_GetIntPtr(r, L"ToString", nullptr)), "s:{X=2,Y=2,Width=32,Height=44}");
  // A struct property is set by passing a handle to the new value. Only the corner moves; the
  // inflated size of 32 by 44 stays.
  Nelto_SetIntPtr(r, L"Location", pt);
  EXPECT_EQ(Describe(Nelto_GetIntPtr(r, L"Location", nullptr)), "Point:32,43");
  Nelto_SetIntValue(r, L"Intersect", Arg("intptr", inner).c_str(), 0);
  // r now starts at 32,43 while inner ends at 15,15. Without overlap, Intersect leaves all four
  // fields zero, not a rectangle of negative size.
  EXPECT_EQ(Describe(Nelto_GetIntPtr(r, L"ToString", nullptr)), "s:{X=0,Y=0,Width=0,Height=0}");
  // The twin made from the same numbers keeps its width through all the mutations above.
  EXPECT_EQ(Describe(Nelto_GetIntPtr(same, L"Width", nullptr)), "i:30");
}

TEST_F(MemberTables, PointAndSize) {
  const Handle p = Out<Point>(Point{3, -4});
  const Handle s = Out<Size>(Size{640, -1});
  ExpectReads(p, {{L"X", nullptr, "i:3"}, {L"Y", nullptr, "i:-4"}, {L"IsEmpty", nullptr, "b:0"},
                  {L"ToString", nullptr, "s:{X=3,Y=-4}"}});
  ExpectReads(s, {{L"Width", nullptr, "i:640"}, {L"Height", nullptr, "i:-1"},
                  {L"ToString", nullptr, "s:{Width=640, Height=-1}"}});
  // Offset adds, wrapping, and sticks behind the handle.
  Nelto_SetIntValue(p, L"Offset", L"2147483647, 1", 0);
  // 3 + 2147483647 passes the int32 maximum and wraps to -2147483646; Y is -4 + 1 = -3. The steps
  // below build on this changed point, so their order matters.
  EXPECT_EQ(Describe(Nelto_GetIntPtr(p, L"ToString", nullptr)), "s:{X=-2147483646,Y=-3}");
  const std::wstring sum = Arg("intptr", p) + L", " + Arg("intptr", s);
  // Add takes the point and the size as arguments: -2147483646 + 640 = -2147483006 and -3 + -1 =
  // -4.
  EXPECT_EQ(Describe(Nelto_GetIntPtr(p, L"Add", sum.c_str())), "Point:-2147483006,-4");
  // The point's own setter stores; the Point_set_X export adds.
  Nelto_SetIntValue(p, L"X", nullptr, 10);
  EXPECT_EQ(Describe(Nelto_GetIntPtr(p, L"ToString", nullptr)), "s:{X=10,Y=-3}");
  char* error = nullptr;
  const Handle added = Point_set_X(p, 10, &error);
  // 10 + 10 = 20, where a storing setter would have left 10.
  EXPECT_EQ(Describe(added), "Point:20,-3");
}

TEST_F(MemberTables, ColorReadsAsTheColourExportsDo) {
  // The lookup ignores case, and Name then gives the table's own spelling, "Red".
  const Handle red = Out<Color>(Color::FromName(u"red"));
  const Handle control = Out<Color>(Color::FromName(u"control"));
  ExpectReads(red, {
                       {L"R", nullptr, "u8:255"},
                       {L"G", nullptr, "u8:0"},
                       {L"A", nullptr, "u8:255"},
                       {L"IsKnownColor", nullptr, "b:1"},
                       {L"IsSystemColor", nullptr, "b:0"},
                       {L"IsNamedColor", nullptr, "b:1"},
                       {L"Name", nullptr, "s:Red"},
                       {L"ToArgb", nullptr, "i:-65536"},
                       {L"GetHue", nullptr, "f:0.000000"},
                       {L"GetSaturation", nullptr, "f:1.000000"},
                       {L"GetBrightness", nullptr, "f:0.500000"},
                       {L"ToString", nullptr, "s:Color [Red]"},
                       {L"Equals", Arg("intptr", control).c_str(), "b:0"},
                   });
  EXPECT_TRUE(Nelto_GetBoolValue(control, L"IsSystemColor", nullptr));
  // A byte member is no int32: the typed read finds nothing.
  EXPECT_EQ(Nelto_GetIntValue(red, L"R", nullptr), 0);
  // The named colours are members of every colour, so Blue can be read through the handle of red.
  // Opaque blue is 0xFF0000FF, or -16776961 as an int32.
  EXPECT_EQ(Describe(Nelto_GetIntPtr(red, L"Blue", nullptr)), "Color:-16776961");
}

TEST_F(MemberTables, PrimitivesAndText) {
  // A held 2 shows which members look at the truth value and which at the byte: the text is True
  // and the hash 1, yet it does not equal true, which is held as 1.
  ExpectReads(Out<Boolean>(Boolean{2}),
              {{L"ToString", nullptr, "s:True"}, {L"GetHashCode", nullptr, "i:1"}, {L"Equals", L"bool : true", "b:0"},
               {L"CompareTo", L"bool : false", "i:1"}});
  // The "string" argument selects the ToString overload that takes a format, so 200 becomes
  // 2.0e+2. Type code 6 stands for Byte.
  ExpectReads(Out<uint8_t>(uint8_t{200}),
              {{L"ToString", nullptr, "s:200"}, {L"ToString", L"string : 0.0e+0", "s:2.0e+2"},
               {L"GetTypeCode", nullptr, "i:6"}, {L"GetHashCode", nullptr, "i:200"}});
  ExpectReads(Out<int16_t>(int16_t{-5}), {{L"ToString", nullptr, "s:-5"}});
  ExpectReads(Out<int32_t>(-7), {{L"ToString", nullptr, "s:-7"}, {L"GetHashCode", nullptr, "i:-7"}});
  // The hash folds the upper 32 bits onto the lower ones with exclusive or: for 1 << 40 the halves
  // are 256 and 0, which gives 256.
  ExpectReads(Out<int64_t>(int64_t{1} << 40),
              {{L"ToString", nullptr, "s:1099511627776"}, {L"GetHashCode", nullptr, "i:256"}});
  ExpectReads(Out<float>(1.5f), {{L"ToString", nullptr, "s:1.5"}});
  // The largest uint64 would print as -1 if it passed through a signed type on the way.
  ExpectReads(Out<uint64_t>(uint64_t{18446744073709551615u}),
              {{L"ToString", nullptr, "s:18446744073709551615"}});
  const Handle text = Out<String>(std::make_shared<String>(u"abc"));
  // A second object with the same text, so Equals has to compare content and not identity.
  const Handle same = Out<String>(std::make_shared<String>(u"abc"));
  ExpectReads(text, {{L"Length", nullptr, "i:3"}, {L"ToString", nullptr, "s:abc"},
                     {L"Equals", Arg("intptr", same).c_str(), "b:1"}});
}

TEST_F(MemberTables, MemoryStream) {
  const Handle s = Out<Stream>(std::make_shared<MemoryStream>(std::vector<uint8_t>{'a', 'b', 'c'}));
  ExpectReads(s, {{L"CanRead", nullptr, "b:1"}, {L"Length", nullptr, "l:3"}, {L"ToString", nullptr, "s:System.IO.MemoryStream"},
                  {L"ToArray", nullptr, "bytes:abc"}});
  // Origin 2 counts from the end, so the position becomes 3 - 1 = 2. Seek is called through a
  // setter because its returned position is not needed.
  Nelto_SetIntValue(s, L"Seek", L"long : -1, int : 2", 0);
  EXPECT_EQ(Describe(Nelto_GetIntPtr(s, L"Position", nullptr)), "l:2");
  EXPECT_EQ(Nelto_GetIntValue(s, L"ReadByte", nullptr), 'c');
  // The previous read consumed the last byte; at the end ReadByte gives -1, which no byte value
  // can equal.
  EXPECT_EQ(Nelto_GetIntValue(s, L"ReadByte", nullptr), -1);
  // Write copies from a byte array member access handed out; Read fills one.
  const Handle bytes = Nelto_GetIntPtr(s, L"ToArray", nullptr);
  // Position is an int64 member and takes this int32. The "bcc" below depends on it: with the
  // position left at 3, the write would append.
  Nelto_SetIntValue(s, L"Position", nullptr, 0);
  const std::wstring write = Arg("intptr", bytes) + L", 1, 2";
  Nelto_SetIntValue(s, L"Write", write.c_str(), 0);
  Nelto_SetIntValue(s, L"Seek", L"long : 0, int : 0", 0);
  // The same text serves as buffer, offset 1 and count 2: Write put "bc" over "ab", and Read now
  // brings those two bytes back into the array.
  EXPECT_EQ(Nelto_GetIntValue(s, L"Read", write.c_str()), 2);
  EXPECT_EQ(Describe(Nelto_GetIntPtr(s, L"ToArray", nullptr)), "bytes:bcc");
  // Registered as a Stream like the one above, yet members are found by the object's actual type,
  // as the differing ToString shows.
  const Handle null = Out<Stream>(std::make_shared<NullStream>());
  EXPECT_EQ(Describe(Nelto_GetIntPtr(null, L"ToString", nullptr)), "s:System.IO.Stream+NullStream");
  // The asynchronous forms hand out their finished task.
  EXPECT_EQ(Describe(Nelto_GetIntPtr(s, L"FlushAsync", nullptr)), "object");
  EXPECT_EQ(Describe(Nelto_GetIntPtr(s, L"CopyToAsync", Arg("intptr", null).c_str())), "object");
}

TEST_F(MemberTables, OcrObjects) {
  // The test holds the block itself, so it can check a rejected write on the object and not only
  // through another read by name.
  auto block = std::make_shared<ocr::OcrTextBlock>(u"hello", Rectangle{5, 6, 7, 8}, 0.75f);
  const Handle b = Out<ocr::OcrTextBlock>(block);
  ExpectReads(b, {{L"Text", nullptr, "s:hello"}, {L"Box", nullptr, "Rect:5,6,7,8"}, {L"Confidence", nullptr, "f:0.750000"},
                  {L"Level", nullptr, "i:0"}, {L"IsTruncated", nullptr, "b:0"},
                  {L"ToString", nullptr, "s:Nelto.OCR.OcrTextBlock"}, {L"Equals", Arg("intptr", b).c_str(), "b:1"}});
  Nelto_SetDoubleValue(b, L"Confidence", nullptr, 0.5);  // a float member takes no double
  EXPECT_EQ(block->Confidence(), 0.75f);
  const Handle options = Out<ocr::ConfigureOptions>(std::make_shared<ocr::ConfigureOptions>(u"/m", u"english"));
  ExpectReads(options, {{L"ModelPath", nullptr, "s:/m"}, {L"Language", nullptr, "s:english"}});
  Nelto_SetStringValue(options, L"Language", nullptr, L"german");
  EXPECT_EQ(Describe(Nelto_GetIntPtr(options, L"get_Language", nullptr)), "s:german");
  const Handle scanner = Out<ocr::OcrScanner>(std::make_shared<ocr::OcrScanner>());
  // The failure inside the getter does not reach the caller as an exception; it comes out as
  // handle 0.
  EXPECT_EQ(Describe(Nelto_GetIntPtr(scanner, L"Text", nullptr)), "none");  // fails before a scan
}

// The shape of every table: the inherited members, no GetType, the accessors
// of each property among the methods, and methods before properties.
TEST_F(MemberTables, EveryTableHasTheSharedShape) {
  // Keys are the types as they sit behind a handle: values in their Boxed form, classes as
  // themselves. The list is written by hand, so a type newly given a table has to be added here to
  // be checked.
  const std::vector<std::pair<const char*, std::type_index>> types = {
      {"Rectangle", typeid(Boxed<Rectangle>)}, {"RectangleF", typeid(Boxed<RectangleF>)},
      {"Point", typeid(Boxed<Point>)},         {"PointF", typeid(Boxed<PointF>)},
      {"Size", typeid(Boxed<Size>)},           {"SizeF", typeid(Boxed<SizeF>)},
      {"Color", typeid(Boxed<Color>)},         {"Boolean", typeid(Boxed<Boolean>)},
      {"Byte", typeid(Boxed<uint8_t>)},        {"Int16", typeid(Boxed<int16_t>)},
      {"Int32", typeid(Boxed<int32_t>)},       {"Int64", typeid(Boxed<int64_t>)},
      {"UInt16", typeid(Boxed<uint16_t>)},     {"UInt32", typeid(Boxed<uint32_t>)},
      {"UInt64", typeid(Boxed<uint64_t>)},     {"Single", typeid(Boxed<float>)},
      {"DateTime", typeid(Boxed<DateTime>)},   {"String", typeid(String)},
      {"TimeSpan", typeid(Boxed<TimeSpan>)},
      {"MemoryStream", typeid(MemoryStream)},  {"NullStream", typeid(NullStream)},
      {"ConfigureOptions", typeid(ocr::ConfigureOptions)}, {"OcrScanner", typeid(ocr::OcrScanner)},
      {"OcrText", typeid(ocr::OcrText)},       {"OcrTextBlock", typeid(ocr::OcrTextBlock)},
  };
  for (const auto& [name, type] : types) {
    SCOPED_TRACE(name);
    const auto* table = FindMemberTable(type);
    // A missing table ends the test here, because the loop below dereferences the pointer.
    ASSERT_NE(table, nullptr);
    std::vector<std::string> methods;
    // Once set, this stays set for the rest of the table, so any method that follows a property is
    // reported.
    bool seenProperty = false;
    for (const MemberInfo& m : *table) {
      if (m.kind == MemberKind::Method) {
        EXPECT_FALSE(seenProperty) << m.name;
        methods.push_back(m.name);
      } else {
        seenProperty = true;
        // The search relies on methods coming first: by the time a property is reached, methods
        // already holds every accessor name.
        EXPECT_NE(std::find(methods.begin(), methods.end(), "get_" + m.name), methods.end()) << m.name;
        // A property without a setter function is read-only and needs no set_ method.
        if (m.set) {
          EXPECT_NE(std::find(methods.begin(), methods.end(), "set_" + m.name), methods.end()) << m.name;
        }
      }
    }
    for (const char* inherited : {"ToString", "Equals", "GetHashCode"})
      EXPECT_NE(std::find(methods.begin(), methods.end(), inherited), methods.end()) << inherited;
    // GetType is the one inherited name that must not be reachable, so its appearance in a table
    // is a failure.
    EXPECT_EQ(std::find(methods.begin(), methods.end(), "GetType"), methods.end());
  }
}

// Hosts are told to call one at a time, but the tables are built on first use
// and must come out whole for threads that race to that use.
TEST(MemberTablesThreads, FirstUseFromManyThreads) {
  std::vector<std::thread> threads;
  // Sized before the threads start and never resized. Each thread writes only its own element, so
  // the vector needs no lock.
  std::vector<int32_t> widths(8, 0);
  for (size_t t = 0; t < widths.size(); ++t) {
    threads.emplace_back([&widths, t] {
      // The width is the thread's own number, so a value read from another thread's rectangle
      // would not match.
      const Handle r = Out<Rectangle>(Rectangle{0, 0, static_cast<int32_t>(t), 1});
      widths[t] = Nelto_GetIntValue(r, L"Width", nullptr);
      Nelto_FreeHandle(r);
    });
  }
  // All joins come before the first comparison, which makes the threads' writes visible here and
  // keeps the captured vector alive while they run.
  for (auto& t : threads) t.join();
  for (size_t t = 0; t < widths.size(); ++t) EXPECT_EQ(widths[t], static_cast<int32_t>(t));
}

}  // namespace
