// NLRectangleF: float rectangles behind handles. Unlike the integer family,
// set_Location answers a new rectangle and emptiness means a non-positive
// width or height.
//
// Where an export takes two handles, the order in which they are resolved
// decides which bad handle the error names, so the locals below resolve them
// one statement at a time.
#include "capi/values/binding_frame.h"
#include "capi/values/geometry_binding.h"

using namespace nelto::capi::values;
using nelto::PointF;
using nelto::Rectangle;
using nelto::RectangleF;
using nelto::SizeF;

NL_EXPORT(NeltoHandle, RectangleF_Create, (), { return Out(RectangleF{}); })
NL_EXPORT(NeltoHandle, RectangleF_CreateXYWH, (float x, float y, float width, float height),
          { return Out(RectangleF{x, y, width, height}); })
NL_EXPORT(NeltoHandle, RectangleF_CreateLS, (NeltoHandle location, NeltoHandle size), {
  const PointF p = In<PointF>(location);
  const SizeF s = In<SizeF>(size);
  return Out(RectangleF{p.x, p.y, s.width, s.height});
})
NL_EXPORT(NeltoHandle, RectangleF_FromLTRB, (float left, float top, float right, float bottom),
          { return Out(RectangleF::FromLTRB(left, top, right, bottom)); })
NL_EXPORT(NeltoHandle, RectangleF_Empty, (), { return Out(RectangleF{}); })
NL_EXPORT(NeltoHandle, RectangleF_op_Implicit, (NeltoHandle r), { return Out(RectangleF::From(In<Rectangle>(r))); })

NL_EXPORT(float, RectangleF_get_X, (NeltoHandle r), { return In<RectangleF>(r).x; })
NL_EXPORT(float, RectangleF_get_Y, (NeltoHandle r), { return In<RectangleF>(r).y; })
NL_EXPORT(float, RectangleF_get_Width, (NeltoHandle r), { return In<RectangleF>(r).width; })
NL_EXPORT(float, RectangleF_get_Height, (NeltoHandle r), { return In<RectangleF>(r).height; })
NL_EXPORT(float, RectangleF_get_Left, (NeltoHandle r), { return In<RectangleF>(r).x; })
NL_EXPORT(float, RectangleF_get_Top, (NeltoHandle r), { return In<RectangleF>(r).y; })
NL_EXPORT(float, RectangleF_get_Right, (NeltoHandle r), { return In<RectangleF>(r).Right(); })
NL_EXPORT(float, RectangleF_get_Bottom, (NeltoHandle r), { return In<RectangleF>(r).Bottom(); })
NL_EXPORT(BoolResult, RectangleF_get_IsEmpty, (NeltoHandle r), { return Flag(In<RectangleF>(r).IsEmpty()); })
NL_EXPORT(NeltoHandle, RectangleF_get_Location, (NeltoHandle r), { return Out(In<RectangleF>(r).Location()); })
NL_EXPORT(NeltoHandle, RectangleF_get_Size, (NeltoHandle r), { return Out(In<RectangleF>(r).GetSize()); })

NL_EXPORT(NeltoHandle, RectangleF_set_X, (NeltoHandle r, float value), {
  RectangleF copy = In<RectangleF>(r);
  copy.x = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, RectangleF_set_Y, (NeltoHandle r, float value), {
  RectangleF copy = In<RectangleF>(r);
  copy.y = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, RectangleF_set_Width, (NeltoHandle r, float value), {
  RectangleF copy = In<RectangleF>(r);
  copy.width = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, RectangleF_set_Height, (NeltoHandle r, float value), {
  RectangleF copy = In<RectangleF>(r);
  copy.height = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, RectangleF_set_Location, (NeltoHandle r, NeltoHandle location), {
  const PointF p = In<PointF>(location);
  RectangleF copy = In<RectangleF>(r);
  copy.x = p.x;
  copy.y = p.y;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, RectangleF_set_Size, (NeltoHandle r, NeltoHandle size), {
  const SizeF s = In<SizeF>(size);
  RectangleF copy = In<RectangleF>(r);
  copy.width = s.width;
  copy.height = s.height;
  return Out(copy);
})

NL_EXPORT(BoolResult, RectangleF_Contains, (NeltoHandle r, float x, float y),
          { return Flag(In<RectangleF>(r).Contains(x, y)); })
NL_EXPORT(BoolResult, RectangleF_ContainsP, (NeltoHandle r, NeltoHandle pt), {
  const PointF p = In<PointF>(pt);
  return Flag(In<RectangleF>(r).Contains(p.x, p.y));
})
NL_EXPORT(BoolResult, RectangleF_ContainsR, (NeltoHandle r, NeltoHandle rect), {
  const RectangleF other = In<RectangleF>(rect);
  return Flag(In<RectangleF>(r).Contains(other));
})
NL_EXPORT(BoolResult, RectangleF_IntersectsWith, (NeltoHandle r, NeltoHandle rect), {
  const RectangleF other = In<RectangleF>(rect);
  return Flag(In<RectangleF>(r).IntersectsWith(other));
})
NL_EXPORT(NeltoHandle, RectangleF_IntersectAB, (NeltoHandle a, NeltoHandle b), {
  const RectangleF first = In<RectangleF>(a);
  const RectangleF second = In<RectangleF>(b);
  return Out(RectangleF::Intersect(first, second));
})
// The mutators that return nothing change only their own copy: no effect.
NL_EXPORT(void, RectangleF_Intersect, (NeltoHandle r, NeltoHandle rect), {
  (void)In<RectangleF>(rect);
  (void)In<RectangleF>(r);
})
NL_EXPORT(NeltoHandle, RectangleF_Union, (NeltoHandle ignored, NeltoHandle a, NeltoHandle b), {
  const RectangleF first = In<RectangleF>(a);
  const RectangleF second = In<RectangleF>(b);
  ResolveIgnored<RectangleF>(ignored);
  return Out(RectangleF::Union(first, second));
})

NL_EXPORT(NeltoHandle, RectangleF_InflateRXY, (NeltoHandle r, float x, float y),
          { return Out(In<RectangleF>(r).Inflated(x, y)); })
NL_EXPORT(void, RectangleF_Inflate, (NeltoHandle r, float, float), { (void)In<RectangleF>(r); })
NL_EXPORT(void, RectangleF_InflateS, (NeltoHandle r, NeltoHandle size), {
  (void)In<SizeF>(size);
  (void)In<RectangleF>(r);
})
NL_EXPORT(void, RectangleF_Offset, (NeltoHandle r, NeltoHandle pos), {
  (void)In<PointF>(pos);
  (void)In<RectangleF>(r);
})
NL_EXPORT(void, RectangleF_OffsetXY, (NeltoHandle r, float, float), { (void)In<RectangleF>(r); })

NL_EXPORT(BoolResult, RectangleF_op_Equality, (NeltoHandle a, NeltoHandle b), {
  const RectangleF first = In<RectangleF>(a);
  const RectangleF second = In<RectangleF>(b);
  return Flag(first == second);
})
NL_EXPORT(BoolResult, RectangleF_op_Inequality, (NeltoHandle a, NeltoHandle b), {
  const RectangleF first = In<RectangleF>(a);
  const RectangleF second = In<RectangleF>(b);
  return Flag(!(first == second));
})
NL_EXPORT(BoolResult, RectangleF_Equals, (NeltoHandle r, NeltoHandle obj), {
  const auto other = ValueIfKind<RectangleF>(obj);
  const RectangleF self = In<RectangleF>(r);
  return Flag(other && *other == self);
})
NL_EXPORT(int32_t, RectangleF_GetHashCode, (NeltoHandle r), { return HashOf(In<RectangleF>(r)); })
NL_EXPORT(char*, RectangleF_ToString, (NeltoHandle r), { return Text(TextOf(In<RectangleF>(r))); })
