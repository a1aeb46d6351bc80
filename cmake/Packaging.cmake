# SPDX-License-Identifier: MIT
# The Debian package of the desktop game, made by CPack from the install rules
# (scripts/package.sh configures a release build and runs it).

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "salon")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Salon developers")
set(CPACK_PACKAGE_CONTACT "${SALON_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "beauty-salon makeover game")
# The synopsis is the summary; this is the extended description, in lines Debian's tools keep
# under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "Salon is a portrait-format makeover game. The player opens one of four\n"
    "salon halls, furnishes it and serves customers at seven makeover\n"
    "stations: nails, waxing, eye make-up, spa facial, lipstick, hair colour\n"
    "and style, and dress-up. Eight short mini-games win locked items and\n"
    "halls or earn coins. Progress and the finished makeovers are kept in the\n"
    "player's own data directory.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT") # salon_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SALON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The libraries the program links come from dpkg-shlibdeps; Mesa's drivers are loaded at run time,
# so the EGL and GLES loaders alone would leave the package without a renderer.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Headless runs use Mesa's surfaceless platform, so Mesa's EGL it is. SDL2 and SDL2_mixer are
# opened when the window or the sound is first wanted, not linked, so dpkg-shlibdeps cannot see them.
set(_depends "libegl-mesa0, libgl1-mesa-dri, libsdl2-2.0-0, libsdl2-mixer-2.0-0")
if(SALON_LINK_SYSTEM_FONT)
  string(APPEND _depends ", fonts-comic-neue")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${_depends}")
# The control files with the modes Debian's tools expect, whatever the builder's umask.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_OUTPUT_FILE_PREFIX "${CMAKE_SOURCE_DIR}/out")

include(CPack)
