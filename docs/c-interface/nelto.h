/*
 * Nelto OCR — the C interface.
 *
 * A host loads Nelto.Ocr.Base.so, creates a scanner, may point it at a model
 * directory and a language, scans an image (a file or a stream of bytes) and
 * reads back the recognised text, as one string and as blocks, each with a box
 * and a confidence.
 *
 * Conventions shared by every export
 * ----------------------------------
 * Handles.  Objects cross the interface as opaque 64-bit handles (NeltoHandle).
 *   0 means "no object". Every call that returns an object registers it anew,
 *   so one object can have several handles; each is released on its own with
 *   Nelto_FreeHandle. Values (colours, rectangles, ...) are copies: the handle
 *   names a copy taken when the handle was made.
 *
 * Strings in.  A text argument is the address of a NUL-terminated string of
 *   4-byte units (UTF-32, little-endian) on Linux: an L"..." literal. A null
 *   address is the empty text. Units that are no Unicode scalar value become
 *   U+FFFD.
 *
 * Strings out.  A text result is the address of a NUL-terminated UTF-8 block
 *   owned by the library. Release it with Nelto_FreeHGlobal (never with free),
 *   or release everything at once with Nelto_FreeAllAllocated. An empty text is
 *   a one-byte block holding 0, never a null address.
 *
 * Arrays out.  Array results are an IntPtrArray returned by value (88 bytes):
 *   - objects: up to ten handles stand inline in data[0..count-1]; with more
 *     than ten, data[0] is the address of a block of count handles;
 *   - strings: data[0] is always the address of a block of count string
 *     addresses (even for count 0);
 *   - bytes and stream content: data[0] is the address of a copy of the bytes.
 *   Every handle and block in it is released separately. A null array or an
 *   empty stream gives the all-zero record.
 *
 * Errors.  Every export except the Nelto_ helpers takes as its last parameter
 *   the address of an 8-byte error slot (char **error). On failure the export
 *   stores into it the address of a UTF-8 text "message:trace" and returns its
 *   zero result (0, false, 0.0, the all-zero IntPtrArray). On success the slot
 *   is not written, so clear it before each call. Release the text with
 *   Nelto_FreeHGlobal. A null slot address is accepted: the failure then leaves
 *   no text.
 *
 * Threads.  The handle table and the list of handed-out blocks are process-wide.
 *   Scans run on the calling thread; one scanner must not be used by two threads
 *   at once, different scanners may scan at the same time.
 *
 * Files a scan writes.  Every scan writes its page as a PNG file into the
 *   folder Temp under the process's current directory (created when missing;
 *   TMPDIR is not consulted), and with logging on (ocrlog "1" in a model
 *   directory's ocr.xml) appends to nelto_ocr_log.txt there; the library never
 *   cleans either. A scan therefore needs a current directory that the calling
 *   user may write: a Temp left there by a scan as root makes every later scan
 *   by another user fail with "Error occurred during ocr.". With logging on,
 *   the log names the cause of such a failure.
 *
 * Built-in models.  Without a model directory a scan uses the built-in English
 *   models, extracted on first use into Nelto.OCR/OCRCommon under the
 *   machine-wide folder the library was built for (NELTO_COMMON_APPDATA,
 *   /usr/share by default). Until they are there, the first scan needs write
 *   access to that folder; nelto-prepare-models (or the Debian package)
 *   prepares them without a scan. When they can be neither found nor
 *   extracted, every built-in scan of the process fails with
 *   "Error occurred during ocr. " (with a trailing blank).
 *
 * Unreadable images.  A file or stream whose bytes do not decode (an empty
 *   file, text named .png, a truncated PNG) scans as a success with one empty
 *   block, box (0, 0, 200, 30), confidence 0: the same result as a blank page.
 *   The result cannot tell the two apart; a host that must know checks the
 *   file before the scan (that it decodes as the image format it claims).
 */
#ifndef NELTO_NELTO_H
#define NELTO_NELTO_H

#include "nelto/nelto_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ------------------------------------------------------------------------ */
/* Releasing, creating and the debug flag. None of these takes an error slot. */

/* Releases one handle. 0, a released handle or an unknown value is ignored.
 * The object lives on while other handles or library objects refer to it. */
NELTO_API void Nelto_FreeHandle(NeltoHandle handle);

/* Releases one block that the library handed out (a text, an error text, an
 * array block). Addresses the library did not hand out, or already released,
 * are ignored. */
NELTO_API void Nelto_FreeHGlobal(void* block);

/* Releases every handle and every block the library ever handed out. Afterwards
 * all of them are invalid. */
NELTO_API void Nelto_FreeAllAllocated(void);

/* Stores the low byte of flag as the debug flag. Nothing reads it. */
NELTO_API void Nelto_LogDebug(int32_t flag);

/* A colour value (no name, not a known colour) with ARGB = a<<24|r<<16|g<<8|b.
 * Returns 0 when a component lies outside 0..255. */
NELTO_API NeltoHandle Nelto_CreateColor(int32_t alpha, int32_t red, int32_t green, int32_t blue);

/* A readable, writable, seekable in-memory stream over a copy of length bytes
 * at data; it cannot grow. length 0 gives an empty stream without reading data.
 * Returns 0 for a negative length, or a null data with a positive length. */
NELTO_API NeltoHandle Nelto_CreateStream(const void* data, int32_t length);
/* ------------------------------------------------------------------------ */
/* Member access by name. No error slot; nothing fails outwards: a read that */
/* finds no qualifying member gives 0, false, 0.0, a null text, or (for      */
/* date-times) a new handle of the zero date-time; a write then does nothing. */
/*                                                                            */
/* name: a member's name ("Width", "get_Width"); a trailing "*" matches by    */
/*   prefix. Methods are tried first, then properties, then fields; the first */
/*   that qualifies is used.                                                  */
/* parameters: the arguments of a method, as text: "int : 5, string : abc";   */
/*   type words string, int, long, intptr, double, bool, datetime; an untyped */
/*   integer is an int. "${;:=}int=1;string=a" changes the separators. Null   */
/*   or empty: no arguments (reads) or the written value (writes).            */
/* Writes on a handle of a value (a rectangle, ...) change the copy behind    */
/* that handle only.                                                          */

/* Any member's value under a new handle; 0 when none qualifies. */
NELTO_API NeltoHandle Nelto_GetIntPtr(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters);
NELTO_API int32_t Nelto_GetIntValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters);
NELTO_API bool Nelto_GetBoolValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters);

/* Only double members qualify (a float member gives 0.0). */
NELTO_API double Nelto_GetDoubleValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters);

/* A new UTF-8 text (release with Nelto_FreeHGlobal), or null. */
NELTO_API char* Nelto_GetStringValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters);

/* A new date-time handle; the zero date-time when none qualifies. */
NELTO_API NeltoHandle Nelto_GetDateTimeValue(NeltoHandle handle, const NeltoChar* name,
                                             const NeltoChar* parameters);
NELTO_API void Nelto_SetIntValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                 int32_t value);
NELTO_API void Nelto_SetDoubleValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                    double value);

/* value: its low byte, non-zero meaning true. */
NELTO_API void Nelto_SetBoolValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                  int32_t value);
NELTO_API void Nelto_SetStringValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                    const NeltoChar* value);
NELTO_API void Nelto_SetDateTimeValue(NeltoHandle handle, const NeltoChar* name, const NeltoChar* parameters,
                                      NeltoHandle value);

/* Sets a member to the object behind value. */
NELTO_API void Nelto_SetIntPtr(NeltoHandle handle, const NeltoChar* name, NeltoHandle value);
/* ------------------------------------------------------------------------ */
/* ConfigureOptions: a model directory and a language for a scanner.          */

/* New options with an empty model path and an empty language. */
NELTO_API NeltoHandle ConfigureOptions_Create(char** error);

/* New options with the given model path and language (null is the empty text). */
NELTO_API NeltoHandle ConfigureOptions_CreateML(const NeltoChar* modelPath, const NeltoChar* language,
                                                char** error);

/* Sets the model path. Fails when options is not an options handle. */
NELTO_API void ConfigureOptions_set_ModelPath(NeltoHandle options, const NeltoChar* value, char** error);

/* The model path as a new UTF-8 text (release with Nelto_FreeHGlobal); 0 on failure. */
NELTO_API char* ConfigureOptions_get_ModelPath(NeltoHandle options, char** error);

/* Sets the recognition language (for example L"english"). */
NELTO_API void ConfigureOptions_set_Language(NeltoHandle options, const NeltoChar* value, char** error);

/* The language as a new UTF-8 text; 0 on failure. */
NELTO_API char* ConfigureOptions_get_Language(NeltoHandle options, char** error);
/* ------------------------------------------------------------------------ */
/* IOCRText: the result of a scan.                                            */

/* The blocks' texts in order, a line feed before each later block whose text is
 * not empty, as a new UTF-8 text; 0 on failure. */
NELTO_API char* IOCRText_ToString(NeltoHandle text, char** error);

/* The blocks, one new handle each (see IntPtrArray); all zero on failure. */
NELTO_API IntPtrArray IOCRText_get_Blocks(NeltoHandle text, char** error);
/* ------------------------------------------------------------------------ */
/* IOCRTextBlock: one recognised line.                                        */

/* The block's box as a new Rectangle handle (X, Y, Width, Height); 0 on failure. */
NELTO_API NeltoHandle IOCRTextBlock_get_Box(NeltoHandle block, char** error);

/* The block's text as a new UTF-8 text; 0 on failure. */
NELTO_API char* IOCRTextBlock_get_Text(NeltoHandle block, char** error);

/* The confidence in [0, 1]; 0.0 on failure. */
NELTO_API float IOCRTextBlock_get_Confidence(NeltoHandle block, char** error);

/* The child blocks: always none, so the all-zero record. */
NELTO_API IntPtrArray IOCRTextBlock_get_TextBlock(NeltoHandle block, char** error);

/* The block's level: always 0. */
NELTO_API int32_t IOCRTextBlock_get_Level(NeltoHandle block, char** error);

/* Whether the block is truncated: always false. */
NELTO_API bool IOCRTextBlock_get_IsTruncated(NeltoHandle block, char** error);
/* ------------------------------------------------------------------------ */
/* OcrScanner                                                                 */

/* A new scanner with no engine, no image and no result. */
NELTO_API NeltoHandle OcrScanner_Create(char** error);

/* The result of the last successful scan, under a new handle. Fails with
 * "Run Process first." before the first successful scan. */
NELTO_API NeltoHandle OcrScanner_get_Text(NeltoHandle scanner, char** error);

/* Scans an image file; its extension gives the format (.tif/.tiff, .bmp, .png,
 * .jpg/.jpeg, .gif; any other extension, .webp and .ico included, is refused
 * with "File format should be supported (...)": scan such bytes through
 * OcrScanner_ScanSI). Returns true when the scan produced a result; on failure
 * false, with the text in the error slot, and the previous result is kept.
 * Bytes that do not decode give a result with one empty block (see
 * "Unreadable images" above). */
NELTO_API bool OcrScanner_ScanF(NeltoHandle scanner, const NeltoChar* fileName, char** error);

/* Scans the whole content of a readable stream. formatCode: 0 TIFF, 1 BMP,
 * 2 PNG, 3 JPEG, 4 GIF (0 is decoded as TIFF, every other code by content, so
 * WebP and ICO bytes scan under any code but 0). */
NELTO_API bool OcrScanner_ScanSI(NeltoHandle scanner, NeltoHandle stream, int32_t formatCode, char** error);

/* Chooses the scanner's engine from the options' model directory (its ocr.xml)
 * and language. The model path must name an existing directory. On failure the
 * scanner keeps its previous engine. */
NELTO_API void OcrScanner_ConfigureDependencies(NeltoHandle scanner, NeltoHandle options, char** error);

/* Disposes the scanner's current image input (its temporary file is deleted
 * unless logging is on). The scanner stays usable. */
NELTO_API void OcrScanner_Dispose(NeltoHandle scanner, char** error);

#ifdef __cplusplus
}
#endif

#endif /* NELTO_NELTO_H */
