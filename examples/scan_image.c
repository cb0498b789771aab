/*
 * Scans an image file with the library's built-in models and prints the
 * recognised text, then one line per text block: its box, its confidence and
 * its text.
 *
 *   scan_image [--library PATH] IMAGE
 *
 * By default the library is loaded at run time, as a host program in any
 * language does; PATH defaults to NELTO_DEFAULT_LIBRARY (the Nelto.Ocr.Base.so
 * of the build, or of an installation: pkg-config --variable=libfile
 * nelto-ocr). Built with NELTO_LINKED defined, the program links the library
 * instead and takes no --library. Unless the models were prepared (a package
 * does that), the first scan of a machine extracts them under
 * /usr/share/Nelto.OCR, so it needs write access there once.
 */
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wchar.h>

#ifdef NELTO_LINKED
#include "nelto/nelto_values.h" /* declares the exports, Rectangle_* included */
#else
#include <dlfcn.h>

#include "nelto/nelto.h"

#ifndef NELTO_DEFAULT_LIBRARY
#define NELTO_DEFAULT_LIBRARY "Nelto.Ocr.Base.so"
#endif
#endif

/* The exports this program calls, looked up by name. */
static struct {
  NeltoHandle (*OcrScanner_Create)(char**);
  bool (*OcrScanner_ScanF)(NeltoHandle, const NeltoChar*, char**);
  NeltoHandle (*OcrScanner_get_Text)(NeltoHandle, char**);
  void (*OcrScanner_Dispose)(NeltoHandle, char**);
  char* (*IOCRText_ToString)(NeltoHandle, char**);
  IntPtrArray (*IOCRText_get_Blocks)(NeltoHandle, char**);
  NeltoHandle (*IOCRTextBlock_get_Box)(NeltoHandle, char**);
  char* (*IOCRTextBlock_get_Text)(NeltoHandle, char**);
  float (*IOCRTextBlock_get_Confidence)(NeltoHandle, char**);
  int32_t (*Rectangle_get_X)(NeltoHandle, char**);
  int32_t (*Rectangle_get_Y)(NeltoHandle, char**);
  int32_t (*Rectangle_get_Width)(NeltoHandle, char**);
  int32_t (*Rectangle_get_Height)(NeltoHandle, char**);
  void (*Nelto_FreeHandle)(NeltoHandle);
  void (*Nelto_FreeHGlobal)(void*);
} nl;

static int bind(void* library) {
#ifdef NELTO_LINKED
  (void)library;
#define NELTO_BIND(name) nl.name = name
#else
#define NELTO_BIND(name)                                             \
  do {                                                               \
    *(void**)&nl.name = dlsym(library, #name);                       \
    if (!nl.name) {                                                  \
      fprintf(stderr, "scan_image: the library has no %s\n", #name); \
      return 0;                                                      \
    }                                                                \
  } while (0)
#endif
  NELTO_BIND(OcrScanner_Create);
  NELTO_BIND(OcrScanner_ScanF);
  NELTO_BIND(OcrScanner_get_Text);
  NELTO_BIND(OcrScanner_Dispose);
  NELTO_BIND(IOCRText_ToString);
  NELTO_BIND(IOCRText_get_Blocks);
  NELTO_BIND(IOCRTextBlock_get_Box);
  NELTO_BIND(IOCRTextBlock_get_Text);
  NELTO_BIND(IOCRTextBlock_get_Confidence);
  NELTO_BIND(Rectangle_get_X);
  NELTO_BIND(Rectangle_get_Y);
  NELTO_BIND(Rectangle_get_Width);
  NELTO_BIND(Rectangle_get_Height);
  NELTO_BIND(Nelto_FreeHandle);
  NELTO_BIND(Nelto_FreeHGlobal);
#undef NELTO_BIND
  return 1;
}

/* A failure's text is "message:trace" (the message may hold colons itself);
 * the message is what a user reads. */
static int report(const char* what, char* error) {
  if (!error) return 0;
  const char* colon = strrchr(error, ':');
  fprintf(stderr, "scan_image: %s failed: %.*s\n", what, colon ? (int)(colon - error) : (int)strlen(error), error);
  nl.Nelto_FreeHGlobal(error);
  return 1;
}

/* Strings go in as UTF-32 (wchar_t on Linux); the file name's bytes are taken
 * as UTF-8. */
static wchar_t* widen(const char* text) {
  const size_t length = strlen(text);
  wchar_t* wide = calloc(length + 1, sizeof(wchar_t));
  if (!wide) return NULL;
  mbstate_t state;
  memset(&state, 0, sizeof state);
  const char* source = text;
  if (mbsrtowcs(wide, &source, length + 1, &state) == (size_t)-1) {
    for (size_t i = 0; i <= length; ++i) wide[i] = (unsigned char)text[i];
  }
  return wide;
}

int main(int argc, char** argv) {
  int i = 1;
#ifdef NELTO_LINKED
  void* library = NULL;
  if (argc - i != 1) {
    fprintf(stderr, "usage: %s IMAGE\n", argv[0]);
    return 2;
  }
#else
  const char* libraryPath = NELTO_DEFAULT_LIBRARY;
  if (argc > 2 && strcmp(argv[1], "--library") == 0) {
    libraryPath = argv[2];
    i = 3;
  }
  if (argc - i != 1) {
    fprintf(stderr, "usage: %s [--library PATH] IMAGE\n", argv[0]);
    return 2;
  }
  void* library = dlopen(libraryPath, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    fprintf(stderr, "scan_image: %s\n", dlerror());
    return 1;
  }
#endif
  setlocale(LC_CTYPE, ""); /* so that mbsrtowcs reads the file name as the user's locale writes it */
  if (!bind(library)) return 1;

  int status = 1;
  char* error = NULL;
  wchar_t* image = widen(argv[i]);
  const NeltoHandle scanner = nl.OcrScanner_Create(&error);
  if (report("creating the scanner", error)) return 1;

  error = NULL;
  if (!nl.OcrScanner_ScanF(scanner, image, &error)) {
    report("the scan", error);
  } else {
    error = NULL;
    const NeltoHandle text = nl.OcrScanner_get_Text(scanner, &error);
    if (!report("reading the result", error)) {
      char* joined = nl.IOCRText_ToString(text, &error);
      if (joined) {
        printf("%s\n", joined);
        nl.Nelto_FreeHGlobal(joined);
      }
      error = NULL;
      const IntPtrArray blocks = nl.IOCRText_get_Blocks(text, &error);
      if (!report("reading the blocks", error)) {
        /* Up to ten handles stand inline; more are in one block at data[0]. */
        const NeltoHandle* handles = blocks.count > 10 ? (const NeltoHandle*)blocks.data[0] : blocks.data;
        printf("\n%d block(s):\n", blocks.count);
        for (int32_t b = 0; b < blocks.count; ++b) {
          const NeltoHandle block = handles[b];
          error = NULL;
          const NeltoHandle box = nl.IOCRTextBlock_get_Box(block, &error);
          char* blockText = nl.IOCRTextBlock_get_Text(block, &error);
          const float confidence = nl.IOCRTextBlock_get_Confidence(block, &error);
          printf("  [%d] x=%d y=%d width=%d height=%d confidence=%.3f  %s\n", b,
                 nl.Rectangle_get_X(box, &error), nl.Rectangle_get_Y(box, &error),
                 nl.Rectangle_get_Width(box, &error), nl.Rectangle_get_Height(box, &error),
                 confidence, blockText ? blockText : "");
          if (blockText) nl.Nelto_FreeHGlobal(blockText);
          if (error) nl.Nelto_FreeHGlobal(error);
          nl.Nelto_FreeHandle(box);
          nl.Nelto_FreeHandle(block);
        }
        if (blocks.count > 10) nl.Nelto_FreeHGlobal((void*)blocks.data[0]);
        status = 0;
      }
      nl.Nelto_FreeHandle(text);
    }
  }
  error = NULL;
  nl.OcrScanner_Dispose(scanner, &error); /* removes the scan's temporary PNG */
  if (error) nl.Nelto_FreeHGlobal(error);
  nl.Nelto_FreeHandle(scanner);
  free(image);
  return status;
}
