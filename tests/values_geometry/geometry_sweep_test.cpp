// Every export of values_geometry.exports, called once with all-zero arguments:
// each returns without failing (zero handles read as all-zero values), and
// the list here matches the export file, so the header, the list and the
// library cannot drift apart.
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "geometry_test_support.h"

namespace nelto_test {
namespace {

// Gives exports of different signatures one common shape, so a single array can hold them and a
// plain loop can call them. The name is compared with the lines of the export file and printed
// when a call reports an error.
struct SweepEntry {
  const char* name;
  // Takes the address of the caller's error pointer, which CallWithZeros passes on as the export's
  // last argument.
  void (*call)(char** slot);
};

// The exports define their bool results register-wide (see binding_frame.h)
// while the header declares one byte; a call through a pointer must use the
// definition's own type, which the function sanitizer checks.
template <class T>
struct Widened {
  using type = T;
};
// Only uint8_t changes: an export declared to return uint8_t is called as returning uint32_t,
// while any other type, such as int32_t or a pointer, falls through to the primary template.
template <>
struct Widened<uint8_t> {
  using type = uint32_t;
};
// Invoke applies this to the return type alone; parameters keep their declared types.
template <class T>
using Wide = typename Widened<T>::type;

template <class R, class... A, size_t... I>
void Invoke(R (*f)(A...), char** slot, std::index_sequence<I...>) {
  using Args = std::tuple<A...>;
  // The detour through void (*)() is the customary neutral step between unrelated function pointer
  // types, which compilers accept without a cast warning. The pointer is not called in that form.
  auto* wide = reinterpret_cast<Wide<R> (*)(A...)>(reinterpret_cast<void (*)()>(f));
  (void)wide(std::tuple_element_t<I, Args>{}..., slot);
}

// The parameter is unnamed because only its type matters. Parameters (int32_t, int32_t, char**)
// give 2.
template <class R, class... A>
constexpr size_t ArgumentsBeforeSlot(R (*)(A...)) {
  // Needs at least one parameter, the slot itself: with none, the unsigned subtraction would wrap
  // round. An export that takes only the slot gives 0, hence an empty index sequence and a call
  // with the slot alone.
  return sizeof...(A) - 1;
}

// The export is a template argument, not a run-time one, so each export gets its own
// instantiation, and all of these share the signature that SweepEntry::call expects.
template <auto F>
void CallWithZeros(char** slot) {
  // F is a constant expression here, which lets the argument count be computed at compile time as
  // a template argument.
  Invoke(F, slot, std::make_index_sequence<ArgumentsBeforeSlot(F)>{});
}

// One token supplies both the text and the address, so the two cannot disagree, and a name the
// headers do not declare fails to compile. The trailing comma belongs to the macro, so the list
// below needs no separators.
#define SWEEP(name) SweepEntry{#name, &CallWithZeros<&name>},

// The order here is the order of the calls. The coverage test compares sets, so order does not
// matter to it and a repeated line would merely be called twice.
const SweepEntry kSweep[] = {
    SWEEP(Rectangle_Create)
    SWEEP(Rectangle_CreateXYWH)
    SWEEP(Rectangle_CreateLS)
    SWEEP(Rectangle_FromLTRB)
    SWEEP(Rectangle_Empty)
    SWEEP(Rectangle_get_X)
    SWEEP(Rectangle_get_Y)
    SWEEP(Rectangle_get_Width)
    SWEEP(Rectangle_get_Height)
    SWEEP(Rectangle_get_Left)
    SWEEP(Rectangle_get_Top)
    SWEEP(Rectangle_get_Right)
    SWEEP(Rectangle_get_Bottom)
    SWEEP(Rectangle_get_IsEmpty)
    SWEEP(Rectangle_get_Location)
    SWEEP(Rectangle_get_Size)
    SWEEP(Rectangle_set_X)
    SWEEP(Rectangle_set_Y)
    SWEEP(Rectangle_set_Width)
    SWEEP(Rectangle_set_Height)
    SWEEP(Rectangle_set_Size)
    SWEEP(Rectangle_set_Location)
    SWEEP(Rectangle_Contains)
    SWEEP(Rectangle_ContainsP)
    SWEEP(Rectangle_ContainsR)
    SWEEP(Rectangle_IntersectsWith)
    SWEEP(Rectangle_IntersectAB)
    SWEEP(Rectangle_Intersect)
    SWEEP(Rectangle_Union)
    SWEEP(Rectangle_InflateRXY)
    SWEEP(Rectangle_Inflate)
    SWEEP(Rectangle_InflateS)
    SWEEP(Rectangle_Offset)
    SWEEP(Rectangle_OffsetXY)
    SWEEP(Rectangle_Truncate)
    SWEEP(Rectangle_Ceiling)
    SWEEP(Rectangle_Round)
    SWEEP(Rectangle_op_Equality)
    SWEEP(Rectangle_op_Inequality)
    SWEEP(Rectangle_Equals)
    SWEEP(Rectangle_GetHashCode)
    SWEEP(Rectangle_ToString)
    SWEEP(RectangleF_Create)
    SWEEP(RectangleF_CreateXYWH)
    SWEEP(RectangleF_CreateLS)
    SWEEP(RectangleF_FromLTRB)
    SWEEP(RectangleF_Empty)
    SWEEP(RectangleF_op_Implicit)
    SWEEP(RectangleF_get_X)
    SWEEP(RectangleF_get_Y)
    SWEEP(RectangleF_get_Width)
    SWEEP(RectangleF_get_Height)
    SWEEP(RectangleF_get_Left)
    SWEEP(RectangleF_get_Top)
    SWEEP(RectangleF_get_Right)
    SWEEP(RectangleF_get_Bottom)
    SWEEP(RectangleF_get_IsEmpty)
    SWEEP(RectangleF_get_Location)
    SWEEP(RectangleF_get_Size)
    SWEEP(RectangleF_set_X)
    SWEEP(RectangleF_set_Y)
    SWEEP(RectangleF_set_Width)
    SWEEP(RectangleF_set_Height)
    SWEEP(RectangleF_set_Location)
    SWEEP(RectangleF_set_Size)
    SWEEP(RectangleF_Contains)
    SWEEP(RectangleF_ContainsP)
    SWEEP(RectangleF_ContainsR)
    SWEEP(RectangleF_IntersectsWith)
    SWEEP(RectangleF_IntersectAB)
    SWEEP(RectangleF_Intersect)
    SWEEP(RectangleF_Union)
    SWEEP(RectangleF_InflateRXY)
    SWEEP(RectangleF_Inflate)
    SWEEP(RectangleF_InflateS)
    SWEEP(RectangleF_Offset)
    SWEEP(RectangleF_OffsetXY)
    SWEEP(RectangleF_op_Equality)
    SWEEP(RectangleF_op_Inequality)
    SWEEP(RectangleF_Equals)
    SWEEP(RectangleF_GetHashCode)
    SWEEP(RectangleF_ToString)
    SWEEP(Point_Create)
    SWEEP(Point_CreateXY)
    SWEEP(Point_Empty)
    SWEEP(Point_get_X)
    SWEEP(Point_get_Y)
    SWEEP(Point_get_IsEmpty)
    SWEEP(Point_set_X)
    SWEEP(Point_set_Y)
    SWEEP(Point_op_Implicit)
    SWEEP(Point_op_Explicit)
    SWEEP(Point_op_Addition)
    SWEEP(Point_Add)
    SWEEP(Point_op_Subtraction)
    SWEEP(Point_Subtract)
    SWEEP(Point_op_Equality)
    SWEEP(Point_op_Inequality)
    SWEEP(Point_Equals)
    SWEEP(Point_GetHashCode)
    SWEEP(Point_Ceiling)
    SWEEP(Point_Truncate)
    SWEEP(Point_Round)
    SWEEP(Point_Offset)
    SWEEP(Point_OffsetP)
    SWEEP(Point_ToString)
    SWEEP(PointF_Create)
    SWEEP(PointF_CreateXY)
    SWEEP(PointF_Empty)
    SWEEP(PointF_get_X)
    SWEEP(PointF_get_Y)
    SWEEP(PointF_get_IsEmpty)
    SWEEP(PointF_set_X)
    SWEEP(PointF_set_Y)
    SWEEP(PointF_op_Addition)
    SWEEP(PointF_Add)
    SWEEP(PointF_op_Subtraction)
    SWEEP(PointF_Subtract)
    SWEEP(PointF_op_AdditionPS)
    SWEEP(PointF_AddPS)
    SWEEP(PointF_op_SubtractionPS)
    SWEEP(PointF_SubtractPS)
    SWEEP(PointF_op_Equality)
    SWEEP(PointF_op_Inequality)
    SWEEP(PointF_Equals)
    SWEEP(PointF_GetHashCode)
    SWEEP(PointF_ToString)
    SWEEP(Size_Create)
    SWEEP(Size_CreateWH)
    SWEEP(Size_CreateS)
    SWEEP(Size_CreateP)
    SWEEP(Size_Empty)
    SWEEP(Size_get_Width)
    SWEEP(Size_get_Height)
    SWEEP(Size_get_IsEmpty)
    SWEEP(Size_set_Width)
    SWEEP(Size_set_Height)
    SWEEP(Size_op_Implicit)
    SWEEP(Size_op_Explicit)
    SWEEP(Size_op_Addition)
    SWEEP(Size_Add)
    SWEEP(Size_op_Subtraction)
    SWEEP(Size_Subtract)
    SWEEP(Size_op_Equality)
    SWEEP(Size_op_Inequality)
    SWEEP(Size_Equals)
    SWEEP(Size_GetHashCode)
    SWEEP(Size_Ceiling)
    SWEEP(Size_Truncate)
    SWEEP(Size_Round)
    SWEEP(Size_ToString)
    SWEEP(SizeF_Create)
    SWEEP(SizeF_CreateWH)
    SWEEP(SizeF_CreateS)
    SWEEP(SizeF_CreateP)
    SWEEP(SizeF_Empty)
    SWEEP(SizeF_get_Width)
    SWEEP(SizeF_get_Height)
    SWEEP(SizeF_get_IsEmpty)
    SWEEP(SizeF_set_Width)
    SWEEP(SizeF_set_Height)
    SWEEP(SizeF_op_Addition)
    SWEEP(SizeF_Add)
    SWEEP(SizeF_op_Subtraction)
    SWEEP(SizeF_Subtract)
    SWEEP(SizeF_op_Equality)
    SWEEP(SizeF_op_Inequality)
    SWEEP(SizeF_op_Explicit)
    SWEEP(SizeF_ToPointF)
    SWEEP(SizeF_ToSize)
    SWEEP(SizeF_Equals)
    SWEEP(SizeF_GetHashCode)
    SWEEP(SizeF_ToString)
};

// Compares in both directions: a name found only in the export file and a name found only in
// kSweep each fail the test.
TEST(GeometrySweep, CoversEveryListedExport) {
  std::set<std::string> listed;
  std::ifstream in(std::string(NELTO_SOURCE_DIR) + "/src/capi/exports/values_geometry.exports");
  // Stops here, since an unopened file would otherwise look like an empty list and every swept
  // name would be reported as a difference.
  ASSERT_TRUE(in.good());
  for (std::string line; std::getline(in, line);) {
    // Without a '#', find returns npos and substr keeps the whole line.
    line = line.substr(0, line.find('#'));
    // On a blank line find_first_not_of returns npos, so the erase empties it.
    line.erase(0, line.find_first_not_of(" \t"));
    // The '\r' covers files with CRLF line ends. For an emptied line npos + 1 wraps to 0, and
    // erase(0) on an empty string does nothing.
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty()) listed.insert(line);
  }
  std::set<std::string> swept;
  for (const SweepEntry& e : kSweep) swept.insert(e.name);
  EXPECT_EQ(swept, listed);
}

// Uses EXPECT rather than ASSERT, so one run goes through the whole table and names every export
// that reports an error.
TEST(GeometrySweep, ZeroHandlesNeverFail) {
  for (const SweepEntry& e : kSweep) {
    // A new null pointer for each entry, so an error from one export is not taken for one from the
    // next.
    char* error = nullptr;
    e.call(&error);
    EXPECT_EQ(error, nullptr) << e.name << ": " << (error ? error : "");
    // Comes after the expectation, whose message still reads the text.
    if (error != nullptr) Nelto_FreeHGlobal(error);
  }
  // Invoke discards what the exports return, so the loop has no result to release singly; this
  // call comes once, after the whole table.
  Nelto_FreeAllAllocated();
}

}  // namespace
}  // namespace nelto_test
