# Warnings are errors only where we ask for it (CI and the project's scripts):
# a user's build must not fail on a warning that another compiler version
# invents. Third-party headers come in as system headers, so only our own code
# is held to this.
option(NELTO_WERROR "Treat compiler warnings as errors (CI and scripts/ turn this on)" OFF)

function(nelto_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(NELTO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12's -Wrestrict fires on std::string concatenations once -O3 inlines
    # them (GCC bug 105651); it stays a warning there so optimised builds with
    # -Werror pass without contorting ordinary string code.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
  endif()
endfunction()
