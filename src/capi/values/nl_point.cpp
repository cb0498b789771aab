// NLPoint: integer points behind handles. The setters add their value to the
// coordinate instead of replacing it; hosts written against that behaviour
// move points with them.
#include "capi/values/binding_frame.h"
#include "capi/values/geometry_binding.h"

using namespace nelto::capi::values;
using nelto::Point;
using nelto::PointF;
using nelto::Size;
using nelto::WrapAdd;

NL_EXPORT(NeltoHandle, Point_Create, (), { return Out(Point{}); })
NL_EXPORT(NeltoHandle, Point_CreateXY, (int32_t x, int32_t y), { return Out(Point{x, y}); })
NL_EXPORT(NeltoHandle, Point_Empty, (), { return Out(Point{}); })

NL_EXPORT(int32_t, Point_get_X, (NeltoHandle p), { return In<Point>(p).x; })
NL_EXPORT(int32_t, Point_get_Y, (NeltoHandle p), { return In<Point>(p).y; })
NL_EXPORT(BoolResult, Point_get_IsEmpty, (NeltoHandle p), { return Flag(In<Point>(p).IsEmpty()); })
NL_EXPORT(NeltoHandle, Point_set_X, (NeltoHandle p, int32_t value), {
  Point copy = In<Point>(p);
  copy.x = WrapAdd(copy.x, value);
  return Out(copy);
})
NL_EXPORT(NeltoHandle, Point_set_Y, (NeltoHandle p, int32_t value), {
  Point copy = In<Point>(p);
  copy.y = WrapAdd(copy.y, value);
  return Out(copy);
})

NL_EXPORT(NeltoHandle, Point_op_Implicit, (NeltoHandle p), { return Out(nelto::ToPointF(In<Point>(p))); })
NL_EXPORT(NeltoHandle, Point_op_Explicit, (NeltoHandle p), {
  const Point point = In<Point>(p);
  return Out(Size{point.x, point.y});
})

NL_EXPORT(NeltoHandle, Point_op_Addition, (NeltoHandle p, NeltoHandle s), {
  const Point point = In<Point>(p);
  const Size size = In<Size>(s);
  return Out(point + size);
})
NL_EXPORT(NeltoHandle, Point_Add, (NeltoHandle p, NeltoHandle s), {
  const Point point = In<Point>(p);
  const Size size = In<Size>(s);
  return Out(point + size);
})
NL_EXPORT(NeltoHandle, Point_op_Subtraction, (NeltoHandle p, NeltoHandle s), {
  const Point point = In<Point>(p);
  const Size size = In<Size>(s);
  return Out(point - size);
})
NL_EXPORT(NeltoHandle, Point_Subtract, (NeltoHandle p, NeltoHandle s), {
  const Point point = In<Point>(p);
  const Size size = In<Size>(s);
  return Out(point - size);
})

NL_EXPORT(BoolResult, Point_op_Equality, (NeltoHandle a, NeltoHandle b), {
  const Point first = In<Point>(a);
  const Point second = In<Point>(b);
  return Flag(first == second);
})
NL_EXPORT(BoolResult, Point_op_Inequality, (NeltoHandle a, NeltoHandle b), {
  const Point first = In<Point>(a);
  const Point second = In<Point>(b);
  return Flag(first != second);
})
NL_EXPORT(BoolResult, Point_Equals, (NeltoHandle p, NeltoHandle obj), {
  const auto other = ValueIfKind<Point>(obj);
  const Point self = In<Point>(p);
  return Flag(other && *other == self);
})
NL_EXPORT(int32_t, Point_GetHashCode, (NeltoHandle p), { return HashOf(In<Point>(p)); })

NL_EXPORT(NeltoHandle, Point_Ceiling, (NeltoHandle value), { return Out(nelto::CeilingToPoint(In<PointF>(value))); })
NL_EXPORT(NeltoHandle, Point_Truncate, (NeltoHandle value), { return Out(nelto::TruncateToPoint(In<PointF>(value))); })
NL_EXPORT(NeltoHandle, Point_Round, (NeltoHandle value), { return Out(nelto::RoundToPoint(In<PointF>(value))); })

// The offsets change only their own copy: no effect.
NL_EXPORT(void, Point_Offset, (NeltoHandle p, int32_t, int32_t), { (void)In<Point>(p); })
NL_EXPORT(void, Point_OffsetP, (NeltoHandle p, NeltoHandle offset), {
  (void)In<Point>(offset);
  (void)In<Point>(p);
})

NL_EXPORT(char*, Point_ToString, (NeltoHandle p), { return Text(TextOf(In<Point>(p))); })
