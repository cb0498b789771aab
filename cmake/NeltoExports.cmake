# The C interface is described once per type, in src/capi/exports/*.api. At
# build time cmake/nelto_exports.py makes from the descriptions the export
# thunks, their wide prototypes and the check unit that holds them against the
# public headers, the public headers themselves (from include/nelto/*.h.in), the
# member tables, the export list with the linker version script, and the list
# of the export sweep.
find_program(NELTO_PYTHON NAMES python3 PATHS /usr/bin REQUIRED)

set(NELTO_EXPORTS_SCRIPT ${CMAKE_SOURCE_DIR}/cmake/nelto_exports.py)
set(NELTO_EXPORTS_DIR ${CMAKE_BINARY_DIR}/generated)
set(NELTO_VERSION_SCRIPT ${NELTO_EXPORTS_DIR}/nelto.map)
set(NELTO_EXPORT_FILE ${NELTO_EXPORTS_DIR}/nelto.exports)
set(NELTO_SWEEP_LIST ${NELTO_EXPORTS_DIR}/nelto_sweep.inc)

# Generates the interface into the build tree and compiles it into target.
function(nelto_generate_exports target)
  file(GLOB descriptions CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/capi/exports/*.api)
  file(GLOB templates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/nelto/*.h.in)
  set(color_table ${CMAKE_SOURCE_DIR}/src/foundation/known_color_table.inc)
  set(sources ${NELTO_EXPORTS_DIR}/capi_exports_check.cpp ${NELTO_EXPORTS_DIR}/capi_member_registry.cpp)
  foreach(description IN LISTS descriptions)
    get_filename_component(stem ${description} NAME_WE)
    list(APPEND sources ${NELTO_EXPORTS_DIR}/capi_exports_${stem}.cpp)
  endforeach()
  set(headers ${NELTO_EXPORTS_DIR}/capi_exports_sig.h ${NELTO_EXPORTS_DIR}/capi_exports_internal.h)
  foreach(template IN LISTS templates)
    get_filename_component(name ${template} NAME)
    string(REGEX REPLACE "\\.in$" "" name ${name})
    list(APPEND headers ${NELTO_EXPORTS_DIR}/nelto/${name})
  endforeach()
  add_custom_command(
    OUTPUT ${sources} ${headers} ${NELTO_VERSION_SCRIPT} ${NELTO_EXPORT_FILE} ${NELTO_SWEEP_LIST}
    COMMAND ${NELTO_PYTHON} ${NELTO_EXPORTS_SCRIPT} ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include/nelto
            ${color_table} ${NELTO_EXPORTS_DIR} ${descriptions}
    DEPENDS ${NELTO_EXPORTS_SCRIPT} ${descriptions} ${templates} ${color_table}
    COMMENT "Generating the C interface from its type descriptions"
    VERBATIM)
  target_sources(${target} PRIVATE ${sources} ${headers})
  # The generated headers come before include/ (which holds only their templates
  # and the hand-written types header); targets that link this one wait for it.
  target_include_directories(${target} BEFORE PUBLIC ${NELTO_EXPORTS_DIR})
endfunction()

# The generator's own test: the units it made keep the descriptions' lines, and
# a compile error in a description is reported at its line and column.
if(NELTO_TESTS)
  add_test(NAME ExportGenerator.DescriptionLines
    COMMAND ${NELTO_PYTHON} ${CMAKE_SOURCE_DIR}/tests/capi/exports/export_generator_test.py)
  set_tests_properties(ExportGenerator.DescriptionLines PROPERTIES LABELS capi
    ENVIRONMENT "NELTO_SOURCE_DIR=${CMAKE_SOURCE_DIR};NELTO_GENERATED_DIR=${NELTO_EXPORTS_DIR};CXX=${CMAKE_CXX_COMPILER}")
endif()

# docs/c-interface/ holds copies of the generated public headers, so that the
# interface can be read before a build (include/ holds only their templates).
# The test fails when a copy differs from what the generator makes now;
# `cmake --build build --target nelto_update_reference` refreshes them.
file(GLOB nelto_reference_templates CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/nelto/*.h.in)
set(nelto_reference_headers "")
foreach(template IN LISTS nelto_reference_templates)
  get_filename_component(name ${template} NAME)
  string(REGEX REPLACE "\\.in$" "" name ${name})
  list(APPEND nelto_reference_headers ${NELTO_EXPORTS_DIR}/nelto/${name})
endforeach()
set(NELTO_REFERENCE_DIR ${CMAKE_SOURCE_DIR}/docs/c-interface)
add_custom_target(nelto_update_reference
  COMMAND ${CMAKE_COMMAND} -E make_directory ${NELTO_REFERENCE_DIR}
  COMMAND ${CMAKE_COMMAND} -E copy ${nelto_reference_headers} ${NELTO_REFERENCE_DIR}
  DEPENDS nelto_capi
  COMMENT "Copying the generated public headers to docs/c-interface"
  VERBATIM)
if(NELTO_TESTS)
  add_test(NAME CInterfaceReference.MatchesTheGeneratedHeaders
    COMMAND ${CMAKE_COMMAND} -DGENERATED=${NELTO_EXPORTS_DIR}/nelto -DREFERENCE=${NELTO_REFERENCE_DIR}
            -P ${CMAKE_CURRENT_LIST_DIR}/NeltoCheckReference.cmake)
  set_tests_properties(CInterfaceReference.MatchesTheGeneratedHeaders PROPERTIES LABELS capi)
endif()
