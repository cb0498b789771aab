/*
 * Nelto OCR — the value bindings.
 *
 * Exports through which a host makes and reads the values that the OCR calls
 * take and return, and general utility values: primitive numbers, truth values
 * and texts, byte streams, integer and floating rectangles, points and sizes,
 * and colours. The conventions of nelto.h hold for every export here; in short:
 *
 * Error slot.  The last parameter of every export is the address of an 8-byte
 *   slot (char **error). It is read on entry and written only on failure, with
 *   the address of a UTF-8 text "message:trace" that the host releases with
 *   Nelto_FreeHGlobal. The export then returns its zero result (0, false, 0.0,
 *   the all-zero IntPtrArray), which is also an ordinary success value: only
 *   the slot tells a failure. Clear the slot before each call.
 *
 * Messages.  Failures raised by the values themselves carry short identifiers,
 *   optionally followed by ", " and the values they concern:
 *   "Arg_NullReferenceException" (a missing object, such as stream handle 0),
 *   "Arg_InvalidCastException" (a handle of another type), "ArgumentNull_Generic",
 *   "Format_BadBoolean, <text>", "Overflow_Byte", ... A failure about one
 *   argument adds " Arg_ParamName_Name, <name>"; an out-of-range failure that
 *   carries its value then adds "\nArgumentOutOfRange_ActualValue, <value>".
 *
 * Values are copies.  A handle of a value (Boolean, Byte, Int16, Int32, Int64,
 *   Single, UInt16, UInt32, UInt64, Rectangle, RectangleF, Point, PointF, Size,
 *   SizeF, Color) names a copy that never changes. Handle 0, or a handle not in
 *   the table, reads as the type's default value (false, 0, 0.0, all zero, the
 *   empty colour) without failing. Setters return a new handle and leave the
 *   old value as it was; the mutators that return nothing (Offset, Inflate,
 *   Intersect on rectangles and points) have no visible effect at all.
 *
 * Objects are shared.  Strings and streams are objects: every handle of one
 *   stream sees the same position and state. A handle 0 of an object is no
 *   object; operations that need one fail with "Arg_NullReferenceException".
 *   Releasing a handle (Nelto_FreeHandle) never closes a stream.
 *
 * Argument kinds.  NeltoBool arguments: only the low 8 bits are read, and the
 *   byte is kept as passed (0x101 is true, 0x100 false). int32 arguments that
 *   carry a Byte, Int16 or UInt16 keep their low 8 or 16 bits. Byte buffers are
 *   copied before use; a null pointer fails even with length 0, a negative
 *   length fails with an overflow error.
 *
 * Result kinds.  Bool and byte results are zero-extended to 32 bits, int16
 *   results sign-extended to 64 bits, uint16 results zero-extended; texts are
 *   new UTF-8 blocks (release with Nelto_FreeHGlobal); handles are new handles
 *   (release with Nelto_FreeHandle).
 *
 * Number texts use the invariant culture: "-" and "+" signs, "." as the decimal
 *   separator, "NaN", "Infinity" and "-Infinity".
 */
#ifndef NELTO_NELTO_VALUES_H
#define NELTO_NELTO_VALUES_H

#include "nelto/nelto.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A truth value as it crosses the interface: one byte, 0 false, else true. */
typedef uint8_t NeltoBool;

/* ======================================================================== */
/* Boolean                                                                   */

/* A new Boolean holding false. */
NELTO_API NeltoHandle Boolean_Create(char** error);
/* A new Boolean holding the low byte of value, unchanged (2 stays 2, and is true). */
NELTO_API NeltoHandle Boolean_CreateV(NeltoBool value, char** error);
/* 1 for true, 0 for false. */
NELTO_API int32_t Boolean_GetHashCode(NeltoHandle b, char** error);
/* True only when obj is a Boolean holding the same byte; false for 0 or any other type. */
NELTO_API NeltoBool Boolean_Equals(NeltoHandle b, NeltoHandle obj, char** error);
/* True when the held byte equals the low byte of obj. */
NELTO_API NeltoBool Boolean_EqualsO(NeltoHandle b, NeltoBool obj, char** error);
/* 1 when obj is no object; 0 when equal, -1 when b is false, 1 when b is true.
 * Fails with "Arg_MustBeBoolean" when obj is not a Boolean. */
NELTO_API int32_t Boolean_CompareTo(NeltoHandle b, NeltoHandle obj, char** error);
/* 0 when the held byte equals value's low byte, else -1 (b false) or 1 (b true). */
NELTO_API int32_t Boolean_CompareToV(NeltoHandle b, NeltoBool value, char** error);
/* "True"/"False" in any letter case; surrounding white space and NULs are
 * removed from texts of 5 or more characters. Else fails with
 * "Format_BadBoolean, <text>". */
NELTO_API NeltoBool Boolean_Parse(const NeltoChar* value, char** error);
/* 3 (the type code of Boolean). Fails for a handle of another type. */
NELTO_API int32_t Boolean_GetTypeCode(NeltoHandle b, char** error);
/* "True" or "False". */
NELTO_API char* Boolean_ToString(NeltoHandle b, char** error);
/* "True". */
NELTO_API char* Boolean_TrueString(char** error);
/* "False". */
NELTO_API char* Boolean_FalseString(char** error);
/* The held byte. */
NELTO_API NeltoBool Boolean_Value(NeltoHandle b, char** error);

/* ======================================================================== */
/* Byte: 0 to 255. Parse and the limits answer raw numbers.                   */

/* A new Byte holding 0. */
NELTO_API NeltoHandle Byte_Create(char** error);
/* A new Byte holding value's low 8 bits (256 gives 0, -1 gives 255). */
NELTO_API NeltoHandle Byte_CreateV(int32_t value, char** error);
/* 1 when obj is no object; else this minus the other (-255 to 255). Fails with
 * "Arg_MustBeByte" when obj is not a Byte (an Int32 of the same number included). */
NELTO_API int32_t Byte_CompareTo(NeltoHandle b, NeltoHandle obj, char** error);
/* This minus value's low 8 bits. */
NELTO_API int32_t Byte_CompareToV(NeltoHandle b, int32_t value, char** error);
/* True only when obj is a Byte with the same value. */
NELTO_API NeltoBool Byte_Equals(NeltoHandle b, NeltoHandle obj, char** error);
/* True when the value equals obj's low 8 bits. */
NELTO_API NeltoBool Byte_EqualsO(NeltoHandle b, int32_t obj, char** error);
/* The value. */
NELTO_API int32_t Byte_GetHashCode(NeltoHandle b, char** error);
/* White space, an optional sign, decimal digits, white space. Fails with
 * "Format_InvalidStringWithValue, <text>" or "Overflow_Byte". */
NELTO_API uint8_t Byte_Parse(const NeltoChar* s, char** error);
/* The decimal digits. */
NELTO_API char* Byte_ToString(NeltoHandle b, char** error);
/* The value under a numeric format string: standard ("D3", "X2", "N", "F1",
 * "E", "G", "C", "P", "R") or custom ("000", "#,##0", "0.00"). An empty or null
 * format is Byte_ToString. An unknown standard letter fails with
 * "Format_InvalidString". */
NELTO_API char* Byte_ToStringF(NeltoHandle b, const NeltoChar* format, char** error);
/* 6 (the type code of Byte). */
NELTO_API int32_t Byte_GetTypeCode(NeltoHandle b, char** error);
/* 255. */
NELTO_API int32_t Byte_MaxValue(char** error);
/* 0. */
NELTO_API int32_t Byte_MinValue(char** error);
/* The value. */
NELTO_API uint8_t Byte_Value(NeltoHandle b, char** error);

/* ======================================================================== */
/* Int16: -32768 to 32767. Parse and the limits answer handles.               */

/* A new Int16 holding 0. */
NELTO_API NeltoHandle Int16_Create(char** error);
/* A new Int16 holding value's low 16 bits as two's complement (40000 gives -25536). */
NELTO_API NeltoHandle Int16_CreateV(int32_t value, char** error);
/* 1 when obj is no object; else this minus the other (-65535 to 65535). Fails
 * with "Arg_MustBeInt16" when obj is not an Int16. */
NELTO_API int32_t Int16_CompareTo(NeltoHandle i, NeltoHandle obj, char** error);
/* This minus the Int16 behind value (0 counts as 0). */
NELTO_API int32_t Int16_CompareToV(NeltoHandle i, NeltoHandle value, char** error);
/* True only when obj is an Int16 with the same value. */
NELTO_API NeltoBool Int16_Equals(NeltoHandle i, NeltoHandle obj, char** error);
/* True when the Int16 behind obj has the same value. */
NELTO_API NeltoBool Int16_EqualsO(NeltoHandle i, NeltoHandle obj, char** error);
/* The value, sign-extended. */
NELTO_API int32_t Int16_GetHashCode(NeltoHandle i, char** error);
/* The decimal digits, a negative value preceded by "-". */
NELTO_API char* Int16_ToString(NeltoHandle i, char** error);
/* A new Int16 parsed like Byte_Parse; fails with
 * "Format_InvalidStringWithValue, <text>" or "Overflow_Int16". */
NELTO_API NeltoHandle Int16_Parse(const NeltoChar* s, char** error);
/* 7 (the type code of Int16). */
NELTO_API int32_t Int16_GetTypeCode(NeltoHandle i, char** error);
/* A new Int16 holding 32767 (a new handle on every call). */
NELTO_API NeltoHandle Int16_MaxValue(char** error);
/* A new Int16 holding -32768. */
NELTO_API NeltoHandle Int16_MinValue(char** error);
/* The value. */
NELTO_API int16_t Int16_Value(NeltoHandle i, char** error);

/* ======================================================================== */
/* The plain families: Create (the default value), CreateV (the value as
 * passed) and Value (the value behind a handle; the default for 0).         */

NELTO_API NeltoHandle Int32_Create(char** error);
NELTO_API NeltoHandle Int32_CreateV(int32_t value, char** error);
NELTO_API int32_t Int32_Value(NeltoHandle i, char** error);

NELTO_API NeltoHandle Int64_Create(char** error);
NELTO_API NeltoHandle Int64_CreateV(int64_t value, char** error);
NELTO_API int64_t Int64_Value(NeltoHandle i, char** error);

/* Single keeps the float bit for bit (NaN payloads and -0 included). */
NELTO_API NeltoHandle Single_Create(char** error);
NELTO_API NeltoHandle Single_CreateV(float value, char** error);
NELTO_API float Single_Value(NeltoHandle f, char** error);

/* UInt16_CreateV keeps value's low 16 bits (-1 gives 65535). */
NELTO_API NeltoHandle UInt16_Create(char** error);
NELTO_API NeltoHandle UInt16_CreateV(int32_t value, char** error);
NELTO_API uint16_t UInt16_Value(NeltoHandle u, char** error);

NELTO_API NeltoHandle UInt32_Create(char** error);
NELTO_API NeltoHandle UInt32_CreateV(uint32_t value, char** error);
NELTO_API uint32_t UInt32_Value(NeltoHandle u, char** error);

NELTO_API NeltoHandle UInt64_Create(char** error);
NELTO_API NeltoHandle UInt64_CreateV(uint64_t value, char** error);
NELTO_API uint64_t UInt64_Value(NeltoHandle u, char** error);

/* Strings are objects. String_Create makes the empty text, String_CreateV the
 * text passed (null is the empty text). String_Value gives the text as UTF-8;
 * handle 0 is no string and fails with
 * "ArgumentNull_Generic Arg_ParamName_Name, s". */
NELTO_API NeltoHandle String_Create(char** error);
NELTO_API NeltoHandle String_CreateV(const NeltoChar* value, char** error);
NELTO_API char* String_Value(NeltoHandle s, char** error);

/* ======================================================================== */
/* Color: colour values. A colour is empty (Color_Empty, handle 0), an ARGB
 * colour (the FromArgb forms, Nelto_CreateColor), a known colour (the named
 * colours below, Color_FromName with a table name) or a named colour
 * (Color_FromName with any other text: ARGB 0, the text kept as its name).
 * Kinds never compare equal: FromArgbRGB(255, 0, 0) is not Color_get_Red. */

/* Components of the colour's ARGB value (a known colour's comes from the
 * known-colour table), each 0 to 255. */
NELTO_API int32_t Color_get_R(NeltoHandle color, char** error);
NELTO_API int32_t Color_get_G(NeltoHandle color, char** error);
NELTO_API int32_t Color_get_B(NeltoHandle color, char** error);
NELTO_API int32_t Color_get_A(NeltoHandle color, char** error);
/* True for a known colour (a named-colour export, or a table name). */
NELTO_API NeltoBool Color_get_IsKnownColor(NeltoHandle color, char** error);
/* True for the empty colour only; transparent black is not empty. */
NELTO_API NeltoBool Color_get_IsEmpty(NeltoHandle color, char** error);
/* True for known and named colours. */
NELTO_API NeltoBool Color_get_IsNamedColor(NeltoHandle color, char** error);
/* True for a known desktop colour such as "Control" (fixed values, no theme). */
NELTO_API NeltoBool Color_get_IsSystemColor(NeltoHandle color, char** error);
/* The own name of a named colour, the table's name of a known colour, else the
 * ARGB value in lower-case hexadecimal without leading zeros ("ff0000ff", "0"). */
NELTO_API char* Color_get_Name(NeltoHandle color, char** error);
/* An ARGB colour of argb read as an unsigned 32-bit value; every value is accepted. */
NELTO_API NeltoHandle Color_FromArgb(int32_t argb, char** error);
/* An opaque ARGB colour. Each component must lie in 0..255; the first outside
 * (tested red, green, blue) fails with "InvalidEx2BoundArgument, red, 300, 0, 255"
 * and the like. */
NELTO_API NeltoHandle Color_FromArgbRGB(int32_t red, int32_t green, int32_t blue, char** error);
/* The known colour of name, compared ignoring case ("red", "RED", "Red"), with
 * nothing trimmed; any other text (null is "") gives a named colour keeping it. */
NELTO_API NeltoHandle Color_FromName(const NeltoChar* name, char** error);
/* Lightness, hue (0 up to 360 degrees) and saturation of the HSL model,
 * computed in single precision; alpha is ignored. */
NELTO_API float Color_GetBrightness(NeltoHandle color, char** error);
NELTO_API float Color_GetHue(NeltoHandle color, char** error);
NELTO_API float Color_GetSaturation(NeltoHandle color, char** error);
/* The ARGB value as a signed 32-bit number, alpha in the top byte. */
NELTO_API int32_t Color_ToArgb(NeltoHandle color, char** error);
/* Equal kind, ARGB value, known-colour index and own name (with case). */
NELTO_API NeltoBool Color_op_Equality(NeltoHandle left, NeltoHandle right, char** error);
NELTO_API NeltoBool Color_op_Inequality(NeltoHandle left, NeltoHandle right, char** error);
/* As Color_op_Equality; false when obj is 0 or not a colour (never fails for obj). */
NELTO_API NeltoBool Color_Equals(NeltoHandle color, NeltoHandle obj, char** error);
/* Equal colours give equal codes within one process; codes differ between runs. */
NELTO_API int32_t Color_GetHashCode(NeltoHandle color, char** error);
/* "Color [Red]" for known and named colours, "Color [A=255, R=255, G=0, B=0]"
 * for ARGB colours, "Color [Empty]" for the empty colour. */
NELTO_API char* Color_ToString(NeltoHandle color, char** error);
/* An ARGB colour; components tested alpha, red, green, blue, as Color_FromArgbRGB. */
NELTO_API NeltoHandle Color_FromArgbARGB(int32_t alpha, int32_t red, int32_t green, int32_t blue,
                                         char** error);
/* An ARGB colour of alpha over the red, green and blue of baseColor (its kind,
 * name and alpha are dropped). baseColor is resolved before alpha is tested. */
NELTO_API NeltoHandle Color_FromArgbAB(int32_t alpha, NeltoHandle baseColor, char** error);
/* A new handle of the empty colour. */
NELTO_API NeltoHandle Color_Empty(char** error);

/* The named colours: each returns a new handle of the known colour of that
 * name (alpha 255 over the CSS colour of the same name; Transparent is
 * 0x00FFFFFF). "RebeccaPurple" and the desktop colours are reached through
 * Color_FromName. */
NELTO_API NeltoHandle Color_get_Transparent(char** error);
NELTO_API NeltoHandle Color_get_AliceBlue(char** error);
NELTO_API NeltoHandle Color_get_AntiqueWhite(char** error);
NELTO_API NeltoHandle Color_get_Aqua(char** error);
NELTO_API NeltoHandle Color_get_Aquamarine(char** error);
NELTO_API NeltoHandle Color_get_Azure(char** error);
NELTO_API NeltoHandle Color_get_Beige(char** error);
NELTO_API NeltoHandle Color_get_Bisque(char** error);
NELTO_API NeltoHandle Color_get_Black(char** error);
NELTO_API NeltoHandle Color_get_BlanchedAlmond(char** error);
NELTO_API NeltoHandle Color_get_Blue(char** error);
NELTO_API NeltoHandle Color_get_BlueViolet(char** error);
NELTO_API NeltoHandle Color_get_Brown(char** error);
NELTO_API NeltoHandle Color_get_BurlyWood(char** error);
NELTO_API NeltoHandle Color_get_CadetBlue(char** error);
NELTO_API NeltoHandle Color_get_Chartreuse(char** error);
NELTO_API NeltoHandle Color_get_Chocolate(char** error);
NELTO_API NeltoHandle Color_get_Coral(char** error);
NELTO_API NeltoHandle Color_get_CornflowerBlue(char** error);
NELTO_API NeltoHandle Color_get_Cornsilk(char** error);
NELTO_API NeltoHandle Color_get_Crimson(char** error);
NELTO_API NeltoHandle Color_get_Cyan(char** error);
NELTO_API NeltoHandle Color_get_DarkBlue(char** error);
NELTO_API NeltoHandle Color_get_DarkCyan(char** error);
NELTO_API NeltoHandle Color_get_DarkGoldenrod(char** error);
NELTO_API NeltoHandle Color_get_DarkGray(char** error);
NELTO_API NeltoHandle Color_get_DarkGreen(char** error);
NELTO_API NeltoHandle Color_get_DarkKhaki(char** error);
NELTO_API NeltoHandle Color_get_DarkMagenta(char** error);
NELTO_API NeltoHandle Color_get_DarkOliveGreen(char** error);
NELTO_API NeltoHandle Color_get_DarkOrange(char** error);
NELTO_API NeltoHandle Color_get_DarkOrchid(char** error);
NELTO_API NeltoHandle Color_get_DarkRed(char** error);
NELTO_API NeltoHandle Color_get_DarkSalmon(char** error);
NELTO_API NeltoHandle Color_get_DarkSeaGreen(char** error);
NELTO_API NeltoHandle Color_get_DarkSlateBlue(char** error);
NELTO_API NeltoHandle Color_get_DarkSlateGray(char** error);
NELTO_API NeltoHandle Color_get_DarkTurquoise(char** error);
NELTO_API NeltoHandle Color_get_DarkViolet(char** error);
NELTO_API NeltoHandle Color_get_DeepPink(char** error);
NELTO_API NeltoHandle Color_get_DeepSkyBlue(char** error);
NELTO_API NeltoHandle Color_get_DimGray(char** error);
NELTO_API NeltoHandle Color_get_DodgerBlue(char** error);
NELTO_API NeltoHandle Color_get_Firebrick(char** error);
NELTO_API NeltoHandle Color_get_FloralWhite(char** error);
NELTO_API NeltoHandle Color_get_ForestGreen(char** error);
NELTO_API NeltoHandle Color_get_Fuchsia(char** error);
NELTO_API NeltoHandle Color_get_Gainsboro(char** error);
NELTO_API NeltoHandle Color_get_GhostWhite(char** error);
NELTO_API NeltoHandle Color_get_Gold(char** error);
NELTO_API NeltoHandle Color_get_Goldenrod(char** error);
NELTO_API NeltoHandle Color_get_Gray(char** error);
NELTO_API NeltoHandle Color_get_Green(char** error);
NELTO_API NeltoHandle Color_get_GreenYellow(char** error);
NELTO_API NeltoHandle Color_get_Honeydew(char** error);
NELTO_API NeltoHandle Color_get_HotPink(char** error);
NELTO_API NeltoHandle Color_get_IndianRed(char** error);
NELTO_API NeltoHandle Color_get_Indigo(char** error);
NELTO_API NeltoHandle Color_get_Ivory(char** error);
NELTO_API NeltoHandle Color_get_Khaki(char** error);
NELTO_API NeltoHandle Color_get_Lavender(char** error);
NELTO_API NeltoHandle Color_get_LavenderBlush(char** error);
NELTO_API NeltoHandle Color_get_LawnGreen(char** error);
NELTO_API NeltoHandle Color_get_LemonChiffon(char** error);
NELTO_API NeltoHandle Color_get_LightBlue(char** error);
NELTO_API NeltoHandle Color_get_LightCoral(char** error);
NELTO_API NeltoHandle Color_get_LightCyan(char** error);
NELTO_API NeltoHandle Color_get_LightGoldenrodYellow(char** error);
NELTO_API NeltoHandle Color_get_LightGreen(char** error);
NELTO_API NeltoHandle Color_get_LightGray(char** error);
NELTO_API NeltoHandle Color_get_LightPink(char** error);
NELTO_API NeltoHandle Color_get_LightSalmon(char** error);
NELTO_API NeltoHandle Color_get_LightSeaGreen(char** error);
NELTO_API NeltoHandle Color_get_LightSkyBlue(char** error);
NELTO_API NeltoHandle Color_get_LightSlateGray(char** error);
NELTO_API NeltoHandle Color_get_LightSteelBlue(char** error);
NELTO_API NeltoHandle Color_get_LightYellow(char** error);
NELTO_API NeltoHandle Color_get_Lime(char** error);
NELTO_API NeltoHandle Color_get_LimeGreen(char** error);
NELTO_API NeltoHandle Color_get_Linen(char** error);
NELTO_API NeltoHandle Color_get_Magenta(char** error);
NELTO_API NeltoHandle Color_get_Maroon(char** error);
NELTO_API NeltoHandle Color_get_MediumAquamarine(char** error);
NELTO_API NeltoHandle Color_get_MediumBlue(char** error);
NELTO_API NeltoHandle Color_get_MediumOrchid(char** error);
NELTO_API NeltoHandle Color_get_MediumPurple(char** error);
NELTO_API NeltoHandle Color_get_MediumSeaGreen(char** error);
NELTO_API NeltoHandle Color_get_MediumSlateBlue(char** error);
NELTO_API NeltoHandle Color_get_MediumSpringGreen(char** error);
NELTO_API NeltoHandle Color_get_MediumTurquoise(char** error);
NELTO_API NeltoHandle Color_get_MediumVioletRed(char** error);
NELTO_API NeltoHandle Color_get_MidnightBlue(char** error);
NELTO_API NeltoHandle Color_get_MintCream(char** error);
NELTO_API NeltoHandle Color_get_MistyRose(char** error);
NELTO_API NeltoHandle Color_get_Moccasin(char** error);
NELTO_API NeltoHandle Color_get_NavajoWhite(char** error);
NELTO_API NeltoHandle Color_get_Navy(char** error);
NELTO_API NeltoHandle Color_get_OldLace(char** error);
NELTO_API NeltoHandle Color_get_Olive(char** error);
NELTO_API NeltoHandle Color_get_OliveDrab(char** error);
NELTO_API NeltoHandle Color_get_Orange(char** error);
NELTO_API NeltoHandle Color_get_OrangeRed(char** error);
NELTO_API NeltoHandle Color_get_Orchid(char** error);
NELTO_API NeltoHandle Color_get_PaleGoldenrod(char** error);
NELTO_API NeltoHandle Color_get_PaleGreen(char** error);
NELTO_API NeltoHandle Color_get_PaleTurquoise(char** error);
NELTO_API NeltoHandle Color_get_PaleVioletRed(char** error);
NELTO_API NeltoHandle Color_get_PapayaWhip(char** error);
NELTO_API NeltoHandle Color_get_PeachPuff(char** error);
NELTO_API NeltoHandle Color_get_Peru(char** error);
NELTO_API NeltoHandle Color_get_Pink(char** error);
NELTO_API NeltoHandle Color_get_Plum(char** error);
NELTO_API NeltoHandle Color_get_PowderBlue(char** error);
NELTO_API NeltoHandle Color_get_Purple(char** error);
NELTO_API NeltoHandle Color_get_Red(char** error);
NELTO_API NeltoHandle Color_get_RosyBrown(char** error);
NELTO_API NeltoHandle Color_get_RoyalBlue(char** error);
NELTO_API NeltoHandle Color_get_SaddleBrown(char** error);
NELTO_API NeltoHandle Color_get_Salmon(char** error);
NELTO_API NeltoHandle Color_get_SandyBrown(char** error);
NELTO_API NeltoHandle Color_get_SeaGreen(char** error);
NELTO_API NeltoHandle Color_get_SeaShell(char** error);
NELTO_API NeltoHandle Color_get_Sienna(char** error);
NELTO_API NeltoHandle Color_get_Silver(char** error);
NELTO_API NeltoHandle Color_get_SkyBlue(char** error);
NELTO_API NeltoHandle Color_get_SlateBlue(char** error);
NELTO_API NeltoHandle Color_get_SlateGray(char** error);
NELTO_API NeltoHandle Color_get_Snow(char** error);
NELTO_API NeltoHandle Color_get_SpringGreen(char** error);
NELTO_API NeltoHandle Color_get_SteelBlue(char** error);
NELTO_API NeltoHandle Color_get_Tan(char** error);
NELTO_API NeltoHandle Color_get_Teal(char** error);
NELTO_API NeltoHandle Color_get_Thistle(char** error);
NELTO_API NeltoHandle Color_get_Tomato(char** error);
NELTO_API NeltoHandle Color_get_Turquoise(char** error);
NELTO_API NeltoHandle Color_get_Violet(char** error);
NELTO_API NeltoHandle Color_get_Wheat(char** error);
NELTO_API NeltoHandle Color_get_White(char** error);
NELTO_API NeltoHandle Color_get_WhiteSmoke(char** error);
NELTO_API NeltoHandle Color_get_Yellow(char** error);
NELTO_API NeltoHandle Color_get_YellowGreen(char** error);

/* ======================================================================== */
/* Stream: byte streams over memory and files.
 *
 * Kinds: the growing memory stream (Stream_Create; up to 2147483647 bytes), the
 * fixed memory stream over a copy of host bytes (Stream_CreateByBytes; never
 * longer than it was made, writes past that fail with
 * "NotSupported_MemStreamNotExpandable"), the file stream (Stream_CreateByFile;
 * writes are buffered up to 4096 bytes until Flush or Close) and the null stream
 * (Stream_Null; always empty, writes are discarded).
 * A stream parameter of 0 fails with "Arg_NullReferenceException" unless said
 * otherwise. After Stream_Close the Can* getters answer false and every other
 * operation fails with "ObjectDisposed_StreamClosed" (memory) or
 * "ObjectDisposed_FileClosed" (file). The host closes every stream it made.
 * The asynchronous exports finish their work before returning and answer a
 * handle of the finished task; a failure of the work itself is kept in the task,
 * only the checks made before it fail the call.                               */

/* A new, empty, growing memory stream. */
NELTO_API NeltoHandle Stream_Create(char** error);
/* Opens the file at path for reading and writing, creating it empty when
 * missing and keeping an existing file's content; position 0. While it is open,
 * other writers are refused ("IO_SharingViolation_File, <path>"). Fails with
 * "Argument_EmptyString Arg_ParamName_Name, path" for an empty path,
 * "IO_PathNotFound_Path, <path>" for a missing folder and
 * "UnauthorizedAccess_IODenied_Path, <path>" for a folder or a refused access. */
NELTO_API NeltoHandle Stream_CreateByFile(const NeltoChar* path, char** error);
/* A new fixed memory stream over a copy of length bytes at source. A null
 * source fails with "ArgumentNull_Generic Arg_ParamName_Name, source" (also for
 * length 0); a negative length with an overflow error. */
NELTO_API NeltoHandle Stream_CreateByBytes(const void* source, int32_t length, char** error);
/* The whole content: data[0] a new block of count bytes (position 0, one read
 * of the length; the position is left at the end). A stream of 0 or an empty
 * stream gives the all-zero record without failing. */
NELTO_API IntPtrArray Stream_Save(NeltoHandle stream, char** error);
/* Writes the whole content to the file at path (opened as Stream_CreateByFile
 * does, before the stream is looked at, so a missing file is created even when
 * the call then fails) and cuts the file to that length. The stream stays open,
 * at its end. */
NELTO_API void Stream_SaveToFile(NeltoHandle stream, const NeltoChar* path, char** error);
/* False: no stream supports time-outs. */
NELTO_API NeltoBool Stream_get_CanTimeout(NeltoHandle stream, char** error);
/* These four fail with "InvalidOperation_TimeoutsNotSupported". */
NELTO_API int32_t Stream_get_ReadTimeout(NeltoHandle stream, char** error);
NELTO_API void Stream_set_ReadTimeout(NeltoHandle stream, int32_t value, char** error);
NELTO_API int32_t Stream_get_WriteTimeout(NeltoHandle stream, char** error);
NELTO_API void Stream_set_WriteTimeout(NeltoHandle stream, int32_t value, char** error);
/* Copies the rest of stream into destination with buffers of bufferSize bytes
 * and answers the finished task. Fails before copying with
 * "ArgumentNull_Generic Arg_ParamName_Name, destination" for no destination,
 * "ArgumentOutOfRange_NeedPosNum" for a bufferSize of 0 or less, and the closed
 * identifiers above. cancellationToken 0 is the token never cancelled. */
NELTO_API NeltoHandle Stream_CopyToAsync(NeltoHandle stream, NeltoHandle destination, int32_t bufferSize,
                                         NeltoHandle cancellationToken, char** error);
/* Closes the stream (a file stream writes its buffer first). Closing twice is allowed. */
NELTO_API void Stream_Close(NeltoHandle stream, char** error);
/* The same as Stream_Close. */
NELTO_API void Stream_Dispose(NeltoHandle stream, char** error);
/* Ends a read begun elsewhere; no export begins one. asyncResult 0 fails with
 * "ArgumentNull_Generic Arg_ParamName_Name, asyncResult", any other object
 * with "Arg_WrongAsyncResult Arg_ParamName_Name, asyncResult". */
NELTO_API int32_t Stream_EndRead(NeltoHandle stream, NeltoHandle asyncResult, char** error);
/* The whole content as a new block in data[0] (always a block, also for an
 * empty stream), leaving the position at 0. */
NELTO_API IntPtrArray Stream_ToArray(NeltoHandle stream, char** error);
/* The next byte (0 to 255), or -1 at the end. */
NELTO_API int32_t Stream_ReadByte(NeltoHandle stream, char** error);
/* Writes value's low 8 bits at the position. */
NELTO_API void Stream_WriteByte(NeltoHandle stream, int32_t value, char** error);
/* True while the stream is open. */
NELTO_API NeltoBool Stream_get_CanRead(NeltoHandle stream, char** error);
NELTO_API NeltoBool Stream_get_CanSeek(NeltoHandle stream, char** error);
NELTO_API NeltoBool Stream_get_CanWrite(NeltoHandle stream, char** error);
/* The length in bytes. */
NELTO_API int64_t Stream_get_Length(NeltoHandle stream, char** error);
/* The position. */
NELTO_API int64_t Stream_get_Position(NeltoHandle stream, char** error);
/* Sets the position; beyond the end is allowed, negative fails with
 * "ArgumentOutOfRange_NeedNonNegNum". */
NELTO_API void Stream_set_Position(NeltoHandle stream, int64_t value, char** error);
/* Stream_CopyToAsync with the default buffer size (the bytes remaining, 1 to
 * 81920) and no cancellation. */
NELTO_API NeltoHandle Stream_CopyToAsyncD(NeltoHandle stream, NeltoHandle destination, char** error);
/* Stream_CopyToAsync with no cancellation. */
NELTO_API NeltoHandle Stream_CopyToAsyncDB(NeltoHandle stream, NeltoHandle destination, int32_t bufferSize,
                                           char** error);
/* Copies the rest of stream into destination at its position, before returning. */
NELTO_API void Stream_CopyTo(NeltoHandle stream, NeltoHandle destination, char** error);
NELTO_API void Stream_CopyToDB(NeltoHandle stream, NeltoHandle destination, int32_t bufferSize, char** error);
/* Writes a file stream's buffer to the file; nothing for the others. */
NELTO_API void Stream_Flush(NeltoHandle stream, char** error);
NELTO_API NeltoHandle Stream_FlushAsync(NeltoHandle stream, char** error);
NELTO_API NeltoHandle Stream_FlushAsyncC(NeltoHandle stream, NeltoHandle cancellationToken, char** error);
/* Moves to origin + offset (origin 0 begin, 1 current, 2 end) and answers the
 * new position. Fails with "Argument_InvalidSeekOrigin" or "IO_SeekBeforeBegin". */
NELTO_API int64_t Stream_Seek(NeltoHandle stream, int64_t offset, int32_t origin, char** error);
/* Sets the length: growing adds zero bytes, shrinking cuts and pulls a position
 * beyond the end back to it. */
NELTO_API void Stream_SetLength(NeltoHandle stream, int64_t value, char** error);
/* A new handle of the shared null stream. ignored may be 0 or a stream handle;
 * a handle of another type fails. */
NELTO_API NeltoHandle Stream_Null(NeltoHandle ignored, char** error);

/* @@GEOMETRY@@ */

#ifdef __cplusplus
}
#endif

#endif /* NELTO_NELTO_VALUES_H */
