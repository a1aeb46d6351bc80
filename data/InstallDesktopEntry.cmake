# SPDX-License-Identifier: MIT
# Run by `cmake --install`: writes the desktop entry with Exec naming the program where this install
# puts it, so an install under any --prefix (or DESTDIR, for the package) launches its own copy.
# Set by the install rule before this runs: SALON_DESKTOP_TEMPLATE, SALON_DESKTOP_OUT,
# SALON_BINDIR and SALON_APPLICATIONS_DIR (both relative to the prefix).
if(IS_ABSOLUTE "${SALON_BINDIR}")
  set(SALON_INSTALLED_PROGRAM "${SALON_BINDIR}/salon")
else()
  set(SALON_INSTALLED_PROGRAM "${CMAKE_INSTALL_PREFIX}/${SALON_BINDIR}/salon")
endif()
# The desktop entry splits Exec at white space: a path with a space in it is quoted.
if(SALON_INSTALLED_PROGRAM MATCHES "[ \t]")
  set(SALON_INSTALLED_PROGRAM "\"${SALON_INSTALLED_PROGRAM}\"")
endif()
configure_file("${SALON_DESKTOP_TEMPLATE}" "${SALON_DESKTOP_OUT}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${SALON_APPLICATIONS_DIR}" TYPE FILE FILES "${SALON_DESKTOP_OUT}")
