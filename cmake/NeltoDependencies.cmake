# Every third-party library, found once from the one table cmake/third_party.txt
# (which scripts/setup installs and scripts/check-includes holds the includes
# to), each as its own imported target, so that only who a row names links it:
# nelto_module adds NELTO_THIRD_PARTY_<module> to the module's libraries, and
# the recogniser, the tests and the benchmarks link NELTO_THIRD_PARTY_recogniser
# and NELTO_THIRD_PARTY_tests. A tool's row (pkg "-") makes no target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

set(NELTO_THIRD_PARTY_TABLE ${CMAKE_CURRENT_LIST_DIR}/third_party.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${NELTO_THIRD_PARTY_TABLE})
file(STRINGS ${NELTO_THIRD_PARTY_TABLE} nelto_rows REGEX "^[ \t]*[^# \t]")
foreach(row IN LISTS nelto_rows)
  string(STRIP "${row}" row)
  string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
  list(LENGTH fields count)
  if(NOT count EQUAL 5)
    message(FATAL_ERROR "${NELTO_THIRD_PARTY_TABLE}: a row needs five columns: ${row}")
  endif()
  list(GET fields 0 library)
  list(GET fields 1 modules)
  list(GET fields 3 pkg)
  string(TOUPPER "NELTO_${library}" prefix)
  if(pkg STREQUAL "-")
    continue()
  elseif(pkg MATCHES "^lib:(.+)$")
    add_library(${prefix} INTERFACE IMPORTED)
    set_target_properties(${prefix} PROPERTIES INTERFACE_LINK_LIBRARIES ${CMAKE_MATCH_1})
    set(target ${prefix})
  else()
    string(REPLACE "," ";" pkg "${pkg}")
    pkg_check_modules(${prefix} REQUIRED IMPORTED_TARGET ${pkg})
    set(target PkgConfig::${prefix})
  endif()
  string(REPLACE "," ";" modules "${modules}")
  foreach(module IN LISTS modules)
    list(APPEND NELTO_THIRD_PARTY_${module} ${target})
  endforeach()
endforeach()
