/*
 * Nelto OCR — the types every part of the C interface shares: the export
 * marker, host text units, handles, the array record and the truth byte.
 * Included by nelto.h; see there for the conventions.
 */
#ifndef NELTO_NELTO_TYPES_H
#define NELTO_NELTO_TYPES_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#ifndef __cplusplus
#include <stdbool.h>
#endif

#if defined(_WIN32)
#define NELTO_API __declspec(dllimport)
typedef char NeltoChar; /* UTF-8 on Windows */
#else
#define NELTO_API __attribute__((visibility("default")))
typedef wchar_t NeltoChar; /* UTF-32 units on Linux and macOS */
#endif

/* An opaque handle of an object in the library's handle table; 0 is none. */
typedef intptr_t NeltoHandle;

/* The 88-byte array record: count at offset 0, ten 8-byte slots from offset 4. */
#pragma pack(push, 4)
typedef struct IntPtrArray {
  int32_t count;
  intptr_t data[10];
  int32_t reserved; /* always 0 */
} IntPtrArray;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(IntPtrArray) == 88, "IntPtrArray is 88 bytes");
static_assert(offsetof(IntPtrArray, count) == 0, "count at 0");
static_assert(offsetof(IntPtrArray, data) == 4, "data at 4");
static_assert(offsetof(IntPtrArray, reserved) == 84, "reserved at 84");
#else
_Static_assert(sizeof(IntPtrArray) == 88, "IntPtrArray is 88 bytes");
_Static_assert(offsetof(IntPtrArray, count) == 0, "count at 0");
_Static_assert(offsetof(IntPtrArray, data) == 4, "data at 4");
_Static_assert(offsetof(IntPtrArray, reserved) == 84, "reserved at 84");
#endif

/* A truth value as it crosses the interface: one byte, 0 false, else true. */
typedef uint8_t NeltoBool;

#endif /* NELTO_NELTO_TYPES_H */
