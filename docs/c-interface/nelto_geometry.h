/*
 * Nelto OCR — rectangles, points and sizes.
 *
 * Integer and float rectangles, points and sizes behind handles. The box of a
 * recognised text block (IOCRTextBlock_get_Box) is a Rectangle handle of this
 * family: read it with Rectangle_get_X, _Y, _Width and _Height.
 *
 * The conventions of nelto.h and nelto_values.h hold; in short:
 *
 * Values.  Rectangle (X, Y, Width, Height as int32), RectangleF (the same as
 *   32-bit floats), Point (X, Y), PointF, Size (Width, Height), SizeF. Every
 *   combination of field values is valid, negative sizes, infinities and NaN
 *   included. Right is X + Width and Bottom is Y + Height.
 *
 * Handles.  A handle names a copy that never changes. Handle 0, or a handle not
 *   in the table, reads as the all-zero value of the expected type without
 *   failing. A handle of another type (a Point where a Size is expected, a
 *   Rectangle where a RectangleF is expected) fails with
 *   "Arg_InvalidCastException". Every handle result is a new handle; release
 *   it with Nelto_FreeHandle.
 *
 * Setters.  set_ exports answer a new handle and leave the old value as it
 *   was. The Point and PointF setters ADD their value to the coordinate
 *   (Point_set_X of (3, 4) with 10 gives (13, 4)); every other setter replaces
 *   the field. The mutators that return nothing (Offset, Inflate, Intersect,
 *   Rectangle_set_Location) have no visible effect: they only check their
 *   handles.
 *
 * Arithmetic.  Integer sums and differences wrap around in 32 bits and never
 *   fail: Rectangle_get_Right of (2147483647, 0, 1, 0) is -2147483648. Float
 *   arithmetic is 32-bit IEEE: overflow gives an infinity, invalid operations
 *   NaN. Float to integer conversions (Truncate, Ceiling, Round halves to even)
 *   give -2147483648 for NaN, infinities and results outside the int32 range.
 *
 * Equality.  Integer values compare field by field; float values by IEEE
 *   equality, so -0 equals +0 and a value holding a NaN equals nothing, itself
 *   included. The Equals exports take a handle of any object and answer false
 *   (without failing) for 0, unknown handles and values of another type.
 *
 * Hash codes.  Equal values give equal codes within one process (for floats
 *   -0 and +0 too, and any NaN in a field gives the same code as any other
 *   NaN there). Codes are seeded once per process: never store them. A Point
 *   and a Size with the same numbers have the same code.
 *
 * Texts.  Invariant culture. Point "{X=1,Y=-2}", PointF "{X=1.5, Y=-2}" (with
 *   a blank), Size and SizeF "{Width=640, Height=-1}", Rectangle and RectangleF
 *   "{X=1,Y=-2,Width=30,Height=40}". Floats take the shortest digits that read
 *   back as the same float; from 1E+09 up in magnitude and below 0.0001 the
 *   exponent form (1E+09, 1.5E-05); -0 is "-0"; "NaN", "Infinity",
 *   "-Infinity". Release texts with Nelto_FreeHGlobal.
 *
 * Leading handles.  A few exports take a first handle that the operation does
 *   not use. "ignored" is never read, any value is accepted; "checked" is
 *   looked up like the other handles, so it must be 0, unknown, or a handle of
 *   the named type, and fails otherwise.
 */
#ifndef NELTO_NELTO_GEOMETRY_H
#define NELTO_NELTO_GEOMETRY_H

#include "nelto/nelto_values.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ======================================================================== */
/* Rectangle                                                                 */

/* New rectangles: (0, 0, 0, 0), as passed, from a Point and a Size, and from
 * edges: (left, top, right - left, bottom - top). Rectangle_Empty is (0, 0, 0, 0). */
NELTO_API NeltoHandle Rectangle_Create(char** error);
NELTO_API NeltoHandle Rectangle_CreateXYWH(int32_t x, int32_t y, int32_t width, int32_t height, char** error);
NELTO_API NeltoHandle Rectangle_CreateLS(NeltoHandle location, NeltoHandle size, char** error);
NELTO_API NeltoHandle Rectangle_FromLTRB(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                         char** error);
NELTO_API NeltoHandle Rectangle_Empty(char** error);

/* The fields; Left is X, Top is Y, Right is X + Width, Bottom is Y + Height (wrapping). */
NELTO_API int32_t Rectangle_get_X(NeltoHandle rect, char** error);
NELTO_API int32_t Rectangle_get_Y(NeltoHandle rect, char** error);
NELTO_API int32_t Rectangle_get_Width(NeltoHandle rect, char** error);
NELTO_API int32_t Rectangle_get_Height(NeltoHandle rect, char** error);
NELTO_API int32_t Rectangle_get_Left(NeltoHandle rect, char** error);
NELTO_API int32_t Rectangle_get_Top(NeltoHandle rect, char** error);
NELTO_API int32_t Rectangle_get_Right(NeltoHandle rect, char** error);
NELTO_API int32_t Rectangle_get_Bottom(NeltoHandle rect, char** error);

/* True only for (0, 0, 0, 0); (5, 5, 0, 0) is not empty. */
NELTO_API NeltoBool Rectangle_get_IsEmpty(NeltoHandle rect, char** error);

/* New Point (X, Y) and new Size (Width, Height). */
NELTO_API NeltoHandle Rectangle_get_Location(NeltoHandle rect, char** error);
NELTO_API NeltoHandle Rectangle_get_Size(NeltoHandle rect, char** error);

/* New rectangles with one field, or Width and Height from a Size, replaced. */
NELTO_API NeltoHandle Rectangle_set_X(NeltoHandle rect, int32_t value, char** error);
NELTO_API NeltoHandle Rectangle_set_Y(NeltoHandle rect, int32_t value, char** error);
NELTO_API NeltoHandle Rectangle_set_Width(NeltoHandle rect, int32_t value, char** error);
NELTO_API NeltoHandle Rectangle_set_Height(NeltoHandle rect, int32_t value, char** error);
NELTO_API NeltoHandle Rectangle_set_Size(NeltoHandle rect, NeltoHandle size, char** error);

/* No effect: checks that rect is a Rectangle and location a Point handle. */
NELTO_API void Rectangle_set_Location(NeltoHandle rect, NeltoHandle location, char** error);

/* X <= x < Right and Y <= y < Bottom: the right and bottom edges are outside,
 * and a rectangle of zero or negative width or height contains no point. */
NELTO_API NeltoBool Rectangle_Contains(NeltoHandle rect, int32_t x, int32_t y, char** error);
NELTO_API NeltoBool Rectangle_ContainsP(NeltoHandle rect, NeltoHandle pt, char** error);

/* True when other lies wholly inside rect; shared edges count as inside. */
NELTO_API NeltoBool Rectangle_ContainsR(NeltoHandle r, NeltoHandle rect, char** error);

/* True when other.X < rect.Right, rect.X < other.Right, other.Y < rect.Bottom
 * and rect.Y < other.Bottom: rectangles that only touch do not intersect. */
NELTO_API NeltoBool Rectangle_IntersectsWith(NeltoHandle r, NeltoHandle rect, char** error);

/* New rectangle: the overlap of a and b, zero-width or zero-height where they
 * only touch, (0, 0, 0, 0) where they are apart. */
NELTO_API NeltoHandle Rectangle_IntersectAB(NeltoHandle a, NeltoHandle b, char** error);

/* No effect: checks both handles. */
NELTO_API void Rectangle_Intersect(NeltoHandle r, NeltoHandle rect, char** error);

/* New rectangle: the smallest one holding a and b (empty operands included). */
NELTO_API NeltoHandle Rectangle_Union(NeltoHandle a, NeltoHandle b, char** error);

/* New rectangle (X - x, Y - y, Width + 2x, Height + 2y). */
NELTO_API NeltoHandle Rectangle_InflateRXY(NeltoHandle rect, int32_t x, int32_t y, char** error);

/* No effect: check their handles only (x and y are not read). */
NELTO_API void Rectangle_Inflate(NeltoHandle rect, int32_t x, int32_t y, char** error);
NELTO_API void Rectangle_InflateS(NeltoHandle rect, NeltoHandle size, char** error);
NELTO_API void Rectangle_Offset(NeltoHandle rect, NeltoHandle pos, char** error);
NELTO_API void Rectangle_OffsetXY(NeltoHandle rect, int32_t x, int32_t y, char** error);

/* New Rectangles from a RectangleF handle, field by field: toward zero, up,
 * and to the nearest integer with halves to even. ignored is never read. */
NELTO_API NeltoHandle Rectangle_Truncate(NeltoHandle rectF, char** error);
NELTO_API NeltoHandle Rectangle_Ceiling(NeltoHandle ignored, NeltoHandle rectF, char** error);
NELTO_API NeltoHandle Rectangle_Round(NeltoHandle rectF, char** error);

/* a and b equal (or different) field by field. checked must be 0 or a
 * Rectangle handle; ignored is never read. */
NELTO_API NeltoBool Rectangle_op_Equality(NeltoHandle checked, NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoBool Rectangle_op_Inequality(NeltoHandle ignored, NeltoHandle a, NeltoHandle b, char** error);

/* True when obj is a Rectangle equal field by field; false, without failing,
 * for 0, an unknown handle or any other type (a RectangleF included). */
NELTO_API NeltoBool Rectangle_Equals(NeltoHandle rect, NeltoHandle obj, char** error);
NELTO_API int32_t Rectangle_GetHashCode(NeltoHandle rect, char** error);

/* "{X=1,Y=-2,Width=30,Height=40}". */
NELTO_API char* Rectangle_ToString(NeltoHandle rect, char** error);
/* ======================================================================== */
/* RectangleF                                                                */

/* New float rectangles: (0, 0, 0, 0), as passed (bit for bit), from a PointF
 * and a SizeF, from edges, and from a Rectangle (each field to the nearest
 * float: exact up to 16777216 in magnitude). RectangleF_Empty is (0, 0, 0, 0). */
NELTO_API NeltoHandle RectangleF_Create(char** error);
NELTO_API NeltoHandle RectangleF_CreateXYWH(float x, float y, float width, float height, char** error);
NELTO_API NeltoHandle RectangleF_CreateLS(NeltoHandle location, NeltoHandle size, char** error);
NELTO_API NeltoHandle RectangleF_FromLTRB(float left, float top, float right, float bottom, char** error);
NELTO_API NeltoHandle RectangleF_Empty(char** error);
NELTO_API NeltoHandle RectangleF_op_Implicit(NeltoHandle rect, char** error);

/* The fields; Right and Bottom are float sums. */
NELTO_API float RectangleF_get_X(NeltoHandle rect, char** error);
NELTO_API float RectangleF_get_Y(NeltoHandle rect, char** error);
NELTO_API float RectangleF_get_Width(NeltoHandle rect, char** error);
NELTO_API float RectangleF_get_Height(NeltoHandle rect, char** error);
NELTO_API float RectangleF_get_Left(NeltoHandle rect, char** error);
NELTO_API float RectangleF_get_Top(NeltoHandle rect, char** error);
NELTO_API float RectangleF_get_Right(NeltoHandle rect, char** error);
NELTO_API float RectangleF_get_Bottom(NeltoHandle rect, char** error);

/* True when Width <= 0 or Height <= 0 (not the Rectangle rule): (0, 0, NaN, 5)
 * is not empty, (0, 0, NaN, -1) is. */
NELTO_API NeltoBool RectangleF_get_IsEmpty(NeltoHandle rect, char** error);

/* New PointF (X, Y) and new SizeF (Width, Height). */
NELTO_API NeltoHandle RectangleF_get_Location(NeltoHandle rect, char** error);
NELTO_API NeltoHandle RectangleF_get_Size(NeltoHandle rect, char** error);

/* New float rectangles with one field, X and Y from a PointF, or Width and
 * Height from a SizeF replaced (set_Location answers a new handle here). */
NELTO_API NeltoHandle RectangleF_set_X(NeltoHandle rect, float value, char** error);
NELTO_API NeltoHandle RectangleF_set_Y(NeltoHandle rect, float value, char** error);
NELTO_API NeltoHandle RectangleF_set_Width(NeltoHandle rect, float value, char** error);
NELTO_API NeltoHandle RectangleF_set_Height(NeltoHandle rect, float value, char** error);
NELTO_API NeltoHandle RectangleF_set_Location(NeltoHandle rect, NeltoHandle location, char** error);
NELTO_API NeltoHandle RectangleF_set_Size(NeltoHandle rect, NeltoHandle size, char** error);

/* The tests of the Rectangle family in float arithmetic; any NaN gives false. */
NELTO_API NeltoBool RectangleF_Contains(NeltoHandle rect, float x, float y, char** error);
NELTO_API NeltoBool RectangleF_ContainsP(NeltoHandle rect, NeltoHandle pt, char** error);
NELTO_API NeltoBool RectangleF_ContainsR(NeltoHandle r, NeltoHandle rect, char** error);
NELTO_API NeltoBool RectangleF_IntersectsWith(NeltoHandle r, NeltoHandle rect, char** error);

/* New float rectangle: the overlap of a and b; (0, 0, 0, 0) where they are
 * apart or a NaN takes part. */
NELTO_API NeltoHandle RectangleF_IntersectAB(NeltoHandle a, NeltoHandle b, char** error);

/* No effect: checks both handles. */
NELTO_API void RectangleF_Intersect(NeltoHandle r, NeltoHandle rect, char** error);

/* New float rectangle: the smallest one holding a and b; a NaN carries into
 * the fields it touches. checked must be 0 or a RectangleF handle. */
NELTO_API NeltoHandle RectangleF_Union(NeltoHandle checked, NeltoHandle a, NeltoHandle b, char** error);

/* New float rectangle (X - x, Y - y, Width + 2x, Height + 2y). */
NELTO_API NeltoHandle RectangleF_InflateRXY(NeltoHandle rect, float x, float y, char** error);

/* No effect: check their handles only. */
NELTO_API void RectangleF_Inflate(NeltoHandle rect, float x, float y, char** error);
NELTO_API void RectangleF_InflateS(NeltoHandle rect, NeltoHandle size, char** error);
NELTO_API void RectangleF_Offset(NeltoHandle rect, NeltoHandle pos, char** error);
NELTO_API void RectangleF_OffsetXY(NeltoHandle rect, float x, float y, char** error);

/* IEEE equality of all four fields, and its negation. */
NELTO_API NeltoBool RectangleF_op_Equality(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoBool RectangleF_op_Inequality(NeltoHandle a, NeltoHandle b, char** error);

/* True when obj is an equal RectangleF; false, without failing, otherwise. */
NELTO_API NeltoBool RectangleF_Equals(NeltoHandle rect, NeltoHandle obj, char** error);
NELTO_API int32_t RectangleF_GetHashCode(NeltoHandle rect, char** error);

/* "{X=1.5,Y=-2,Width=0.25,Height=100}". */
NELTO_API char* RectangleF_ToString(NeltoHandle rect, char** error);
/* ======================================================================== */
/* Point                                                                     */

/* New points: (0, 0), (x, y), (0, 0). */
NELTO_API NeltoHandle Point_Create(char** error);
NELTO_API NeltoHandle Point_CreateXY(int32_t x, int32_t y, char** error);
NELTO_API NeltoHandle Point_Empty(char** error);
NELTO_API int32_t Point_get_X(NeltoHandle point, char** error);
NELTO_API int32_t Point_get_Y(NeltoHandle point, char** error);

/* True when X and Y are both 0. */
NELTO_API NeltoBool Point_get_IsEmpty(NeltoHandle point, char** error);

/* New point with value ADDED to X (or Y), wrapping: (3, 4) with 10 gives (13, 4). */
NELTO_API NeltoHandle Point_set_X(NeltoHandle point, int32_t value, char** error);
NELTO_API NeltoHandle Point_set_Y(NeltoHandle point, int32_t value, char** error);

/* New PointF (each coordinate to the nearest float) and new Size (X, Y). */
NELTO_API NeltoHandle Point_op_Implicit(NeltoHandle point, char** error);
NELTO_API NeltoHandle Point_op_Explicit(NeltoHandle p, char** error);

/* New point p + s or p - s (a Size), wrapping. */
NELTO_API NeltoHandle Point_op_Addition(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle Point_Add(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle Point_op_Subtraction(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle Point_Subtract(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoBool Point_op_Equality(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoBool Point_op_Inequality(NeltoHandle a, NeltoHandle b, char** error);

/* True when obj is an equal Point; false, without failing, otherwise (a PointF
 * or Size with the same numbers included). */
NELTO_API NeltoBool Point_Equals(NeltoHandle point, NeltoHandle obj, char** error);
NELTO_API int32_t Point_GetHashCode(NeltoHandle point, char** error);

/* New Points from a PointF handle: up, toward zero, to nearest (halves to even). */
NELTO_API NeltoHandle Point_Ceiling(NeltoHandle pointF, char** error);
NELTO_API NeltoHandle Point_Truncate(NeltoHandle pointF, char** error);
NELTO_API NeltoHandle Point_Round(NeltoHandle pointF, char** error);

/* No effect: check their handles only (dx and dy are not read). */
NELTO_API void Point_Offset(NeltoHandle point, int32_t dx, int32_t dy, char** error);
NELTO_API void Point_OffsetP(NeltoHandle point, NeltoHandle offset, char** error);

/* "{X=10,Y=-3}". */
NELTO_API char* Point_ToString(NeltoHandle point, char** error);
/* ======================================================================== */
/* PointF                                                                    */
NELTO_API NeltoHandle PointF_Create(char** error);
NELTO_API NeltoHandle PointF_CreateXY(float x, float y, char** error);
NELTO_API NeltoHandle PointF_Empty(char** error);
NELTO_API float PointF_get_X(NeltoHandle point, char** error);
NELTO_API float PointF_get_Y(NeltoHandle point, char** error);

/* True when X and Y are 0 by IEEE comparison (-0 counts, NaN does not). */
NELTO_API NeltoBool PointF_get_IsEmpty(NeltoHandle point, char** error);

/* New point with value ADDED to X (or Y). */
NELTO_API NeltoHandle PointF_set_X(NeltoHandle point, float value, char** error);
NELTO_API NeltoHandle PointF_set_Y(NeltoHandle point, float value, char** error);

/* New point p + s or p - s with an integer Size (its fields first become the
 * nearest floats) ... */
NELTO_API NeltoHandle PointF_op_Addition(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle PointF_Add(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle PointF_op_Subtraction(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle PointF_Subtract(NeltoHandle p, NeltoHandle s, char** error);

/* ... and with a SizeF. */
NELTO_API NeltoHandle PointF_op_AdditionPS(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle PointF_AddPS(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle PointF_op_SubtractionPS(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoHandle PointF_SubtractPS(NeltoHandle p, NeltoHandle s, char** error);
NELTO_API NeltoBool PointF_op_Equality(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoBool PointF_op_Inequality(NeltoHandle a, NeltoHandle b, char** error);

/* True when obj is an equal PointF; false, without failing, otherwise. */
NELTO_API NeltoBool PointF_Equals(NeltoHandle point, NeltoHandle obj, char** error);
NELTO_API int32_t PointF_GetHashCode(NeltoHandle point, char** error);

/* "{X=1.5, Y=-2}" (a blank after the comma, unlike Point). */
NELTO_API char* PointF_ToString(NeltoHandle point, char** error);
/* ======================================================================== */
/* Size                                                                      */

/* New sizes: (0, 0), as passed, a copy of a Size, from a Point (X, Y), (0, 0). */
NELTO_API NeltoHandle Size_Create(char** error);
NELTO_API NeltoHandle Size_CreateWH(int32_t width, int32_t height, char** error);
NELTO_API NeltoHandle Size_CreateS(NeltoHandle size, char** error);
NELTO_API NeltoHandle Size_CreateP(NeltoHandle p, char** error);
NELTO_API NeltoHandle Size_Empty(char** error);
NELTO_API int32_t Size_get_Width(NeltoHandle size, char** error);
NELTO_API int32_t Size_get_Height(NeltoHandle size, char** error);

/* True when Width and Height are both 0. */
NELTO_API NeltoBool Size_get_IsEmpty(NeltoHandle size, char** error);

/* New size with Width (or Height) replaced by value. */
NELTO_API NeltoHandle Size_set_Width(NeltoHandle size, int32_t value, char** error);
NELTO_API NeltoHandle Size_set_Height(NeltoHandle size, int32_t value, char** error);

/* New SizeF (each field to the nearest float) and new Point (Width, Height). */
NELTO_API NeltoHandle Size_op_Implicit(NeltoHandle size, char** error);
NELTO_API NeltoHandle Size_op_Explicit(NeltoHandle s, char** error);

/* New size a + b or a - b, wrapping. */
NELTO_API NeltoHandle Size_op_Addition(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle Size_Add(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle Size_op_Subtraction(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle Size_Subtract(NeltoHandle a, NeltoHandle b, char** error);

/* a and b equal (or different). checked must be 0 or a Size handle. */
NELTO_API NeltoBool Size_op_Equality(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoBool Size_op_Inequality(NeltoHandle checked, NeltoHandle a, NeltoHandle b, char** error);

/* True when obj is an equal Size; false, without failing, otherwise (a Point
 * or SizeF with the same numbers included). */
NELTO_API NeltoBool Size_Equals(NeltoHandle size, NeltoHandle obj, char** error);
NELTO_API int32_t Size_GetHashCode(NeltoHandle size, char** error);

/* New Sizes from a SizeF handle: up, toward zero, to nearest (halves to even).
 * The checked handle of Size_Round must be 0 or a Size handle. */
NELTO_API NeltoHandle Size_Ceiling(NeltoHandle sizeF, char** error);
NELTO_API NeltoHandle Size_Truncate(NeltoHandle sizeF, char** error);
NELTO_API NeltoHandle Size_Round(NeltoHandle checked, NeltoHandle sizeF, char** error);

/* "{Width=640, Height=-1}". */
NELTO_API char* Size_ToString(NeltoHandle size, char** error);
/* ======================================================================== */
/* SizeF                                                                     */
NELTO_API NeltoHandle SizeF_Create(char** error);
NELTO_API NeltoHandle SizeF_CreateWH(float width, float height, char** error);
NELTO_API NeltoHandle SizeF_CreateS(NeltoHandle size, char** error);
NELTO_API NeltoHandle SizeF_CreateP(NeltoHandle p, char** error);
NELTO_API NeltoHandle SizeF_Empty(char** error);
NELTO_API float SizeF_get_Width(NeltoHandle size, char** error);
NELTO_API float SizeF_get_Height(NeltoHandle size, char** error);

/* True when Width and Height are 0 by IEEE comparison (-0 counts, NaN does not). */
NELTO_API NeltoBool SizeF_get_IsEmpty(NeltoHandle size, char** error);

/* New size with Width (or Height) replaced by value. */
NELTO_API NeltoHandle SizeF_set_Width(NeltoHandle size, float value, char** error);
NELTO_API NeltoHandle SizeF_set_Height(NeltoHandle size, float value, char** error);
NELTO_API NeltoHandle SizeF_op_Addition(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle SizeF_Add(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle SizeF_op_Subtraction(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle SizeF_Subtract(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoBool SizeF_op_Equality(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoBool SizeF_op_Inequality(NeltoHandle a, NeltoHandle b, char** error);

/* New PointF (Width, Height). */
NELTO_API NeltoHandle SizeF_op_Explicit(NeltoHandle s, char** error);
NELTO_API NeltoHandle SizeF_ToPointF(NeltoHandle s, char** error);

/* New Size, each field toward zero (as Size_Truncate). */
NELTO_API NeltoHandle SizeF_ToSize(NeltoHandle size, char** error);

/* True when obj is an equal SizeF; false, without failing, otherwise. */
NELTO_API NeltoBool SizeF_Equals(NeltoHandle size, NeltoHandle obj, char** error);
NELTO_API int32_t SizeF_GetHashCode(NeltoHandle size, char** error);

/* "{Width=1.5, Height=0.25}". */
NELTO_API char* SizeF_ToString(NeltoHandle size, char** error);

#ifdef __cplusplus
}
#endif

#endif /* NELTO_NELTO_GEOMETRY_H */
