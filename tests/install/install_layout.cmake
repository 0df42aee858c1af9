# cmake --install into a fresh prefix: the file list, the desktop entry and the
# AppStream metadata validated, and the installed programs run from there.
# -DBUILD=build folder -DSOURCE=source folder -DPREFIX=scratch prefix -DVERSION=project version

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

set(id org.ledsign.LedSign)
set(expected
  bin/ledcard-sim
  bin/ledsign
  bin/ledsign-cli
  share/applications/${id}.desktop
  share/doc/ledsign/changelog.gz
  share/doc/ledsign/copyright
  share/icons/hicolor/scalable/apps/${id}.svg
  share/ledsign/sys.ini
  share/man/man1/ledcard-sim.1.gz
  share/man/man1/ledsign-cli.1.gz
  share/man/man1/ledsign.1.gz
  share/metainfo/${id}.metainfo.xml)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
# Every sample of the source tree.
foreach(folder prg bmp)
  file(GLOB samples RELATIVE "${SOURCE}/resources/${folder}" "${SOURCE}/resources/${folder}/*")
  foreach(sample ${samples})
    list(APPEND expected share/ledsign/${folder}/${sample})
  endforeach()
endforeach()
list(SORT expected)

file(GLOB_RECURSE installed RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
if(NOT installed STREQUAL expected)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${installed})
  set(extra ${installed})
  list(REMOVE_ITEM extra ${expected})
  message(SEND_ERROR "installed files differ; missing: ${missing}; not expected: ${extra}")
endif()

foreach(program ledsign ledsign-cli ledcard-sim)
  execute_process(COMMAND "${PREFIX}/bin/${program}" --version
                  OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "${program} ${VERSION}\n")
    message(SEND_ERROR "${program} --version: exit ${rc}, \"${out}\"")
  endif()
endforeach()

# The installed samples belong together: the project loads with its pictures.
execute_process(COMMAND "${PREFIX}/bin/ledsign-cli" info "${PREFIX}/share/ledsign/prg/sample.prg"
                OUTPUT_QUIET ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
  message(SEND_ERROR "ledsign-cli info on the installed sample: exit ${rc}, ${err}")
endif()

file(READ "${PREFIX}/share/metainfo/${id}.metainfo.xml" metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  message(SEND_ERROR "the newest release in the metadata is \"${CMAKE_MATCH_1}\", not ${VERSION}")
endif()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  execute_process(COMMAND "${DESKTOP_FILE_VALIDATE}" "${PREFIX}/share/applications/${id}.desktop"
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(SEND_ERROR "desktop-file-validate: ${out}")
  endif()
else()
  message(WARNING "desktop-file-validate is not installed: the desktop entry is not validated")
endif()

find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  execute_process(COMMAND "${APPSTREAMCLI}" validate --no-net "${PREFIX}/share/metainfo/${id}.metainfo.xml"
                  OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "appstreamcli validate: ${out}")
  endif()
else()
  message(WARNING "appstreamcli is not installed: the AppStream metadata is not validated")
endif()
