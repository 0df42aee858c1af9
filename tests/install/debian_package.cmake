# cpack -G DEB from the build: the package's name, declared dependencies and
# contents, its changelog's version, and lintian with no errors where lintian
# is installed.
# -DCPACK=cpack -DBUILD=build folder -DWORK=scratch folder -DVERSION=project version
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CPACK}" -G DEB --config "${BUILD}/CPackConfig.cmake" -B "${WORK}"
                OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cpack failed: ${out}")
endif()
file(GLOB debs "${WORK}/*.deb")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE)
set(deb "${WORK}/ledsign_${VERSION}_${arch}.deb")
if(NOT debs STREQUAL deb)
  message(FATAL_ERROR "expected ${deb}, cpack made: ${debs}")
endif()

execute_process(COMMAND dpkg-deb --field "${deb}" Depends OUTPUT_VARIABLE depends)
foreach(needed libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6serialport6
               qt6-qpa-plugins fonts-arphic-gbsn00lp fonts-arphic-gkai00mp fonts-arphic-ukai
               fonts-wqy-zenhei fonts-lxgw-wenkai)
  if(NOT depends MATCHES "(^|, )${needed}( |,|$)")
    message(SEND_ERROR "Depends lacks ${needed}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents "${deb}" OUTPUT_VARIABLE contents)
foreach(path usr/bin/ledsign usr/bin/ledsign-cli usr/bin/ledcard-sim
             usr/share/applications/org.ledsign.LedSign.desktop
             usr/share/icons/hicolor/scalable/apps/org.ledsign.LedSign.svg
             usr/share/metainfo/org.ledsign.LedSign.metainfo.xml
             usr/share/ledsign/prg/sample.prg usr/share/ledsign/sys.ini
             usr/share/man/man1/ledsign-cli.1.gz usr/share/doc/ledsign/copyright)
  if(NOT contents MATCHES " \\./${path}\n")
    message(SEND_ERROR "the package lacks /${path}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --extract "${deb}" "${WORK}/root")
execute_process(COMMAND gzip -dc "${WORK}/root/usr/share/doc/ledsign/changelog.gz" OUTPUT_VARIABLE changelog)
if(NOT changelog MATCHES "^ledsign \\(${VERSION}\\) ")
  message(SEND_ERROR "the changelog's newest entry is not version ${VERSION}")
endif()

find_program(LINTIAN lintian)
if(LINTIAN)
  execute_process(COMMAND "${LINTIAN}" --fail-on error "${deb}"
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  message(STATUS "lintian:\n${out}")
  if(NOT rc EQUAL 0)
    message(SEND_ERROR "lintian reports errors:\n${out}${err}")
  endif()
else()
  message(WARNING "lintian is not installed: the package is not checked by it")
endif()
