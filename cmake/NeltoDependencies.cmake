# Every third-party library the library links, found once, each as its own
# target so that only the module that uses a library links it (CMakeLists.txt
# states which). scripts/setup installs the Debian packages behind them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
# foundation: Unicode, regular expressions, digests.
pkg_check_modules(NELTO_ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)
pkg_check_modules(NELTO_PCRE2 REQUIRED IMPORTED_TARGET libpcre2-16)
# capi: the linear-time engine behind the non-backtracking option.
pkg_check_modules(NELTO_RE2 REQUIRED IMPORTED_TARGET re2)
pkg_check_modules(NELTO_NETTLE REQUIRED IMPORTED_TARGET nettle)
# gfx: the codecs, the drawing and font libraries, the polygon clipper.
pkg_check_modules(NELTO_CODECS REQUIRED IMPORTED_TARGET libtiff-4 libpng libjpeg libwebp)
find_library(NELTO_GIF_LIBRARY gif REQUIRED)
pkg_check_modules(NELTO_GRAPHICS REQUIRED IMPORTED_TARGET cairo freetype2 fontconfig polyclipping)
# ocr: configuration XML, recogniser answers, model archives and their checksums.
pkg_check_modules(NELTO_OCR_PKGS REQUIRED IMPORTED_TARGET pugixml nlohmann_json libzip zlib)
