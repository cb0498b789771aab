# Assembles the recogniser's model folders from Debian's Tesseract data:
#   COMMON:  cls_model (osd.traineddata), cls_params, cls_info,
#            dec_model (layout settings), dec_params, dec_info
#   ENGLISH: rec_model (eng.traineddata), rec_params, rec_info, keys.txt
# Each *_info names the format version and the SHA-256 of its *_model, which the
# recogniser checks before it loads the model.
# Arguments: -DTESSDATA= -DSOURCE= -DCOMMON= -DENGLISH=
foreach(arg TESSDATA SOURCE COMMON ENGLISH)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "assemble_models.cmake: -D${arg}= is required")
  endif()
endforeach()

file(MAKE_DIRECTORY ${COMMON} ${ENGLISH})

function(write_info folder name version)
  file(SHA256 ${folder}/${name}_model digest)
  file(WRITE ${folder}/${name}_info.tmp
    "# Nelto stand-in recogniser: model information\n"
    "version ${version}\n"
    "model ${name}_model\n"
    "sha256 ${digest}\n")
  file(RENAME ${folder}/${name}_info.tmp ${folder}/${name}_info)
endfunction()

function(copy_as source target)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "missing ${source}: install the Debian packages from scripts/setup")
  endif()
  file(COPY_FILE ${source} ${target}.tmp)
  file(RENAME ${target}.tmp ${target})
endfunction()

copy_as(${TESSDATA}/osd.traineddata ${COMMON}/cls_model)
copy_as(${SOURCE}/cls_params ${COMMON}/cls_params)
write_info(${COMMON} cls 1.0)

copy_as(${SOURCE}/dec_model ${COMMON}/dec_model)
copy_as(${SOURCE}/dec_params ${COMMON}/dec_params)
write_info(${COMMON} dec 1.0)

copy_as(${TESSDATA}/eng.traineddata ${ENGLISH}/rec_model)
copy_as(${SOURCE}/rec_params ${ENGLISH}/rec_params)
write_info(${ENGLISH} rec 1.01)

copy_as(${SOURCE}/keys.txt ${ENGLISH}/keys.txt)
