# Every third-party library the library links, found once so that all targets
# share one set. scripts/setup installs the Debian packages behind them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(NELTO_PKGS REQUIRED IMPORTED_TARGET
  pugixml nlohmann_json libzip libtiff-4 libpng libjpeg libwebp
  cairo freetype2 fontconfig polyclipping nettle icu-uc icu-i18n libpcre2-16 zlib)
find_library(NELTO_GIF_LIBRARY gif REQUIRED)

add_library(nelto_dependencies INTERFACE)
target_link_libraries(nelto_dependencies INTERFACE
  PkgConfig::NELTO_PKGS ${NELTO_GIF_LIBRARY} Threads::Threads ${CMAKE_DL_LIBS})
