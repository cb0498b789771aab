// NLPointF: float points behind handles. As with the integer points, the
// setters add their value to the coordinate.
#include "capi/values/binding_frame.h"
#include "capi/values/geometry_binding.h"

using namespace nelto::capi::values;
using nelto::PointF;
using nelto::Size;
using nelto::SizeF;

NL_EXPORT(NeltoHandle, PointF_Create, (), { return Out(PointF{}); })
NL_EXPORT(NeltoHandle, PointF_CreateXY, (float x, float y), { return Out(PointF{x, y}); })
NL_EXPORT(NeltoHandle, PointF_Empty, (), { return Out(PointF{}); })

NL_EXPORT(float, PointF_get_X, (NeltoHandle p), { return In<PointF>(p).x; })
NL_EXPORT(float, PointF_get_Y, (NeltoHandle p), { return In<PointF>(p).y; })
NL_EXPORT(BoolResult, PointF_get_IsEmpty, (NeltoHandle p), { return Flag(In<PointF>(p).IsEmpty()); })
NL_EXPORT(NeltoHandle, PointF_set_X, (NeltoHandle p, float value), {
  PointF copy = In<PointF>(p);
  copy.x += value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, PointF_set_Y, (NeltoHandle p, float value), {
  PointF copy = In<PointF>(p);
  copy.y += value;
  return Out(copy);
})

// With an integer size, its fields first become the nearest floats.
NL_EXPORT(NeltoHandle, PointF_op_Addition, (NeltoHandle p, NeltoHandle s), {
  const PointF point = In<PointF>(p);
  const Size size = In<Size>(s);
  return Out(point + nelto::ToSizeF(size));
})
NL_EXPORT(NeltoHandle, PointF_Add, (NeltoHandle p, NeltoHandle s), {
  const PointF point = In<PointF>(p);
  const Size size = In<Size>(s);
  return Out(point + nelto::ToSizeF(size));
})
NL_EXPORT(NeltoHandle, PointF_op_Subtraction, (NeltoHandle p, NeltoHandle s), {
  const PointF point = In<PointF>(p);
  const Size size = In<Size>(s);
  return Out(point - nelto::ToSizeF(size));
})
NL_EXPORT(NeltoHandle, PointF_Subtract, (NeltoHandle p, NeltoHandle s), {
  const PointF point = In<PointF>(p);
  const Size size = In<Size>(s);
  return Out(point - nelto::ToSizeF(size));
})
NL_EXPORT(NeltoHandle, PointF_op_AdditionPS, (NeltoHandle p, NeltoHandle s), {
  const PointF point = In<PointF>(p);
  const SizeF size = In<SizeF>(s);
  return Out(point + size);
})
NL_EXPORT(NeltoHandle, PointF_AddPS, (NeltoHandle p, NeltoHandle s), {
  const PointF point = In<PointF>(p);
  const SizeF size = In<SizeF>(s);
  return Out(point + size);
})
NL_EXPORT(NeltoHandle, PointF_op_SubtractionPS, (NeltoHandle p, NeltoHandle s), {
  const PointF point = In<PointF>(p);
  const SizeF size = In<SizeF>(s);
  return Out(point - size);
})
NL_EXPORT(NeltoHandle, PointF_SubtractPS, (NeltoHandle p, NeltoHandle s), {
  const PointF point = In<PointF>(p);
  const SizeF size = In<SizeF>(s);
  return Out(point - size);
})

NL_EXPORT(BoolResult, PointF_op_Equality, (NeltoHandle a, NeltoHandle b), {
  const PointF first = In<PointF>(a);
  const PointF second = In<PointF>(b);
  return Flag(first == second);
})
NL_EXPORT(BoolResult, PointF_op_Inequality, (NeltoHandle a, NeltoHandle b), {
  const PointF first = In<PointF>(a);
  const PointF second = In<PointF>(b);
  return Flag(!(first == second));
})
NL_EXPORT(BoolResult, PointF_Equals, (NeltoHandle p, NeltoHandle obj), {
  const auto other = ValueIfKind<PointF>(obj);
  const PointF self = In<PointF>(p);
  return Flag(other && *other == self);
})
NL_EXPORT(int32_t, PointF_GetHashCode, (NeltoHandle p), { return HashOf(In<PointF>(p)); })
NL_EXPORT(char*, PointF_ToString, (NeltoHandle p), { return Text(TextOf(In<PointF>(p))); })
