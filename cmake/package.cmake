# `cpack -G DEB` in a release build: the install above as a Debian package for
# /usr. dpkg-shlibdeps finds the Qt 6 and C++ runtime libraries; what is loaded
# at run time without being linked is declared here: the platform plugins and
# the fonts behind the five font faces.
set(CPACK_PACKAGE_NAME ledsign)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The ledsign developers")
set(CPACK_PACKAGE_CONTACT "${LEDSIGN_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "LED message sign designer and downloader")
set(CPACK_PACKAGE_DESCRIPTION "ledsign lays out the display pages of an LED message sign on a
pixel canvas (texts, pictures, tables, clock fields and variable fields bound
to PLC registers) and downloads them to the sign's controller card over TCP,
UDP or a serial port. Its user interface is in Chinese.

The package also holds ledsign-cli, which drives the same core from the
command line, and ledcard-sim, a virtual controller card.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-arphic-gbsn00lp, fonts-arphic-gkai00mp, fonts-arphic-ukai, fonts-wqy-zenhei, fonts-lxgw-wenkai")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
