// NLSizeF: float sizes behind handles; the setters replace the field.
#include "capi/values/binding_frame.h"
#include "capi/values/geometry_binding.h"

using namespace nelto::capi::values;
using nelto::PointF;
using nelto::SizeF;

NL_EXPORT(NeltoHandle, SizeF_Create, (), { return Out(SizeF{}); })
NL_EXPORT(NeltoHandle, SizeF_CreateWH, (float width, float height), { return Out(SizeF{width, height}); })
NL_EXPORT(NeltoHandle, SizeF_CreateS, (NeltoHandle s), { return Out(In<SizeF>(s)); })
NL_EXPORT(NeltoHandle, SizeF_CreateP, (NeltoHandle p), {
  const PointF point = In<PointF>(p);
  return Out(SizeF{point.x, point.y});
})
NL_EXPORT(NeltoHandle, SizeF_Empty, (), { return Out(SizeF{}); })

NL_EXPORT(float, SizeF_get_Width, (NeltoHandle s), { return In<SizeF>(s).width; })
NL_EXPORT(float, SizeF_get_Height, (NeltoHandle s), { return In<SizeF>(s).height; })
NL_EXPORT(BoolResult, SizeF_get_IsEmpty, (NeltoHandle s), { return Flag(In<SizeF>(s).IsEmpty()); })
NL_EXPORT(NeltoHandle, SizeF_set_Width, (NeltoHandle s, float value), {
  SizeF copy = In<SizeF>(s);
  copy.width = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, SizeF_set_Height, (NeltoHandle s, float value), {
  SizeF copy = In<SizeF>(s);
  copy.height = value;
  return Out(copy);
})

NL_EXPORT(NeltoHandle, SizeF_op_Addition, (NeltoHandle a, NeltoHandle b), {
  const SizeF first = In<SizeF>(a);
  const SizeF second = In<SizeF>(b);
  return Out(first + second);
})
NL_EXPORT(NeltoHandle, SizeF_Add, (NeltoHandle a, NeltoHandle b), {
  const SizeF first = In<SizeF>(a);
  const SizeF second = In<SizeF>(b);
  return Out(first + second);
})
NL_EXPORT(NeltoHandle, SizeF_op_Subtraction, (NeltoHandle a, NeltoHandle b), {
  const SizeF first = In<SizeF>(a);
  const SizeF second = In<SizeF>(b);
  return Out(first - second);
})
NL_EXPORT(NeltoHandle, SizeF_Subtract, (NeltoHandle a, NeltoHandle b), {
  const SizeF first = In<SizeF>(a);
  const SizeF second = In<SizeF>(b);
  return Out(first - second);
})

NL_EXPORT(BoolResult, SizeF_op_Equality, (NeltoHandle a, NeltoHandle b), {
  const SizeF first = In<SizeF>(a);
  const SizeF second = In<SizeF>(b);
  return Flag(first == second);
})
NL_EXPORT(BoolResult, SizeF_op_Inequality, (NeltoHandle a, NeltoHandle b), {
  const SizeF first = In<SizeF>(a);
  const SizeF second = In<SizeF>(b);
  return Flag(!(first == second));
})

NL_EXPORT(NeltoHandle, SizeF_op_Explicit, (NeltoHandle s), {
  const SizeF size = In<SizeF>(s);
  return Out(PointF{size.width, size.height});
})
NL_EXPORT(NeltoHandle, SizeF_ToPointF, (NeltoHandle s), {
  const SizeF size = In<SizeF>(s);
  return Out(PointF{size.width, size.height});
})
NL_EXPORT(NeltoHandle, SizeF_ToSize, (NeltoHandle s), { return Out(nelto::TruncateToSize(In<SizeF>(s))); })

NL_EXPORT(BoolResult, SizeF_Equals, (NeltoHandle s, NeltoHandle obj), {
  const auto other = ValueIfKind<SizeF>(obj);
  const SizeF self = In<SizeF>(s);
  return Flag(other && *other == self);
})
NL_EXPORT(int32_t, SizeF_GetHashCode, (NeltoHandle s), { return HashOf(In<SizeF>(s)); })
NL_EXPORT(char*, SizeF_ToString, (NeltoHandle s), { return Text(TextOf(In<SizeF>(s))); })
