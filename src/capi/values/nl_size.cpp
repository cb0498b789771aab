// NLSize: integer sizes behind handles. Unlike the point setters, the size
// setters replace the field.
#include "capi/values/binding_frame.h"
#include "capi/values/geometry_binding.h"

using namespace nelto::capi::values;
using nelto::Point;
using nelto::Size;
using nelto::SizeF;

NL_EXPORT(NeltoHandle, Size_Create, (), { return Out(Size{}); })
NL_EXPORT(NeltoHandle, Size_CreateWH, (int32_t width, int32_t height), { return Out(Size{width, height}); })
NL_EXPORT(NeltoHandle, Size_CreateS, (NeltoHandle s), { return Out(In<Size>(s)); })
NL_EXPORT(NeltoHandle, Size_CreateP, (NeltoHandle p), {
  const Point point = In<Point>(p);
  return Out(Size{point.x, point.y});
})
NL_EXPORT(NeltoHandle, Size_Empty, (), { return Out(Size{}); })

NL_EXPORT(int32_t, Size_get_Width, (NeltoHandle s), { return In<Size>(s).width; })
NL_EXPORT(int32_t, Size_get_Height, (NeltoHandle s), { return In<Size>(s).height; })
NL_EXPORT(BoolResult, Size_get_IsEmpty, (NeltoHandle s), { return Flag(In<Size>(s).IsEmpty()); })
NL_EXPORT(NeltoHandle, Size_set_Width, (NeltoHandle s, int32_t value), {
  Size copy = In<Size>(s);
  copy.width = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, Size_set_Height, (NeltoHandle s, int32_t value), {
  Size copy = In<Size>(s);
  copy.height = value;
  return Out(copy);
})

NL_EXPORT(NeltoHandle, Size_op_Implicit, (NeltoHandle s), { return Out(nelto::ToSizeF(In<Size>(s))); })
NL_EXPORT(NeltoHandle, Size_op_Explicit, (NeltoHandle s), {
  const Size size = In<Size>(s);
  return Out(Point{size.width, size.height});
})

NL_EXPORT(NeltoHandle, Size_op_Addition, (NeltoHandle a, NeltoHandle b), {
  const Size first = In<Size>(a);
  const Size second = In<Size>(b);
  return Out(first + second);
})
NL_EXPORT(NeltoHandle, Size_Add, (NeltoHandle a, NeltoHandle b), {
  const Size first = In<Size>(a);
  const Size second = In<Size>(b);
  return Out(first + second);
})
NL_EXPORT(NeltoHandle, Size_op_Subtraction, (NeltoHandle a, NeltoHandle b), {
  const Size first = In<Size>(a);
  const Size second = In<Size>(b);
  return Out(first - second);
})
NL_EXPORT(NeltoHandle, Size_Subtract, (NeltoHandle a, NeltoHandle b), {
  const Size first = In<Size>(a);
  const Size second = In<Size>(b);
  return Out(first - second);
})

NL_EXPORT(BoolResult, Size_op_Equality, (NeltoHandle a, NeltoHandle b), {
  const Size first = In<Size>(a);
  const Size second = In<Size>(b);
  return Flag(first == second);
})
NL_EXPORT(BoolResult, Size_op_Inequality, (NeltoHandle ignored, NeltoHandle a, NeltoHandle b), {
  const Size first = In<Size>(a);
  const Size second = In<Size>(b);
  ResolveIgnored<Size>(ignored);
  return Flag(first != second);
})
NL_EXPORT(BoolResult, Size_Equals, (NeltoHandle s, NeltoHandle obj), {
  const auto other = ValueIfKind<Size>(obj);
  const Size self = In<Size>(s);
  return Flag(other && *other == self);
})
NL_EXPORT(int32_t, Size_GetHashCode, (NeltoHandle s), { return HashOf(In<Size>(s)); })

NL_EXPORT(NeltoHandle, Size_Ceiling, (NeltoHandle value), { return Out(nelto::CeilingToSize(In<SizeF>(value))); })
NL_EXPORT(NeltoHandle, Size_Truncate, (NeltoHandle value), { return Out(nelto::TruncateToSize(In<SizeF>(value))); })
NL_EXPORT(NeltoHandle, Size_Round, (NeltoHandle ignored, NeltoHandle value), {
  const SizeF size = In<SizeF>(value);
  ResolveIgnored<Size>(ignored);
  return Out(nelto::RoundToSize(size));
})

NL_EXPORT(char*, Size_ToString, (NeltoHandle s), { return Text(TextOf(In<Size>(s))); })
