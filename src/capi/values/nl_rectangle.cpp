// NLRectangle: integer rectangles behind handles; the box of a recognised text
// block is one of them.
//
// Where an export takes two handles, the order in which they are resolved
// decides which bad handle the error names, so the locals below resolve them
// one statement at a time.
#include "capi/values/binding_frame.h"
#include "capi/values/geometry_binding.h"

using namespace nelto::capi::values;
using nelto::Point;
using nelto::Rectangle;
using nelto::RectangleF;
using nelto::Size;

NL_EXPORT(NeltoHandle, Rectangle_Create, (), { return Out(Rectangle{}); })
NL_EXPORT(NeltoHandle, Rectangle_CreateXYWH, (int32_t x, int32_t y, int32_t width, int32_t height),
          { return Out(Rectangle{x, y, width, height}); })
NL_EXPORT(NeltoHandle, Rectangle_CreateLS, (NeltoHandle location, NeltoHandle size), {
  const Point p = In<Point>(location);
  const Size s = In<Size>(size);
  return Out(Rectangle{p.x, p.y, s.width, s.height});
})
NL_EXPORT(NeltoHandle, Rectangle_FromLTRB, (int32_t left, int32_t top, int32_t right, int32_t bottom),
          { return Out(Rectangle::FromLTRB(left, top, right, bottom)); })
NL_EXPORT(NeltoHandle, Rectangle_Empty, (), { return Out(Rectangle{}); })

NL_EXPORT(int32_t, Rectangle_get_X, (NeltoHandle r), { return In<Rectangle>(r).x; })
NL_EXPORT(int32_t, Rectangle_get_Y, (NeltoHandle r), { return In<Rectangle>(r).y; })
NL_EXPORT(int32_t, Rectangle_get_Width, (NeltoHandle r), { return In<Rectangle>(r).width; })
NL_EXPORT(int32_t, Rectangle_get_Height, (NeltoHandle r), { return In<Rectangle>(r).height; })
NL_EXPORT(int32_t, Rectangle_get_Left, (NeltoHandle r), { return In<Rectangle>(r).x; })
NL_EXPORT(int32_t, Rectangle_get_Top, (NeltoHandle r), { return In<Rectangle>(r).y; })
NL_EXPORT(int32_t, Rectangle_get_Right, (NeltoHandle r), { return In<Rectangle>(r).Right(); })
NL_EXPORT(int32_t, Rectangle_get_Bottom, (NeltoHandle r), { return In<Rectangle>(r).Bottom(); })
NL_EXPORT(BoolResult, Rectangle_get_IsEmpty, (NeltoHandle r), { return Flag(In<Rectangle>(r).IsEmpty()); })
NL_EXPORT(NeltoHandle, Rectangle_get_Location, (NeltoHandle r), { return Out(In<Rectangle>(r).Location()); })
NL_EXPORT(NeltoHandle, Rectangle_get_Size, (NeltoHandle r), { return Out(In<Rectangle>(r).GetSize()); })

NL_EXPORT(NeltoHandle, Rectangle_set_X, (NeltoHandle r, int32_t value), {
  Rectangle copy = In<Rectangle>(r);
  copy.x = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, Rectangle_set_Y, (NeltoHandle r, int32_t value), {
  Rectangle copy = In<Rectangle>(r);
  copy.y = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, Rectangle_set_Width, (NeltoHandle r, int32_t value), {
  Rectangle copy = In<Rectangle>(r);
  copy.width = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, Rectangle_set_Height, (NeltoHandle r, int32_t value), {
  Rectangle copy = In<Rectangle>(r);
  copy.height = value;
  return Out(copy);
})
NL_EXPORT(NeltoHandle, Rectangle_set_Size, (NeltoHandle r, NeltoHandle size), {
  const Size s = In<Size>(size);
  Rectangle copy = In<Rectangle>(r);
  copy.width = s.width;
  copy.height = s.height;
  return Out(copy);
})
// The mutators that return nothing change only their own copy: no effect.
NL_EXPORT(void, Rectangle_set_Location, (NeltoHandle r, NeltoHandle location), {
  (void)In<Point>(location);
  (void)In<Rectangle>(r);
})

NL_EXPORT(BoolResult, Rectangle_Contains, (NeltoHandle r, int32_t x, int32_t y),
          { return Flag(In<Rectangle>(r).Contains(x, y)); })
NL_EXPORT(BoolResult, Rectangle_ContainsP, (NeltoHandle r, NeltoHandle pt), {
  const Point p = In<Point>(pt);
  return Flag(In<Rectangle>(r).Contains(p.x, p.y));
})
NL_EXPORT(BoolResult, Rectangle_ContainsR, (NeltoHandle r, NeltoHandle rect), {
  const Rectangle other = In<Rectangle>(rect);
  return Flag(In<Rectangle>(r).Contains(other));
})
NL_EXPORT(BoolResult, Rectangle_IntersectsWith, (NeltoHandle r, NeltoHandle rect), {
  const Rectangle other = In<Rectangle>(rect);
  return Flag(In<Rectangle>(r).IntersectsWith(other));
})
NL_EXPORT(NeltoHandle, Rectangle_IntersectAB, (NeltoHandle a, NeltoHandle b), {
  const Rectangle first = In<Rectangle>(a);
  const Rectangle second = In<Rectangle>(b);
  return Out(Rectangle::Intersect(first, second));
})
NL_EXPORT(void, Rectangle_Intersect, (NeltoHandle r, NeltoHandle rect), {
  (void)In<Rectangle>(rect);
  (void)In<Rectangle>(r);
})
NL_EXPORT(NeltoHandle, Rectangle_Union, (NeltoHandle a, NeltoHandle b), {
  const Rectangle first = In<Rectangle>(a);
  const Rectangle second = In<Rectangle>(b);
  return Out(Rectangle::Union(first, second));
})

NL_EXPORT(NeltoHandle, Rectangle_InflateRXY, (NeltoHandle r, int32_t x, int32_t y),
          { return Out(In<Rectangle>(r).Inflated(x, y)); })
NL_EXPORT(void, Rectangle_Inflate, (NeltoHandle r, int32_t, int32_t), { (void)In<Rectangle>(r); })
NL_EXPORT(void, Rectangle_InflateS, (NeltoHandle r, NeltoHandle size), {
  (void)In<Size>(size);
  (void)In<Rectangle>(r);
})
NL_EXPORT(void, Rectangle_Offset, (NeltoHandle r, NeltoHandle pos), {
  (void)In<Point>(pos);
  (void)In<Rectangle>(r);
})
NL_EXPORT(void, Rectangle_OffsetXY, (NeltoHandle r, int32_t, int32_t), { (void)In<Rectangle>(r); })

NL_EXPORT(NeltoHandle, Rectangle_Truncate, (NeltoHandle value),
          { return Out(Rectangle::Truncate(In<RectangleF>(value))); })
NL_EXPORT(NeltoHandle, Rectangle_Ceiling, (NeltoHandle, NeltoHandle value),
          { return Out(Rectangle::Ceiling(In<RectangleF>(value))); })
NL_EXPORT(NeltoHandle, Rectangle_Round, (NeltoHandle value), { return Out(Rectangle::Round(In<RectangleF>(value))); })

NL_EXPORT(BoolResult, Rectangle_op_Equality, (NeltoHandle ignored, NeltoHandle a, NeltoHandle b), {
  const Rectangle first = In<Rectangle>(a);
  const Rectangle second = In<Rectangle>(b);
  ResolveIgnored<Rectangle>(ignored);
  return Flag(first == second);
})
NL_EXPORT(BoolResult, Rectangle_op_Inequality, (NeltoHandle, NeltoHandle a, NeltoHandle b), {
  const Rectangle first = In<Rectangle>(a);
  const Rectangle second = In<Rectangle>(b);
  return Flag(first != second);
})
NL_EXPORT(BoolResult, Rectangle_Equals, (NeltoHandle r, NeltoHandle obj), {
  const auto other = ValueIfKind<Rectangle>(obj);
  const Rectangle self = In<Rectangle>(r);
  return Flag(other && *other == self);
})
NL_EXPORT(int32_t, Rectangle_GetHashCode, (NeltoHandle r), { return HashOf(In<Rectangle>(r)); })
NL_EXPORT(char*, Rectangle_ToString, (NeltoHandle r), { return Text(TextOf(In<Rectangle>(r))); })
