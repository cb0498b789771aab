/*
 * Scans an image file and prints the recognised text, then one line per text
 * block: its box, its confidence and its text.
 *
 *   scan_image [--library PATH] [--models DIR [--language LANG]] IMAGE
 *   scan_image --help
 *
 * By default the library is loaded at run time, as a host program in any
 * language does; PATH defaults to NELTO_DEFAULT_LIBRARY (the Nelto.Ocr.Base.so
 * of the build, or of an installation: pkg-config --variable=libfile
 * nelto-ocr). Built with NELTO_LINKED defined, the program links the library
 * instead and takes no --library.
 *
 * Without --models the scan uses the built-in English models. Unless they were
 * prepared (nelto-prepare-models, or the Debian package), the first scan of a
 * machine extracts them under /usr/share/Nelto.OCR, so it needs write access
 * there once. --models names a model directory with an ocr.xml, which chooses
 * the engine (README.md gives a worked example); --language overrides its
 * language.
 *
 * Every scan writes its page as a PNG into the folder Temp under the current
 * directory (not under TMPDIR), so it needs a current directory it may write.
 */
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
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
  NeltoHandle (*ConfigureOptions_CreateML)(const NeltoChar*, const NeltoChar*, char**);
  void (*OcrScanner_ConfigureDependencies)(NeltoHandle, NeltoHandle, char**);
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
  NELTO_BIND(ConfigureOptions_CreateML);
  NELTO_BIND(OcrScanner_ConfigureDependencies);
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

/* The library's message stays short ("Error occurred during ocr."); the usual
 * causes a user can mend are told here. The message with a trailing blank is
 * the one of built-in models that could not be prepared. */
static void explain_scan_failure(const char* error) {
  const char* colon = strrchr(error, ':');
  const size_t length = colon ? (size_t)(colon - error) : strlen(error);
  struct stat temp;
  if (access(".", W_OK | X_OK) != 0 ||
      (stat("Temp", &temp) == 0 && (!S_ISDIR(temp.st_mode) || access("Temp", W_OK | X_OK) != 0))) {
    fprintf(stderr,
            "scan_image: a scan writes its page into Temp/ under the current directory, which this user\n"
            "  cannot write here (a Temp/ left by a scan as root?): scan from a folder you may write\n");
  }
  static const char kModelsFailed[] = "Error occurred during ocr. ";
  if (length == sizeof kModelsFailed - 1 && strncmp(error, kModelsFailed, length) == 0) {
    fprintf(stderr,
            "scan_image: the built-in models are missing and this user may not extract them: run\n"
            "  nelto-prepare-models once as root (README.md)\n");
  }
}

static void print_help(const char* program) {
  printf("usage: %s [--library PATH] [--models DIR [--language LANG]] IMAGE\n", program);
  printf("\n"
         "Scans IMAGE with Nelto.Ocr.Base.so and prints the recognised text, then one line\n"
         "per text block: its box, its confidence and its text.\n"
         "\n"
         "  IMAGE            a .tif/.tiff, .bmp, .png, .jpg/.jpeg or .gif file; a file the\n"
         "                   library cannot decode scans as a blank page (one empty block)\n");
#ifndef NELTO_LINKED
  printf("  --library PATH   the library to load (default %s)\n", NELTO_DEFAULT_LIBRARY);
#endif
  printf("  --models DIR     a model directory with an ocr.xml (default: the built-in\n"
         "                   English models)\n"
         "  --language LANG  the language of the model directory, e.g. english\n"
         "\n"
         "The scan writes its page into Temp/ under the current directory.\n"
         "Exit status: 0 scanned, 1 failed (the reason on standard error), 2 wrong arguments.\n");
}

static int usage(const char* program) {
#ifdef NELTO_LINKED
  fprintf(stderr, "usage: %s [--models DIR [--language LANG]] IMAGE\n", program);
#else
  fprintf(stderr, "usage: %s [--library PATH] [--models DIR [--language LANG]] IMAGE\n", program);
#endif
  fprintf(stderr, "Try '%s --help' for more.\n", program);
  return 2;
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
  const char* imagePath = NULL;
  const char* modelPath = NULL;
  const char* language = NULL;
#ifndef NELTO_LINKED
  const char* libraryPath = NELTO_DEFAULT_LIBRARY;
#endif
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (strcmp(arg, "--help") == 0 || strcmp(arg, "-h") == 0) {
      print_help(argv[0]);
      return 0;
    }
    const char** value = NULL;
#ifndef NELTO_LINKED
    if (strcmp(arg, "--library") == 0) value = &libraryPath;
#endif
    if (strcmp(arg, "--models") == 0) value = &modelPath;
    if (strcmp(arg, "--language") == 0) value = &language;
    if (value) {
      if (++i == argc) return usage(argv[0]);
      *value = argv[i];
    } else if (arg[0] == '-' && strcmp(arg, "-") != 0) {
      fprintf(stderr, "scan_image: unknown option %s\n", arg);
      return usage(argv[0]);
    } else if (imagePath) {
      return usage(argv[0]);
    } else {
      imagePath = arg;
    }
  }
  if (!imagePath || (language && !modelPath)) return usage(argv[0]);
#ifdef NELTO_LINKED
  void* library = NULL;
#else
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
  wchar_t* image = widen(imagePath);
  const NeltoHandle scanner = nl.OcrScanner_Create(&error);
  if (report("creating the scanner", error)) return 1;

  int configured = 1;
  if (modelPath) {
    /* The options name the model directory; its ocr.xml chooses the engine. */
    wchar_t* models = widen(modelPath);
    wchar_t* lang = widen(language ? language : "");
    error = NULL;
    const NeltoHandle options = nl.ConfigureOptions_CreateML(models, lang, &error);
    if (!report("making the options", error)) {
      nl.OcrScanner_ConfigureDependencies(scanner, options, &error);
      configured = !report("configuring the models", error);
    } else {
      configured = 0;
    }
    nl.Nelto_FreeHandle(options);
    free(models);
    free(lang);
  }

  error = NULL;
  if (!configured) {
    /* reported above */
  } else if (!nl.OcrScanner_ScanF(scanner, image, &error)) {
    if (error) explain_scan_failure(error);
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
        /* Up to ten handles stand inline; more are in one block at data[0].
           The record is packed (its slots start at offset 4), so the inline
           slots are read one by one as members, never through a pointer. */
        const NeltoHandle* spilled = blocks.count > 10 ? (const NeltoHandle*)blocks.data[0] : NULL;
        printf("\n%d block(s):\n", blocks.count);
        for (int32_t b = 0; b < blocks.count; ++b) {
          const NeltoHandle block = spilled ? spilled[b] : blocks.data[b];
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
