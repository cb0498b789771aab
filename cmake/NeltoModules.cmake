# One object library per module of src/, named nelto_<module>. Its
# target_link_libraries state the modules it may use and the third-party
# libraries it wraps (the rows of cmake/third_party.txt that name the module,
# and any LIBRARIES given); scripts/check-includes holds the includes to the
# same edges (the DEPS file in the module's folder) and libraries. A module whose folder holds no
# source yet is skipped, so a module's first files drop in without a change here.
#
# nelto_module(<name> DIR <folder under src/> [DEPENDS <modules>...] [LIBRARIES <targets>...])
set(NELTO_MODULE_TARGETS "" CACHE INTERNAL "")

add_library(nelto_module_base INTERFACE)
target_include_directories(nelto_module_base INTERFACE
  ${CMAKE_SOURCE_DIR}/include ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(nelto_module_base INTERFACE
  NELTO_SCRAMBLE_KEY=${NELTO_SCRAMBLE_KEY}
  NELTO_COMMON_APPDATA="${NELTO_COMMON_APPDATA}")

function(nelto_module name)
  cmake_parse_arguments(M "" "DIR" "DEPENDS;LIBRARIES" ${ARGN})
  set(dir ${CMAKE_SOURCE_DIR}/src/${M_DIR})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c ${dir}/*.S)
  if(NOT sources)
    message(STATUS "Module ${name} (src/${M_DIR}) has no sources yet: skipped")
    return()
  endif()
  add_library(nelto_${name} OBJECT ${sources})
  set(depends "")
  foreach(module IN LISTS M_DEPENDS)
    if(TARGET nelto_${module})
      list(APPEND depends nelto_${module})
    endif()
  endforeach()
  target_link_libraries(nelto_${name} PUBLIC nelto_module_base ${depends} ${NELTO_THIRD_PARTY_${M_DIR}} ${M_LIBRARIES})
  nelto_strict_warnings(nelto_${name})
  if(NELTO_FUZZ)
    # Coverage for libFuzzer on the library's own code; the fuzzer's main is linked into the targets only.
    target_compile_options(nelto_${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  set(NELTO_MODULE_TARGETS ${NELTO_MODULE_TARGETS} nelto_${name} CACHE INTERNAL "")
endfunction()
