# Copies the sample projects and bitmaps into prg/ and bmp/ of the build folder,
# leaving alone any file that is already there (the operator's own work).
foreach(folder prg bmp)
  file(MAKE_DIRECTORY "${DST}/${folder}")
  file(GLOB samples "${SRC}/${folder}/*")
  foreach(sample ${samples})
    get_filename_component(name "${sample}" NAME)
    if(NOT EXISTS "${DST}/${folder}/${name}")
      file(COPY "${sample}" DESTINATION "${DST}/${folder}")
    endif()
  endforeach()
endforeach()
# A first start opens the sample project.
if(NOT EXISTS "${DST}/sys.ini")
  file(COPY "${SRC}/sys.ini" DESTINATION "${DST}")
endif()
