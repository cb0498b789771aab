# Installing the library as a user would: `cmake --install build --prefix DIR
# --strip` puts the public headers, the library with the stand-in recogniser
# beside it, a pkg-config file, a CMake package, the model-preparation helper
# and the licences (share/doc/nelto-ocr/copyright) under DIR; `cpack` (in the build folder) makes a Debian package of the same files
# plus the prepared models.
#
# The library file keeps its name and has no soname, which Debian's conventions
# do not allow in the public library folder, so both libraries live in a private
# folder ${libdir}/nelto: the library finds the recogniser beside itself through
# its run path $ORIGIN. The models stay where the library was built to look
# (NELTO_COMMON_APPDATA) whatever the prefix: only the package and the helper
# ever write there.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(NELTO_INSTALL_LIBDIR "${CMAKE_INSTALL_LIBDIR}/nelto")
set(NELTO_INSTALL_LIBEXECDIR "${CMAKE_INSTALL_LIBEXECDIR}/nelto")
set(NELTO_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/NeltoOcr")
set(NELTO_LIBRARY_FILE_NAME "Nelto.Ocr.Base.so")

# --- the model-preparation helper ---------------------------------------------
# Linked with the library's objects statically: it needs the store's internal
# creation, which the shared library does not export.
add_executable(nelto_prepare_models ${CMAKE_SOURCE_DIR}/tools/nelto_prepare_models.cpp)
target_link_libraries(nelto_prepare_models PRIVATE nelto_static)
target_include_directories(nelto_prepare_models PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(nelto_prepare_models PRIVATE NELTO_PREPARE_DEFAULT_APPDATA="${NELTO_COMMON_APPDATA}")
nelto_strict_warnings(nelto_prepare_models)
set_target_properties(nelto_prepare_models PROPERTIES OUTPUT_NAME nelto-prepare-models)

# --- files ----------------------------------------------------------------------
# The public headers are generated from the type descriptions into the build
# tree; only the types header is written by hand.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/include/nelto ${NELTO_EXPORTS_DIR}/nelto
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h")
install(TARGETS nelto_ocr_base LIBRARY DESTINATION ${NELTO_INSTALL_LIBDIR})
if(TARGET nelto_ocrsystem)
  install(TARGETS nelto_ocrsystem LIBRARY DESTINATION ${NELTO_INSTALL_LIBDIR})
endif()
install(TARGETS nelto_prepare_models RUNTIME DESTINATION ${NELTO_INSTALL_LIBEXECDIR})
# CMake links an imported library without soname as -l<name minus "lib" and
# ".so">, here -lNelto.Ocr.Base, so that the host records the bare name rather
# than the path. The linker looks for libNelto.Ocr.Base.so: this linker script
# of that name hands it the real file by name. The loader never sees it.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/install/libNelto.Ocr.Base.so
  CONTENT "/* Linker script: -lNelto.Ocr.Base links @NELTO_LIBRARY_FILE_NAME@, recorded by that name. */\nINPUT(-l:@NELTO_LIBRARY_FILE_NAME@)\n" @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/install/libNelto.Ocr.Base.so DESTINATION ${NELTO_INSTALL_LIBDIR})
# The licences of what the library bundles (the models, the JSON parser, the
# Unicode data) and links, where Debian packages keep theirs.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/nelto-ocr.copyright
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/nelto-ocr RENAME copyright)

# --- pkg-config -------------------------------------------------------------------
# Written at install time, so that the prefix is the one `cmake --install
# --prefix` (or the package) installs to rather than the one configured.
install(CODE "set(NELTO_PC_TEMPLATE \"${CMAKE_CURRENT_LIST_DIR}/nelto-ocr.pc.in\")
set(NELTO_PC_OUTPUT \"${CMAKE_BINARY_DIR}/install/nelto-ocr.pc\")
set(NELTO_PC_LIBDIR \"${CMAKE_INSTALL_LIBDIR}\")
set(NELTO_PC_INCLUDEDIR \"${CMAKE_INSTALL_INCLUDEDIR}\")
set(NELTO_PC_LIBRARY_FILE_NAME \"${NELTO_LIBRARY_FILE_NAME}\")
set(PROJECT_VERSION \"${PROJECT_VERSION}\")")
install(CODE [[
set(NELTO_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
foreach(dir NELTO_PC_LIBDIR NELTO_PC_INCLUDEDIR)
  if(NOT IS_ABSOLUTE "${${dir}}")
    set(${dir} "\${prefix}/${${dir}}")
  endif()
endforeach()
configure_file("${NELTO_PC_TEMPLATE}" "${NELTO_PC_OUTPUT}" @ONLY)
if(IS_ABSOLUTE "${NELTO_PC_LIBDIR}")
  set(nelto_pc_destination "${NELTO_PC_LIBDIR}/pkgconfig")
else()
  string(REPLACE "\${prefix}" "${CMAKE_INSTALL_PREFIX}" nelto_pc_destination "${NELTO_PC_LIBDIR}/pkgconfig")
endif()
file(INSTALL DESTINATION "${nelto_pc_destination}" TYPE FILE FILES "${NELTO_PC_OUTPUT}")
]])

# --- the CMake package --------------------------------------------------------------
# Relocatable: the config file finds the prefix from its own place.
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/NeltoOcrConfig.cmake.in
  ${CMAKE_BINARY_DIR}/install/NeltoOcrConfig.cmake
  INSTALL_DESTINATION ${NELTO_INSTALL_CMAKEDIR}
  PATH_VARS CMAKE_INSTALL_INCLUDEDIR NELTO_INSTALL_LIBDIR)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/install/NeltoOcrConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/install/NeltoOcrConfig.cmake ${CMAKE_BINARY_DIR}/install/NeltoOcrConfigVersion.cmake
  DESTINATION ${NELTO_INSTALL_CMAKEDIR})

# --- the Debian package -----------------------------------------------------------
# `cpack -G DEB` in the build folder. Configure that build with
# -DCMAKE_INSTALL_PREFIX=/usr so that the library folder is Debian's multiarch
# one (GNUInstallDirs decides it from the configured prefix).
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "nelto-ocr")
set(CPACK_PACKAGE_VENDOR "Nelto")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Text recognition library with a flat C interface")
set(CPACK_PACKAGE_DESCRIPTION "Nelto.Ocr.Base.so recognises text in images for host programs in any
language through a flat C interface, with built-in English models, which
this package prepares under ${NELTO_COMMON_APPDATA}/Nelto.OCR. It holds the C headers,
a pkg-config file (nelto-ocr) and a CMake package (NeltoOcr).")
# The install steps run with DESTDIR pointing at the staging tree and the
# package's own prefix as CMAKE_INSTALL_PREFIX, so the pkg-config file written
# at install time names /usr, not the staging tree.
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_INSTALL_PREFIX "${CPACK_PACKAGING_INSTALL_PREFIX}")
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "libs")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(NELTO_PACKAGE_MAINTAINER "Nelto OCR developers <nelto-ocr@localhost>" CACHE STRING "Maintainer named in the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NELTO_PACKAGE_MAINTAINER}")
# The models are prepared into the staging tree before it is packed, so that
# dpkg owns them: an upgrade replaces them, removal deletes them, and no
# maintainer script is needed. NeltoPackageModels.cmake reads these two.
set(CPACK_NELTO_HELPER "${NELTO_INSTALL_LIBEXECDIR}/nelto-prepare-models")
set(CPACK_NELTO_COMMON_APPDATA "${NELTO_COMMON_APPDATA}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/NeltoPackageModels.cmake")
include(CPack)
