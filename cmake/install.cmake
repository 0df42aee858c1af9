# What `cmake --install` puts under the prefix: the three executables, the
# samples that a first start lays out in the per-user folder, the desktop
# entry with its icon and AppStream metadata, and the manual pages.
include(GNUInstallDirs)

set(LEDSIGN_APP_ID org.ledsign.LedSign)
set(LEDSIGN_PACKAGING "${CMAKE_SOURCE_DIR}/packaging")
set(LEDSIGN_GENERATED "${CMAKE_BINARY_DIR}/packaging")

install(TARGETS ledsign ledsign-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET ledcard-sim)
  install(TARGETS ledcard-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(DIRECTORY "${CMAKE_SOURCE_DIR}/resources/prg" "${CMAKE_SOURCE_DIR}/resources/bmp"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ledsign)
install(FILES "${CMAKE_SOURCE_DIR}/resources/sys.ini" DESTINATION ${CMAKE_INSTALL_DATADIR}/ledsign)

install(FILES "${LEDSIGN_PACKAGING}/${LEDSIGN_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${LEDSIGN_PACKAGING}/${LEDSIGN_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${LEDSIGN_PACKAGING}/icons/${LEDSIGN_APP_ID}.svg"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES "${LEDSIGN_PACKAGING}/icons/${size}x${size}/${LEDSIGN_APP_ID}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages carry the version; they and the changelog go compressed, as
# Debian's policy wants them.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed "")
foreach(page ledsign ledsign-cli ledcard-sim)
  configure_file("${LEDSIGN_PACKAGING}/man/${page}.1.in" "${LEDSIGN_GENERATED}/${page}.1" @ONLY)
  list(APPEND compressed "${LEDSIGN_GENERATED}/${page}.1.gz")
  install(FILES "${LEDSIGN_GENERATED}/${page}.1.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(LEDSIGN_PACKAGE_MAINTAINER "The ledsign developers <ledsign@example.org>" CACHE STRING
    "Name and mail address of whoever publishes the package")
configure_file("${LEDSIGN_PACKAGING}/debian/changelog.in" "${LEDSIGN_GENERATED}/changelog" @ONLY)
list(APPEND compressed "${LEDSIGN_GENERATED}/changelog.gz")
foreach(gz ${compressed})
  string(REGEX REPLACE "\\.gz$" "" plain "${gz}")
  add_custom_command(OUTPUT "${gz}" COMMAND "${GZIP_PROGRAM}" -9nkf "${plain}" DEPENDS "${plain}"
                     VERBATIM)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

install(FILES "${LEDSIGN_PACKAGING}/debian/copyright" "${LEDSIGN_GENERATED}/changelog.gz"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

include("${CMAKE_CURRENT_LIST_DIR}/package.cmake")
