/*
 * Nelto OCR — the value bindings.
 *
 * Exports through which a host makes and reads the values that the OCR calls
 * take and return, and general utility values: primitive numbers, truth values
 * and texts, byte streams, integer and floating rectangles, points and sizes,
 * colours, dates and time spans. The conventions of nelto.h hold for every export here; in short:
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
 *   SizeF, Color, DateTime, TimeSpan) names a copy that never changes. Handle 0, or a handle not in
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
 *   separator, "NaN", "Infinity" and "-Infinity". Date texts and the general
 *   time-span forms follow the calling thread's current culture.
 */
#ifndef NELTO_NELTO_VALUES_H
#define NELTO_NELTO_VALUES_H

#include "nelto/nelto.h"

#ifdef __cplusplus
extern "C" {
#endif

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
/* Char: one UTF-16 unit. Handle 0 reads as U+0000. Classification follows
 * Unicode 14.0; the SI exports look at the code point that starts at index i
 * of s (a pair is never looked for backwards). */
NELTO_API NeltoHandle Char_Create(char** error);

/* The unit given by value's low 16 bits. */
NELTO_API NeltoHandle Char_CreateV(int32_t value, char** error);
NELTO_API NeltoHandle Char_MinValue(char** error);
NELTO_API NeltoHandle Char_MaxValue(char** error);
NELTO_API uint16_t Char_Value(NeltoHandle c, char** error);

/* c | (c << 16). */
NELTO_API int32_t Char_GetHashCode(NeltoHandle c, char** error);
NELTO_API int32_t Char_GetTypeCode(NeltoHandle c, char** error);

/* True only when obj is a Char with the same unit. */
NELTO_API NeltoBool Char_Equals(NeltoHandle a, NeltoHandle obj, char** error);
NELTO_API NeltoBool Char_EqualsO(NeltoHandle a, NeltoHandle b, char** error);

/* 1 when obj is no object, else this minus the other unit; fails with
 * "Arg_MustBeChar" when obj is not a Char. */
NELTO_API int32_t Char_CompareTo(NeltoHandle a, NeltoHandle obj, char** error);
NELTO_API int32_t Char_CompareToV(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API char* Char_ToString(NeltoHandle c, char** error);
NELTO_API char* Char_ToStringC(NeltoHandle c, char** error);
NELTO_API char* Char_ToStringP(NeltoHandle c, NeltoHandle provider, char** error);

/* The only unit of s; anything else fails with "Format_NeedSingleChar". */
NELTO_API NeltoHandle Char_Parse(const NeltoChar* s, char** error);
NELTO_API NeltoBool Char_IsControl(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsDigit(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsLetter(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsLetterOrDigit(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsLower(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsUpper(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsNumber(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsPunctuation(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsSeparator(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsSymbol(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsWhiteSpace(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsSurrogate(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsHighSurrogate(NeltoHandle c, char** error);
NELTO_API NeltoBool Char_IsLowSurrogate(NeltoHandle c, char** error);
NELTO_API int32_t Char_GetUnicodeCategory(NeltoHandle c, char** error);

/* The Numeric_Value, -1.0 when there is none (CJK ideographs included). */
NELTO_API double Char_GetNumericValue(NeltoHandle c, char** error);

/* The SI exports: the leading handle is resolved and not used; an index
 * outside s fails with "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, index". */
NELTO_API NeltoBool Char_IsControlSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsDigitSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsLetterSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsLetterOrDigitSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsLowerSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsUpperSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsNumberSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsPunctuationSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsSeparatorSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsSymbolSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsWhiteSpaceSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsSurrogateSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsHighSurrogateSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsLowSurrogateSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API int32_t Char_GetUnicodeCategorySI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API double Char_GetNumericValueSI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);

/* False at the last index; else a high surrogate followed by a low one. */
NELTO_API NeltoBool Char_IsSurrogatePair(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);
NELTO_API NeltoBool Char_IsSurrogatePairHL(NeltoHandle leading, NeltoHandle high, NeltoHandle low,
                                           char** error);

/* The text of a code point (a pair above U+FFFF); an invalid code point fails
 * with "ArgumentOutOfRange_InvalidUTF32 Arg_ParamName_Name, utf32". */
NELTO_API char* Char_ConvertFromUtf32(NeltoHandle leading, int32_t utf32, char** error);
NELTO_API int32_t Char_ConvertToUtf32(NeltoHandle leading, NeltoHandle high, NeltoHandle low, char** error);

/* The code point that starts at i. Fails with
 * "ArgumentOutOfRange_IndexMustBeLess", or "Argument_InvalidLowSurrogate, i" /
 * "Argument_InvalidHighSurrogate, i" naming s. */
NELTO_API int32_t Char_ConvertToUtf32SI(NeltoHandle leading, const NeltoChar* s, int32_t i, char** error);

/* Simple one-unit case mappings under a culture (null fails with
 * "ArgumentNull_Generic Arg_ParamName_Name, culture"), the current culture (C)
 * or the invariant one. */
NELTO_API NeltoHandle Char_ToUpper(NeltoHandle c, NeltoHandle culture, char** error);
NELTO_API NeltoHandle Char_ToUpperC(NeltoHandle c, char** error);
NELTO_API NeltoHandle Char_ToUpperInvariant(NeltoHandle c, char** error);
NELTO_API NeltoHandle Char_ToLower(NeltoHandle c, NeltoHandle culture, char** error);
NELTO_API NeltoHandle Char_ToLowerC(NeltoHandle c, char** error);
NELTO_API NeltoHandle Char_ToLowerInvariant(NeltoHandle c, char** error);
/* ======================================================================== */
/* Double keeps the value bit for bit (NaN payloads and -0 included). Texts
 * use the calling thread's current culture unless a provider is given. */
NELTO_API NeltoHandle Double_Create(char** error);
NELTO_API NeltoHandle Double_CreateV(double value, char** error);
NELTO_API double Double_Value(NeltoHandle d, char** error);
NELTO_API double Double_MinValue(char** error);
NELTO_API double Double_MaxValue(char** error);
NELTO_API double Double_Epsilon(char** error);
NELTO_API double Double_NegativeInfinity(char** error);
NELTO_API double Double_PositiveInfinity(char** error);

/* The NaN with the bits 0xFFF8000000000000. */
NELTO_API double Double_NaN(char** error);
NELTO_API NeltoBool Double_IsNaN(double d, char** error);
NELTO_API NeltoBool Double_IsInfinity(double d, char** error);
NELTO_API NeltoBool Double_IsPositiveInfinity(double d, char** error);
NELTO_API NeltoBool Double_IsNegativeInfinity(double d, char** error);

/* IEEE comparisons: false with a NaN (true for op_Inequality); +0 equals -0. */
NELTO_API NeltoBool Double_op_Equality(double a, double b, char** error);
NELTO_API NeltoBool Double_op_Inequality(double a, double b, char** error);
NELTO_API NeltoBool Double_op_LessThan(double a, double b, char** error);
NELTO_API NeltoBool Double_op_GreaterThan(double a, double b, char** error);
NELTO_API NeltoBool Double_op_LessThanOrEqual(double a, double b, char** error);
NELTO_API NeltoBool Double_op_GreaterThanOrEqual(double a, double b, char** error);

/* -1, 0 or 1; NaN sorts below every number and equals every NaN. 1 when obj is
 * no object; fails with "Arg_MustBeDouble" when obj is not a Double. */
NELTO_API int32_t Double_CompareTo(NeltoHandle d, NeltoHandle obj, char** error);
NELTO_API int32_t Double_CompareToV(NeltoHandle d, double value, char** error);

/* Equal under IEEE comparison, or both NaN. False when obj is not a Double. */
NELTO_API NeltoBool Double_Equals(NeltoHandle d, NeltoHandle obj, char** error);
NELTO_API NeltoBool Double_EqualsO(NeltoHandle d, double obj, char** error);

/* Upper XOR lower 32 bits; both zeros hash to 0 and every NaN to 0x7FF00000. */
NELTO_API int32_t Double_GetHashCode(NeltoHandle d, char** error);
NELTO_API int32_t Double_GetTypeCode(NeltoHandle d, char** error);

/* The shortest text that reads back as the same value. */
NELTO_API char* Double_ToString(NeltoHandle d, char** error);

/* Standard formats C, E, F, G, N, P, R (precision up to 999,999,999; D and X
 * fail with "Argument_BadFormatSpecifier") or a custom format; ties round away
 * from zero on the exact value. NaN and the infinities give their symbols. */
NELTO_API char* Double_ToStringF(NeltoHandle d, const NeltoChar* format, char** error);

/* A provider of 0 is the current culture; a culture gives its number format. */
NELTO_API char* Double_ToStringP(NeltoHandle d, NeltoHandle provider, char** error);
NELTO_API char* Double_ToStringFP(NeltoHandle d, const NeltoChar* format, NeltoHandle provider, char** error);

/* White space, a sign, digits with group separators, a point and an exponent,
 * in the current culture; or its infinity and NaN symbols. Fails with
 * "Format_InvalidStringWithValue, <text>". */
NELTO_API double Double_Parse(const NeltoChar* s, char** error);
/* ======================================================================== */
/* CultureInfo: cultures are shared objects. Lookups by name and identifier
 * give cached read-only cultures; an unknown culture fails with
 * "Argument_CultureNotSupported Arg_ParamName_Name, name\n
 * Argument_CultureInvalidIdentifier, <name>". */
NELTO_API NeltoHandle CultureInfo_GetCultureInfoN(const NeltoChar* name, char** error);
NELTO_API NeltoHandle CultureInfo_GetCultureInfoNA(const NeltoChar* name, const NeltoChar* altName,
                                                   char** error);

/* 0 or less fails with "ArgumentOutOfRange_NeedPosNum"; 1024, 2048, 3072 and
 * 4096 never make a culture, nor an identifier that is no culture's own. */
NELTO_API NeltoHandle CultureInfo_GetCultureInfo(int32_t culture, char** error);
NELTO_API NeltoHandle CultureInfo_GetCultureInfoByIetfLanguageTag(const NeltoChar* name, char** error);

/* A new writable specific culture ("en" gives the specific English one). */
NELTO_API NeltoHandle CultureInfo_CreateSpecificCulture(const NeltoChar* name, char** error);
NELTO_API NeltoHandle CultureInfo_get_InvariantCulture(char** error);

/* The calling thread's cultures: its own, else the process default, else
 * the user default. Setting one affects the calling thread only. */
NELTO_API NeltoHandle CultureInfo_get_CurrentCulture(char** error);
NELTO_API void CultureInfo_set_CurrentCulture(NeltoHandle value, char** error);
NELTO_API NeltoHandle CultureInfo_get_CurrentUICulture(char** error);
NELTO_API void CultureInfo_set_CurrentUICulture(NeltoHandle value, char** error);
NELTO_API NeltoHandle CultureInfo_get_InstalledUICulture(char** error);

/* The process-wide defaults for threads: 0 while none is set; handle 0 clears. */
NELTO_API NeltoHandle CultureInfo_get_DefaultThreadCurrentCulture(char** error);
NELTO_API void CultureInfo_set_DefaultThreadCurrentCulture(NeltoHandle value, char** error);
NELTO_API NeltoHandle CultureInfo_get_DefaultThreadCurrentUICulture(char** error);
NELTO_API void CultureInfo_set_DefaultThreadCurrentUICulture(NeltoHandle value, char** error);

/* types: 1 neutral, 2 specific (others select nothing); above 0 and within
 * 127, else "ArgumentOutOfRange_Range". */
NELTO_API IntPtrArray CultureInfo_GetCultures(int32_t types, char** error);
NELTO_API char* CultureInfo_get_Name(NeltoHandle ci, char** error);
NELTO_API char* CultureInfo_ToString(NeltoHandle ci, char** error);
NELTO_API char* CultureInfo_get_IetfLanguageTag(NeltoHandle ci, char** error);
NELTO_API char* CultureInfo_get_DisplayName(NeltoHandle ci, char** error);
NELTO_API char* CultureInfo_get_NativeName(NeltoHandle ci, char** error);
NELTO_API char* CultureInfo_get_EnglishName(NeltoHandle ci, char** error);
NELTO_API char* CultureInfo_get_TwoLetterISOLanguageName(NeltoHandle ci, char** error);
NELTO_API char* CultureInfo_get_ThreeLetterISOLanguageName(NeltoHandle ci, char** error);

/* "ZZZ" when the table of Windows names has none. */
NELTO_API char* CultureInfo_get_ThreeLetterWindowsLanguageName(NeltoHandle ci, char** error);

/* 127 for the invariant culture, 4096 for a name without an identifier of its
 * own (en-150, whose language's identifier makes another culture). */
NELTO_API int32_t CultureInfo_get_LCID(NeltoHandle ci, char** error);
NELTO_API int32_t CultureInfo_get_KeyboardLayoutId(NeltoHandle ci, char** error);
NELTO_API NeltoBool CultureInfo_get_IsNeutralCulture(NeltoHandle ci, char** error);
NELTO_API int32_t CultureInfo_get_CultureTypes(NeltoHandle ci, char** error);
NELTO_API NeltoBool CultureInfo_get_UseUserOverride(NeltoHandle ci, char** error);
NELTO_API NeltoBool CultureInfo_get_IsReadOnly(NeltoHandle ci, char** error);

/* Parents end at the invariant culture, whose parent is itself. */
NELTO_API NeltoHandle CultureInfo_get_Parent(NeltoHandle ci, char** error);
NELTO_API NeltoHandle CultureInfo_GetConsoleFallbackUICulture(NeltoHandle ci, char** error);
NELTO_API NeltoHandle CultureInfo_get_CompareInfo(NeltoHandle ci, char** error);
NELTO_API NeltoHandle CultureInfo_get_TextInfo(NeltoHandle ci, char** error);
NELTO_API NeltoHandle CultureInfo_get_NumberFormat(NeltoHandle ci, char** error);

/* Fails with "ArgumentNull_Generic" for no object and
 * "InvalidOperation_ReadOnly" on a read-only culture. */
NELTO_API void CultureInfo_set_NumberFormat(NeltoHandle ci, NeltoHandle value, char** error);
NELTO_API NeltoHandle CultureInfo_get_DateTimeFormat(NeltoHandle ci, char** error);

/* Fails with "ArgumentNull_Generic" for no date-time format object and
 * "InvalidOperation_ReadOnly" on a read-only culture. */
NELTO_API void CultureInfo_set_DateTimeFormat(NeltoHandle ci, NeltoHandle value, char** error);

/* The number format for the type "NumberFormatInfo", the date-time format for
 * "DateTimeFormatInfo" (types are named by String handles), else 0. */
NELTO_API NeltoHandle CultureInfo_GetFormat(NeltoHandle ci, NeltoHandle formatType, char** error);

/* Same object, or equal names and comparison names; false for no culture. */
NELTO_API NeltoBool CultureInfo_Equals(NeltoHandle ci, NeltoHandle value, char** error);
NELTO_API int32_t CultureInfo_GetHashCode(NeltoHandle ci, char** error);
NELTO_API NeltoHandle CultureInfo_Clone(NeltoHandle ci, char** error);
NELTO_API NeltoHandle CultureInfo_ReadOnly(NeltoHandle ci, char** error);

/* Drops the process-wide cached culture data (the culture must be given). */
NELTO_API void CultureInfo_ClearCachedData(NeltoHandle ci, char** error);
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
NELTO_API NeltoHandle Color_get_LightGray(char** error);
NELTO_API NeltoHandle Color_get_LightGreen(char** error);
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
NELTO_API void Stream_SaveToFile(NeltoHandle s, const NeltoChar* path, char** error);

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
NELTO_API IntPtrArray Stream_ToArray(NeltoHandle s, char** error);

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
NELTO_API NeltoHandle Stream_FlushAsync(NeltoHandle s, char** error);
NELTO_API NeltoHandle Stream_FlushAsyncC(NeltoHandle s, NeltoHandle cancellationToken, char** error);

/* Moves to origin + offset (origin 0 begin, 1 current, 2 end) and answers the
 * new position. Fails with "Argument_InvalidSeekOrigin" or "IO_SeekBeforeBegin". */
NELTO_API int64_t Stream_Seek(NeltoHandle stream, int64_t offset, int32_t origin, char** error);

/* Sets the length: growing adds zero bytes, shrinking cuts and pulls a position
 * beyond the end back to it. */
NELTO_API void Stream_SetLength(NeltoHandle stream, int64_t value, char** error);

/* A new handle of the shared null stream. ignored may be 0 or a stream handle;
 * a handle of another type fails. */
NELTO_API NeltoHandle Stream_Null(NeltoHandle ignored, char** error);
/* ======================================================================== */
/* TimeSpan: 100-nanosecond ticks, any 64-bit count.                          */

/* The sum of days, hours, minutes, seconds and milliseconds, each of any sign
 * and size; beyond the range fails with "Overflow_TimeSpanTooLong". */
NELTO_API NeltoHandle TimeSpan_CreateTimeSpan(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                                              int32_t milliseconds, char** error);
NELTO_API NeltoHandle TimeSpan_CreateTimeSpanT(int64_t ticks, char** error);
NELTO_API NeltoHandle TimeSpan_FromTicks(int64_t value, char** error);

/* value units, truncated to a tick: NaN fails with "Arg_CannotBeNaN", beyond
 * the range with "Overflow_TimeSpanTooLong". */
NELTO_API NeltoHandle TimeSpan_FromDays(double value, char** error);
NELTO_API NeltoHandle TimeSpan_FromHours(double value, char** error);
NELTO_API NeltoHandle TimeSpan_FromMinutes(double value, char** error);
NELTO_API NeltoHandle TimeSpan_FromSeconds(double value, char** error);
NELTO_API NeltoHandle TimeSpan_FromMilliseconds(double value, char** error);

/* Components of a negative interval are zero or negative. */
NELTO_API int64_t TimeSpan_get_Ticks(NeltoHandle ts, char** error);
NELTO_API int32_t TimeSpan_get_Days(NeltoHandle ts, char** error);
NELTO_API int32_t TimeSpan_get_Hours(NeltoHandle ts, char** error);
NELTO_API int32_t TimeSpan_get_Minutes(NeltoHandle ts, char** error);
NELTO_API int32_t TimeSpan_get_Seconds(NeltoHandle ts, char** error);
NELTO_API int32_t TimeSpan_get_Milliseconds(NeltoHandle ts, char** error);

/* Totals; milliseconds clamped to +-922337203685477.0. */
NELTO_API double TimeSpan_get_TotalDays(NeltoHandle ts, char** error);
NELTO_API double TimeSpan_get_TotalHours(NeltoHandle ts, char** error);
NELTO_API double TimeSpan_get_TotalMinutes(NeltoHandle ts, char** error);
NELTO_API double TimeSpan_get_TotalSeconds(NeltoHandle ts, char** error);
NELTO_API double TimeSpan_get_TotalMilliseconds(NeltoHandle ts, char** error);

/* Overflow fails with "Overflow_TimeSpanTooLong". */
NELTO_API NeltoHandle TimeSpan_Add(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle TimeSpan_op_Addition(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle TimeSpan_Subtract(NeltoHandle a, NeltoHandle b, char** error);
NELTO_API NeltoHandle TimeSpan_op_Subtraction(NeltoHandle a, NeltoHandle b, char** error);

/* The minimum fails: "Overflow_NegateTwosCompNum", "Overflow_Duration". */
NELTO_API NeltoHandle TimeSpan_Negate(NeltoHandle ts, char** error);
NELTO_API NeltoHandle TimeSpan_op_UnaryNegation(NeltoHandle ts, char** error);
NELTO_API NeltoHandle TimeSpan_Duration(NeltoHandle ts, char** error);

/* 1, 0 or -1. CompareTo: 1 when obj is no object, "Arg_MustBeTimeSpan" when it
 * is not a TimeSpan. */
NELTO_API int32_t TimeSpan_Compare(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API int32_t TimeSpan_CompareToV(NeltoHandle ts, NeltoHandle value, char** error);
NELTO_API int32_t TimeSpan_CompareTo(NeltoHandle ts, NeltoHandle obj, char** error);

/* Equals: false, without failing, for no object or another type. */
NELTO_API NeltoBool TimeSpan_Equals(NeltoHandle ts, NeltoHandle obj, char** error);
NELTO_API NeltoBool TimeSpan_EqualsO(NeltoHandle ts, NeltoHandle obj, char** error);
NELTO_API NeltoBool TimeSpan_EqualsTT(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool TimeSpan_op_Equality(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool TimeSpan_op_Inequality(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool TimeSpan_op_LessThan(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool TimeSpan_op_LessThanOrEqual(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool TimeSpan_op_GreaterThan(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool TimeSpan_op_GreaterThanOrEqual(NeltoHandle t1, NeltoHandle t2, char** error);

/* Low 32 bits of the ticks XOR the high 32 bits. */
NELTO_API int32_t TimeSpan_GetHashCode(NeltoHandle ts, char** error);

/* "[-][d.]h:mm:ss[.fffffff]" and the current culture's general forms; fails
 * with "Format_BadTimeSpan, <text>" or "Overflow_TimeSpanElementTooLarge, <text>". */
NELTO_API NeltoHandle TimeSpan_Parse(const NeltoChar* s, char** error);

/* "c" (also "", "t", "T"): [-][d.]hh:mm:ss[.fffffff]; "g": [-][d:]h:mm:ss[,F..];
 * "G": [-]d:hh:mm:ss,fffffff; longer strings are custom patterns (d..dddddddd,
 * h, hh, m, mm, s, ss, f.., F.., quotes, \, %). Fails with "Format_InvalidString"
 * or "Format_BadQuote, <quote>". */
NELTO_API char* TimeSpan_ToString(NeltoHandle ts, char** error);
NELTO_API char* TimeSpan_ToStringF(NeltoHandle ts, const NeltoChar* format, char** error);

/* Constants. */
NELTO_API NeltoHandle TimeSpan_Zero(char** error);
NELTO_API NeltoHandle TimeSpan_MaxValue(char** error);
NELTO_API NeltoHandle TimeSpan_MinValue(char** error);
NELTO_API int64_t TimeSpan_TicksPerMillisecond(char** error);
NELTO_API int64_t TimeSpan_TicksPerSecond(char** error);
NELTO_API int64_t TimeSpan_TicksPerMinute(char** error);
NELTO_API int64_t TimeSpan_TicksPerHour(char** error);
NELTO_API int64_t TimeSpan_TicksPerDay(char** error);
/* ======================================================================== */
/* DateTime: ticks since 0001-01-01 00:00 (Gregorian) and a kind (0
 * unspecified, 1 UTC, 2 local).                                             */

/* Fails with "ArgumentOutOfRange_Range, 0, 999" (millisecond, checked first),
 * "ArgumentOutOfRange_BadYearMonthDay", "ArgumentOutOfRange_BadHourMinuteSecond". */
NELTO_API NeltoHandle DateTime_CreateDateTime(int32_t year, int32_t month, int32_t day, int32_t hour,
                                              int32_t minute, int32_t second, int32_t millisecond,
                                              char** error);
NELTO_API NeltoHandle DateTime_MinValue(char** error);
NELTO_API NeltoHandle DateTime_MaxValue(char** error);

/* The clock: local time, UTC, the local date at midnight. */
NELTO_API NeltoHandle DateTime_get_Now(char** error);
NELTO_API NeltoHandle DateTime_get_UtcNow(char** error);
NELTO_API NeltoHandle DateTime_get_Today(char** error);

/* The 64-bit binary form (local values carry their UTC instant). The leading
 * handle of FromBinary is never read. */
NELTO_API NeltoHandle DateTime_FromBinary(NeltoHandle unused, int64_t dateData, char** error);
NELTO_API int64_t DateTime_ToBinary(NeltoHandle d, char** error);

/* File times: 100 ns since 1601-01-01 UTC. */
NELTO_API NeltoHandle DateTime_FromFileTime(int64_t fileTime, char** error);
NELTO_API NeltoHandle DateTime_FromFileTimeUtc(int64_t fileTime, char** error);
NELTO_API int64_t DateTime_ToFileTime(NeltoHandle d, char** error);
NELTO_API int64_t DateTime_ToFileTimeUtc(NeltoHandle d, char** error);

/* OLE Automation dates: days since 1899-12-30, the fraction the time of day. */
NELTO_API NeltoHandle DateTime_FromOADate(double d, char** error);
NELTO_API double DateTime_ToOADate(NeltoHandle d, char** error);

/* Components. */
NELTO_API int64_t DateTime_get_Ticks(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_Kind(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_Year(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_Month(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_Day(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_DayOfWeek(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_DayOfYear(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_Hour(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_Minute(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_Second(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_get_Millisecond(NeltoHandle d, char** error);
NELTO_API NeltoHandle DateTime_get_Date(NeltoHandle d, char** error);
NELTO_API NeltoHandle DateTime_get_TimeOfDay(NeltoHandle d, char** error);

/* Fail with "ArgumentOutOfRange_Month" (checked first) and "ArgumentOutOfRange_Year". */
NELTO_API int32_t DateTime_DaysInMonth(int32_t year, int32_t month, char** error);
NELTO_API NeltoBool DateTime_IsLeapYear(int32_t year, char** error);
NELTO_API NeltoBool DateTime_IsDaylightSavingTime(NeltoHandle d, char** error);

/* Arithmetic; a result outside the range fails with
 * "ArgumentOutOfRange_DateArithmetic". The unit additions refuse amounts
 * beyond the range with "ArgumentOutOfRange_AddValue". */
NELTO_API NeltoHandle DateTime_Add(NeltoHandle d, NeltoHandle value, char** error);
NELTO_API NeltoHandle DateTime_op_Addition(NeltoHandle d, NeltoHandle t, char** error);
NELTO_API NeltoHandle DateTime_SubtractV(NeltoHandle d, NeltoHandle value, char** error);
NELTO_API NeltoHandle DateTime_op_Subtraction(NeltoHandle d, NeltoHandle t, char** error);
NELTO_API NeltoHandle DateTime_Subtract(NeltoHandle d1, NeltoHandle d2, char** error);
NELTO_API NeltoHandle DateTime_op_SubtractionDD(NeltoHandle d1, NeltoHandle d2, char** error);
NELTO_API NeltoHandle DateTime_AddTicks(NeltoHandle d, int64_t value, char** error);
NELTO_API NeltoHandle DateTime_AddMilliseconds(NeltoHandle d, double value, char** error);
NELTO_API NeltoHandle DateTime_AddSeconds(NeltoHandle d, double value, char** error);
NELTO_API NeltoHandle DateTime_AddMinutes(NeltoHandle d, double value, char** error);
NELTO_API NeltoHandle DateTime_AddHours(NeltoHandle d, double value, char** error);
NELTO_API NeltoHandle DateTime_AddDays(NeltoHandle d, double value, char** error);
NELTO_API NeltoHandle DateTime_AddMonths(NeltoHandle d, int32_t months, char** error);
NELTO_API NeltoHandle DateTime_AddYears(NeltoHandle d, int32_t value, char** error);

/* Local time and UTC through the system's local zone; results clamp to the range. */
NELTO_API NeltoHandle DateTime_ToLocalTime(NeltoHandle d, char** error);
NELTO_API NeltoHandle DateTime_ToUniversalTime(NeltoHandle d, char** error);

/* Comparisons of the ticks. CompareTo: 1 for no object, "Arg_MustBeDateTime"
 * for another type; Equals: false for either. */
NELTO_API int32_t DateTime_Compare(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API int32_t DateTime_CompareToV(NeltoHandle d, NeltoHandle value, char** error);
NELTO_API int32_t DateTime_CompareTo(NeltoHandle d, NeltoHandle obj, char** error);
NELTO_API NeltoBool DateTime_Equals(NeltoHandle d, NeltoHandle obj, char** error);
NELTO_API NeltoBool DateTime_EqualsV(NeltoHandle d, NeltoHandle value, char** error);
NELTO_API NeltoBool DateTime_EqualsTT(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool DateTime_op_Equality(NeltoHandle d1, NeltoHandle d2, char** error);
NELTO_API NeltoBool DateTime_op_Inequality(NeltoHandle d1, NeltoHandle d2, char** error);
NELTO_API NeltoBool DateTime_op_LessThan(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool DateTime_op_LessThanOrEqual(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool DateTime_op_GreaterThan(NeltoHandle t1, NeltoHandle t2, char** error);
NELTO_API NeltoBool DateTime_op_GreaterThanOrEqual(NeltoHandle t1, NeltoHandle t2, char** error);

/* Low 32 bits of the ticks XOR the high 32 bits; the type code is 16. */
NELTO_API int32_t DateTime_GetHashCode(NeltoHandle d, char** error);
NELTO_API int32_t DateTime_GetTypeCode(NeltoHandle d, char** error);

/* Texts in the current culture: "G", a standard letter or a custom pattern;
 * "d", "D", "t", "T"; every standard form at once (UTF-8 strings). */
NELTO_API char* DateTime_ToString(NeltoHandle d, char** error);
NELTO_API char* DateTime_ToStringF(NeltoHandle d, const NeltoChar* format, char** error);
NELTO_API char* DateTime_ToShortDateString(NeltoHandle d, char** error);
NELTO_API char* DateTime_ToLongDateString(NeltoHandle d, char** error);
NELTO_API char* DateTime_ToShortTimeString(NeltoHandle d, char** error);
NELTO_API char* DateTime_ToLongTimeString(NeltoHandle d, char** error);
NELTO_API IntPtrArray DateTime_GetDateTimeFormats(NeltoHandle d, char** error);

/* Text to date in the current culture, by its own patterns first; fails with
 * "Format_BadDateTime, <text>" (also for a sign no culture form uses, or a
 * text without a number or month name) or "Format_UnknownDateTimeWord, <text>,
 * <position>". */
NELTO_API NeltoHandle DateTime_Parse(const NeltoChar* s, char** error);
/* Encodings are shared objects; every one handed out is read-only except a
 * clone. EN 0 fails with "Arg_NullReferenceException". Byte buffers are a
 * pointer and an int32 length; a null pointer fails with
 * "ArgumentNull_Generic Arg_ParamName_Name, source" even for length 0.
 *
 * By code page: 0 is Encoding_get_Default; 1200, 1201, 12000, 12001, 20127,
 * 28591 and 65001 the base set; 65000 fails with "Encoding_UTF7_Disabled";
 * 1, 2, 3 and 42 with "Argument_CodepageNotSupported"; outside 0 to 65535 with
 * "ArgumentOutOfRange_Range"; any other with "NotSupported_NoCodepageData, <cp>"
 * until the extra code pages are registered (the first built-in engine). */
NELTO_API NeltoHandle Encoding_GetEncoding(int32_t codepage, char** error);

/* By name, without regard to case; an unknown or empty name fails with
 * "Argument_EncodingNotSupported Arg_ParamName_Name, name". */
NELTO_API NeltoHandle Encoding_GetEncodingN(const NeltoChar* name, char** error);

/* The base set: each call a new handle of the same process-wide object.
 * Default is UTF-8 without preamble, UTF8 the one with EF BB BF; UTF7 is the
 * only way to obtain UTF-7. */
NELTO_API NeltoHandle Encoding_get_ASCII(char** error);
NELTO_API NeltoHandle Encoding_get_Default(char** error);
NELTO_API NeltoHandle Encoding_get_UTF8(char** error);
NELTO_API NeltoHandle Encoding_get_Unicode(char** error);
NELTO_API NeltoHandle Encoding_get_BigEndianUnicode(char** error);
NELTO_API NeltoHandle Encoding_get_UTF32(char** error);
NELTO_API NeltoHandle Encoding_get_UTF7(char** error);

/* Names and properties. WindowsCodePage and the four browser and mail flags
 * fail with "NotSupported_NoCodepageData" for the extra code pages. */
NELTO_API int32_t Encoding_get_CodePage(NeltoHandle encoding, char** error);
NELTO_API char* Encoding_get_WebName(NeltoHandle encoding, char** error);
NELTO_API char* Encoding_get_BodyName(NeltoHandle encoding, char** error);
NELTO_API char* Encoding_get_HeaderName(NeltoHandle encoding, char** error);
NELTO_API char* Encoding_get_EncodingName(NeltoHandle encoding, char** error);
NELTO_API int32_t Encoding_get_WindowsCodePage(NeltoHandle encoding, char** error);
NELTO_API NeltoBool Encoding_get_IsBrowserDisplay(NeltoHandle encoding, char** error);
NELTO_API NeltoBool Encoding_get_IsBrowserSave(NeltoHandle encoding, char** error);
NELTO_API NeltoBool Encoding_get_IsMailNewsDisplay(NeltoHandle encoding, char** error);
NELTO_API NeltoBool Encoding_get_IsMailNewsSave(NeltoHandle encoding, char** error);
NELTO_API NeltoBool Encoding_get_IsSingleByte(NeltoHandle encoding, char** error);

/* False only for a clone. */
NELTO_API NeltoBool Encoding_get_IsReadOnly(NeltoHandle encoding, char** error);

/* True only for ISO-8859-1 (28591) with form 1 (composed form C); the form is
 * not checked. Encoding_IsAlwaysNormalized asks for form 1. */
NELTO_API NeltoBool Encoding_IsAlwaysNormalized(NeltoHandle encoding, char** error);
NELTO_API NeltoBool Encoding_IsAlwaysNormalizedF(NeltoHandle encoding, int32_t form, char** error);

/* The count and the bytes of s encoded (no preamble), unrepresentable
 * characters replaced by the encoder fallback. GetBytesS answers a block of
 * count bytes in data[0]. */
NELTO_API int32_t Encoding_GetByteCountS(NeltoHandle encoding, const NeltoChar* s, char** error);
NELTO_API IntPtrArray Encoding_GetBytesS(NeltoHandle encoding, const NeltoChar* s, char** error);

/* The bytes decoded as UTF-8 text; a leading byte-order mark stays as U+FEFF. */
NELTO_API char* Encoding_GetString(NeltoHandle encoding, const void* bytes, int32_t length, char** error);

/* Largest counts: a negative count fails with
 * "ArgumentOutOfRange_NeedNonNegNum", a result past 2147483647 with
 * "ArgumentOutOfRange_GetByteCountOverflow" or
 * "ArgumentOutOfRange_GetCharCountOverflow". */
NELTO_API int32_t Encoding_GetMaxByteCount(NeltoHandle encoding, int32_t charCount, char** error);
NELTO_API int32_t Encoding_GetMaxCharCount(NeltoHandle encoding, int32_t byteCount, char** error);

/* The bytes decoded with srcEncoding and encoded with dstEncoding, as a bare
 * block without its length; no bytes give 0. A missing encoding fails with
 * "ArgumentNull_Generic Arg_ParamName_Name, srcEncoding" or "... dstEncoding";
 * in ConvertSDBIC an index and count outside the buffer fail with an
 * "ArgumentOutOfRange_..." error. */
NELTO_API void* Encoding_Convert(NeltoHandle srcEncoding, NeltoHandle dstEncoding, const void* bytes,
                                 int32_t length, char** error);
NELTO_API void* Encoding_ConvertSDBIC(NeltoHandle srcEncoding, NeltoHandle dstEncoding, const void* bytes,
                                      int32_t length, int32_t index, int32_t count, char** error);

/* The fallbacks: what the encoding emits for a character it cannot represent
 * and what it yields for bytes that do not decode. The setters resolve the
 * fallback first; a read-only encoding (every one but a clone) fails with
 * "InvalidOperation_ReadOnly", then a fallback of 0 with
 * "ArgumentNull_Generic Arg_ParamName_Name, value". */
NELTO_API NeltoHandle Encoding_get_EncoderFallback(NeltoHandle encoding, char** error);
NELTO_API void Encoding_set_EncoderFallback(NeltoHandle encoding, NeltoHandle value, char** error);
NELTO_API NeltoHandle Encoding_get_DecoderFallback(NeltoHandle encoding, char** error);
NELTO_API void Encoding_set_DecoderFallback(NeltoHandle encoding, NeltoHandle value, char** error);

/* A new writable copy with the same code page, settings and fallback objects. */
NELTO_API NeltoHandle Encoding_Clone(NeltoHandle encoding, char** error);

/* A new stateful decoder; no export uses it, it can only be released. */
NELTO_API NeltoHandle Encoding_GetDecoder(NeltoHandle encoding, char** error);

/* Same kind, same settings (for UTF-8 the preamble choice) and equal
 * fallbacks; another object or 0 gives false. */
NELTO_API NeltoBool Encoding_Equals(NeltoHandle encoding, NeltoHandle value, char** error);
NELTO_API int32_t Encoding_GetHashCode(NeltoHandle encoding, char** error);
/* Entries are values: handle 0 (or one not in the table) is the entry whose
 * key and value are both missing (handle 0). A handle of another type fails
 * with "Arg_InvalidCastException". The setters change the export's own copy
 * only: the entry behind the handle reads as it was made. */
NELTO_API NeltoHandle DictionaryEntry_get_Key(NeltoHandle entry, char** error);
NELTO_API NeltoHandle DictionaryEntry_get_Value(NeltoHandle entry, char** error);
NELTO_API void DictionaryEntry_set_Key(NeltoHandle entry, NeltoHandle key, char** error);
NELTO_API void DictionaryEntry_set_Value(NeltoHandle entry, NeltoHandle value, char** error);
/* Collections: the match collections, the arrays member access hands out, a
 * dictionary's keys and values, dictionaries. A handle of 0 fails with
 * "Arg_NullReferenceException", an object that is no collection with
 * "Arg_InvalidCastException". */
NELTO_API int32_t ICollection_get_Count(NeltoHandle collection, char** error);

/* The public property "IsSynchronized" of any object, looked up by name:
 * none fails with "Arg_NullReferenceException", several members of that name
 * with "Arg_AmbiguousMatchException", a failure inside it with
 * "Arg_TargetInvocationException", a result that is no bool with
 * "Arg_InvalidCastException". */
NELTO_API NeltoBool ICollection_get_IsSynchronized(NeltoHandle collection, char** error);
/* No object implements the generic collection interface: these three fail on
 * every call, with "Arg_NullReferenceException" for handle 0 and
 * "Arg_InvalidCastException" for any object. */
NELTO_API int32_t ICollectionT_get_Count(NeltoHandle collection, char** error);
NELTO_API NeltoBool ICollectionT_get_IsReadOnly(NeltoHandle collection, char** error);
NELTO_API void ICollectionT_Clear(NeltoHandle collection, char** error);

/* The public method of that name on the collection's own type, with the item
 * (0 passes a missing item). Handle 0 of the collection fails with
 * "Arg_NullReferenceException", as does a type without such a method; several
 * methods of the name fail with "Arg_AmbiguousMatchException", arguments it
 * cannot take with "Arg_ParmCnt" or "Arg_ObjObjEx", a failure inside it with
 * "Arg_TargetInvocationException". */
NELTO_API void ICollectionT_Add(NeltoHandle collection, NeltoHandle item, char** error);
NELTO_API NeltoBool ICollectionT_Contains(NeltoHandle collection, NeltoHandle item, char** error);
NELTO_API NeltoBool ICollectionT_Remove(NeltoHandle collection, NeltoHandle item, char** error);

/* "CopyTo" with a new array of the count objects the handles name and the
 * index. The array is not returned: the host sees only the member's failures.
 * A negative count fails with an overflow error, a null array with a count
 * above 0 with "ArgumentNull_Generic Arg_ParamName_Name, array". */
NELTO_API void ICollectionT_CopyTo(NeltoHandle collection, const NeltoHandle* array, int32_t count,
                                   int32_t arrayIndex, char** error);
/* A handle of 0 fails with "Arg_NullReferenceException", an object that is
 * no dictionary with "Arg_InvalidCastException". Keys and values are resolved
 * before the dictionary; a missing key (0) fails with
 * "ArgumentNull_Generic Arg_ParamName_Name, key". Get_Item of a key not
 * present gives 0 without failing; Add of a key present fails with
 * "Argument_AddingDuplicate"; Remove of a key not present does nothing. */
NELTO_API NeltoHandle IDictionary_get_Item(NeltoHandle dictionary, NeltoHandle key, char** error);
NELTO_API void IDictionary_set_Item(NeltoHandle dictionary, NeltoHandle key, NeltoHandle value, char** error);
NELTO_API void IDictionary_Add(NeltoHandle dictionary, NeltoHandle key, NeltoHandle value, char** error);
NELTO_API NeltoBool IDictionary_Contains(NeltoHandle dictionary, NeltoHandle key, char** error);
NELTO_API void IDictionary_Remove(NeltoHandle dictionary, NeltoHandle key, char** error);
NELTO_API void IDictionary_Clear(NeltoHandle dictionary, char** error);

/* The keys and the values as collections, as they are at the call. */
NELTO_API NeltoHandle IDictionary_get_Keys(NeltoHandle dictionary, char** error);
NELTO_API NeltoHandle IDictionary_get_Values(NeltoHandle dictionary, char** error);
NELTO_API NeltoBool IDictionary_get_IsReadOnly(NeltoHandle dictionary, char** error);
NELTO_API NeltoBool IDictionary_get_IsFixedSize(NeltoHandle dictionary, char** error);

/* A new enumerator of the entries: IEnumerator_get_Current gives a
 * DictionaryEntry, IDictionaryEnumerator_get_Key and _get_Value its parts. A
 * change of the dictionary makes its enumerators fail with
 * "InvalidOperation_EnumFailedVersion". */
NELTO_API NeltoHandle IDictionary_GetEnumerator(NeltoHandle dictionary, char** error);
/* Before the first entry: "InvalidOperation_EnumNotStarted"; after the last:
 * "InvalidOperation_EnumEnded". */
NELTO_API NeltoHandle IDictionaryEnumerator_get_Key(NeltoHandle enumerator, char** error);
NELTO_API NeltoHandle IDictionaryEnumerator_get_Value(NeltoHandle enumerator, char** error);
/* A new enumerator, before the first element. Handle 0 fails with
 * "Arg_NullReferenceException", an object that is not enumerable with
 * "Arg_InvalidCastException". */
NELTO_API NeltoHandle IEnumerable_GetEnumerator(NeltoHandle enumerable, char** error);
/* MoveNext advances and answers whether there is an element; Current is a new
 * handle of it each time (before the first element
 * "InvalidOperation_EnumNotStarted", after the last
 * "InvalidOperation_EnumEnded"); Reset goes back before the first. */
NELTO_API NeltoBool IEnumerator_MoveNext(NeltoHandle enumerator, char** error);
NELTO_API NeltoHandle IEnumerator_get_Current(NeltoHandle enumerator, char** error);
NELTO_API void IEnumerator_Reset(NeltoHandle enumerator, char** error);
/* Fails on every call: "Arg_NullReferenceException" for handle 0,
 * "Arg_InvalidCastException" for any object. */
NELTO_API NeltoHandle IListT_get_Item(NeltoHandle list, int32_t index, char** error);

/* The public method of that name on the list's own type ("set_Item" with the
 * index and the item, "IndexOf" with the item, "Insert" with the index and
 * the item, "RemoveAt" with the index), with the failures of
 * ICollectionT_Add. */
NELTO_API void IListT_set_Item(NeltoHandle list, int32_t index, NeltoHandle item, char** error);
NELTO_API int32_t IListT_IndexOf(NeltoHandle list, NeltoHandle item, char** error);
NELTO_API void IListT_Insert(NeltoHandle list, int32_t index, NeltoHandle item, char** error);
NELTO_API void IListT_RemoveAt(NeltoHandle list, int32_t index, char** error);
/* Expressions. Options are the bits 1 case-insensitive, 2 multi-line, 4
 * explicit capture, 8 compiled (kept, no effect), 16 single-line, 32 pattern
 * white space ignored, 64 right to left, 128 (kept), 256 ECMAScript, 512
 * culture-invariant, 1024 non-backtracking. Bits 11 and up, ECMAScript with
 * any bit outside 0x30B, and non-backtracking with 64 or 256 fail with
 * "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, options". A syntax
 * error fails with "MakeException, <pattern>, <offset>, <kind>"; with bit
 * 1024, a back-reference, look-around, atomic group, condition or \G fails
 * with "NotSupported_NonBacktrackingConflictingExpression" and a pattern too
 * large with "NotSupported_NonBacktrackingUnsafeSize". The time-out of a
 * constructed expression is infinite. */
NELTO_API NeltoHandle Regex_CreateRegexP(const NeltoChar* pattern, char** error);
NELTO_API NeltoHandle Regex_CreateRegexPO(const NeltoChar* pattern, int32_t options, char** error);
NELTO_API int32_t Regex_get_Options(NeltoHandle regex, char** error);
NELTO_API NeltoBool Regex_get_RightToLeft(NeltoHandle regex, char** error);
NELTO_API char* Regex_ToString(NeltoHandle regex, char** error);

/* -10,000 ticks (infinite) for every constructed expression. */
NELTO_API NeltoHandle Regex_get_MatchTimeout(NeltoHandle regex, char** error);

/* Groups are numbered unnamed first, left to right, then named in order of
 * first appearance; a name of digits is that number. Names are given in
 * number order, an unnamed group as its number ("0" first). An unknown
 * number gives the empty text, an unknown name -1. */
NELTO_API IntPtrArray Regex_GetGroupNames(NeltoHandle regex, char** error);
NELTO_API char* Regex_GroupNameFromNumber(NeltoHandle regex, int32_t i, char** error);
NELTO_API int32_t Regex_GroupNumberFromName(NeltoHandle regex, const NeltoChar* name, char** error);

/* Escape puts a backslash before \ * + ? | { [ ( ) ^ $ . # and writes white
 * space as \  \t \n \r \f; Unescape reads the escapes back (an unknown letter
 * escape fails with "MakeException, <text>, <offset>, UnrecognizedEscape"). */
NELTO_API char* Regex_Escape(const NeltoChar* str, char** error);
NELTO_API char* Regex_Unescape(const NeltoChar* str, char** error);

/* The capacity of the cache of the static forms (15 at first); 0 empties it
 * and caches nothing after. A negative value fails with
 * "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, value". */
NELTO_API int32_t Regex_get_CacheSize(char** error);
NELTO_API void Regex_set_CacheSize(int32_t value, char** error);

/* Searches. The default start is 0, or the input's length from right to
 * left. startat outside the input fails with "BeginIndexNotNegative
 * Arg_ParamName_Name, startat". A Match handle is made also when nothing is
 * found (the unsuccessful match); member access reads Success, Index, Length,
 * Value, Groups and NextMatch. A MatchCollection searches when counted or
 * walked (ICollection_get_Count, IEnumerable_GetEnumerator). The static forms
 * with a leading Regex handle resolve it (another kind of handle fails) and
 * ignore it. */
NELTO_API NeltoBool Regex_IsMatchIP(const NeltoChar* input, const NeltoChar* pattern, char** error);
NELTO_API NeltoBool Regex_IsMatchIPO(const NeltoChar* input, const NeltoChar* pattern, int32_t options,
                                     char** error);

/* The forms with a time-out TimeSpan accept -10,000 ticks (infinite) and 1 to
 * 21,474,836,460,000 ticks; anything else, a handle of 0 included, fails with
 * "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, matchTimeout". A
 * search that runs longer fails with "RegexMatchTimeoutException_Occurred";
 * for a MatchCollection that happens while it is counted or walked. */
NELTO_API NeltoBool Regex_IsMatch(const NeltoChar* input, const NeltoChar* pattern, int32_t options,
                                  NeltoHandle matchTimeout, char** error);
NELTO_API NeltoBool Regex_IsMatchI(NeltoHandle regex, const NeltoChar* input, char** error);
NELTO_API NeltoBool Regex_IsMatchIS(NeltoHandle regex, const NeltoChar* input, int32_t startat, char** error);
NELTO_API NeltoHandle Regex_Match(const NeltoChar* input, const NeltoChar* pattern, int32_t options,
                                  char** error);
NELTO_API NeltoHandle Regex_MatchIP(NeltoHandle regex, const NeltoChar* input, const NeltoChar* pattern,
                                    char** error);
NELTO_API NeltoHandle Regex_MatchIPOM(NeltoHandle regex, const NeltoChar* input, const NeltoChar* pattern,
                                      int32_t options, NeltoHandle matchTimeout, char** error);
NELTO_API NeltoHandle Regex_MatchI(NeltoHandle regex, const NeltoChar* input, char** error);
NELTO_API NeltoHandle Regex_MatchIS(NeltoHandle regex, const NeltoChar* input, int32_t startat, char** error);

/* The first match inside the slice of length units at beginning, which the
 * search sees as the whole input. */
NELTO_API NeltoHandle Regex_MatchIBL(NeltoHandle regex, const NeltoChar* input, int32_t beginning,
                                     int32_t length, char** error);
NELTO_API NeltoHandle Regex_Matches(NeltoHandle regex, const NeltoChar* input, const NeltoChar* pattern,
                                    int32_t options, char** error);
NELTO_API NeltoHandle Regex_MatchesIP(NeltoHandle regex, const NeltoChar* input, const NeltoChar* pattern,
                                      char** error);
NELTO_API NeltoHandle Regex_MatchesIPOM(NeltoHandle regex, const NeltoChar* input, const NeltoChar* pattern,
                                        int32_t options, NeltoHandle matchTimeout, char** error);
NELTO_API NeltoHandle Regex_MatchesI(NeltoHandle regex, const NeltoChar* input, char** error);
NELTO_API NeltoHandle Regex_MatchesIS(NeltoHandle regex, const NeltoChar* input, int32_t startat,
                                      char** error);

/* Replacement patterns: $1 or ${name} a group's text, $$ a dollar, $& the
 * match, $` the text before it, $' the text after it, $+ the last group, $_
 * the whole input; anything else is literal. count -1 replaces every match, 0
 * none; below -1 fails with "CountTooSmall Arg_ParamName_Name, count". */
NELTO_API char* Regex_Replace(const NeltoChar* input, const NeltoChar* pattern, const NeltoChar* replacement,
                              char** error);
NELTO_API char* Regex_ReplaceIPRO(const NeltoChar* input, const NeltoChar* pattern,
                                  const NeltoChar* replacement, int32_t options, char** error);
NELTO_API char* Regex_ReplaceIPROM(const NeltoChar* input, const NeltoChar* pattern,
                                   const NeltoChar* replacement, int32_t options, NeltoHandle matchTimeout,
                                   char** error);
NELTO_API char* Regex_ReplaceIR(NeltoHandle regex, const NeltoChar* input, const NeltoChar* replacement,
                                char** error);
NELTO_API char* Regex_ReplaceIRC(NeltoHandle regex, const NeltoChar* input, const NeltoChar* replacement,
                                 int32_t count, char** error);
NELTO_API char* Regex_ReplaceIRCS(NeltoHandle regex, const NeltoChar* input, const NeltoChar* replacement,
                                  int32_t count, int32_t startat, char** error);

/* The evaluator forms. No export makes a MatchEvaluator, so these fail for
 * every argument: an evaluator of 0 with "ArgumentNull_Generic
 * Arg_ParamName_Name, evaluator" (after the pattern has been parsed and
 * cached), any other handle with "Arg_InvalidCastException". */
NELTO_API char* Regex_ReplaceIPE(NeltoHandle regex, const NeltoChar* input, const NeltoChar* pattern,
                                 NeltoHandle evaluator, char** error);
NELTO_API char* Regex_ReplaceIPEO(NeltoHandle regex, const NeltoChar* input, const NeltoChar* pattern,
                                  NeltoHandle evaluator, int32_t options, char** error);
NELTO_API char* Regex_ReplaceIPEOM(NeltoHandle regex, const NeltoChar* input, const NeltoChar* pattern,
                                   NeltoHandle evaluator, int32_t options, NeltoHandle matchTimeout,
                                   char** error);
NELTO_API char* Regex_ReplaceIE(NeltoHandle regex, const NeltoChar* input, NeltoHandle evaluator,
                                char** error);
NELTO_API char* Regex_ReplaceIEC(NeltoHandle regex, const NeltoChar* input, NeltoHandle evaluator,
                                 int32_t count, char** error);
NELTO_API char* Regex_ReplaceIECS(NeltoHandle regex, const NeltoChar* input, NeltoHandle evaluator,
                                  int32_t count, int32_t startat, char** error);

/* The pieces between matches, each followed by the texts the separating
 * match captured in groups 1 and up; count 1 gives the whole input, 0 no
 * limit, below 0 fails with "CountTooSmall Arg_ParamName_Name, count". */
NELTO_API IntPtrArray Regex_Split(const NeltoChar* input, const NeltoChar* pattern, char** error);
NELTO_API IntPtrArray Regex_SplitIPO(const NeltoChar* input, const NeltoChar* pattern, int32_t options,
                                     char** error);
NELTO_API IntPtrArray Regex_SplitIPOM(const NeltoChar* input, const NeltoChar* pattern, int32_t options,
                                      NeltoHandle matchTimeout, char** error);
NELTO_API IntPtrArray Regex_SplitI(NeltoHandle regex, const NeltoChar* input, char** error);
NELTO_API IntPtrArray Regex_SplitIC(NeltoHandle regex, const NeltoChar* input, int32_t count, char** error);
NELTO_API IntPtrArray Regex_SplitICS(NeltoHandle regex, const NeltoChar* input, int32_t count,
                                     int32_t startat, char** error);

#include "nelto/nelto_geometry.h"

#ifdef __cplusplus
}
#endif

#endif /* NELTO_NELTO_VALUES_H */
