# Warnings are errors on our own code only; third-party headers come in as system headers.
function(nelto_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()
