# Run by cpack after the files are staged and before they are packed: the
# staged helper prepares the built-in models inside the staging tree, so that
# the package carries them and dpkg owns them.
set(nelto_stage "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
if(IS_ABSOLUTE "${CPACK_NELTO_HELPER}")
  set(nelto_helper "${nelto_stage}${CPACK_NELTO_HELPER}")
else()
  set(nelto_helper "${nelto_stage}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_NELTO_HELPER}")
endif()
if(NOT EXISTS "${nelto_helper}")
  message(FATAL_ERROR "The staged model-preparation helper ${nelto_helper} is missing")
endif()
execute_process(COMMAND "${nelto_helper}" "${nelto_stage}${CPACK_NELTO_COMMON_APPDATA}"
  # In the staging root, any stray file would show in the package listing.
  WORKING_DIRECTORY "${nelto_stage}"
  RESULT_VARIABLE nelto_result)
if(NOT nelto_result EQUAL 0)
  message(FATAL_ERROR "Preparing the models into the package failed (${nelto_result})")
endif()
