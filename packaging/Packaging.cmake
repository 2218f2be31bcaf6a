# Debian packages from the install rules, one per audience, so that a terminal user never pulls
# in Qt and a batch user neither Qt nor ncurses:
#   reckoner-calc     the command-line tool (component calc)
#   reckoner          the window in a terminal and the help document (component terminal)
#   reckoner-desktop  the window on the desktop, its entry, metadata and icons (component desktop)
# Their library dependencies are read from the binaries by dpkg-shlibdeps.
set(RECKONER_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages CACHE PATH "Where the packages are written")
set(RECKONER_MAINTAINER "The Reckoner developers <developers@reckoner.org>")
# The packages are made here, by the program's own developers: native packages, versioned as the
# program is.
set(RECKONER_PACKAGE_VERSION ${PROJECT_VERSION})

set(packages calc reckoner-calc terminal reckoner)
if(TARGET reckoner-desktop)
  list(APPEND packages desktop reckoner-desktop)
endif()

# Every package says where it comes from and under which terms, in its own documentation folder.
execute_process(COMMAND date -u -R -d ${RECKONER_RELEASE_DATE} OUTPUT_VARIABLE RECKONER_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(docs ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${docs}/changelog @ONLY)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(FIND "${license}" "Permission is hereby granted" start)
string(SUBSTRING "${license}" ${start} -1 license)
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
file(WRITE ${docs}/copyright
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
  "Upstream-Name: Reckoner\n"
  "Source: ${RECKONER_HOMEPAGE}\n"
  "\n"
  "Files: *\n"
  "Copyright: 2026 The Reckoner developers\n"
  "License: Expat\n"
  " ${license}\n")
add_custom_command(OUTPUT ${docs}/changelog.gz
  COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${docs}/changelog ${docs}/changelog.gz
  DEPENDS ${docs}/changelog VERBATIM)
add_custom_target(reckoner_package_changelog ALL DEPENDS ${docs}/changelog.gz)

set(CPACK_COMPONENTS_ALL "")
while(packages)
  list(POP_FRONT packages component package)
  list(APPEND CPACK_COMPONENTS_ALL ${component})
  string(TOUPPER ${component} COMPONENT)
  set(CPACK_DEBIAN_${COMPONENT}_PACKAGE_NAME ${package})
  install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION share/doc/${package} COMPONENT ${component})
endwhile()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reckoner)
set(CPACK_PACKAGE_VENDOR "The Reckoner developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_OUTPUT_FILE_PREFIX ${RECKONER_PACKAGE_DIRECTORY})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SOURCE reckoner)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${RECKONER_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RECKONER_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A cross build's packages are of the target's architecture; dpkg-shlibdeps reads the libraries
# of that architecture, from Debian's packages of it (multiarch).
if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
endif()

set(CPACK_COMPONENT_CALC_DESCRIPTION "keyboard-driven expression calculator for the command line
reckoner-calc calculates arithmetic expressions given as arguments, read
from files or typed at its prompt, and prints each as a line of the
expression, \" = \" and the result, or the reason it fails. Numbers may be
decimal, hexadecimal or binary; results come in normal, scientific,
hexadecimal or binary form, and angles in degrees, radians or gradians.
It is the calculator of the Reckoner window, for scripts and batch work.")
set(CPACK_COMPONENT_TERMINAL_DESCRIPTION "keyboard-driven expression calculator window
Reckoner is a calculator for the keyboard: type an expression such as
2*SIN(30), press Enter, and the results list gets the line 2*SIN(30) = 1.
Earlier results can be recalled into the next expression, alone, as a sum
or as a product, and text files of expressions are calculated line by line.
.
This package holds the reckoner program with its window in a terminal, and
its help document. The reckoner-desktop package adds the window on the
desktop.")
set(CPACK_COMPONENT_DESKTOP_DESCRIPTION "keyboard-driven expression calculator window for the desktop
Reckoner is a calculator for the keyboard: type an expression such as
2*SIN(30), press Enter, and the results list gets the line 2*SIN(30) = 1.
.
This package holds the calculator window on the desktop, for X11 and
Wayland sessions, with its menu entry, icons and software centre metadata.")
set(CPACK_DEBIAN_TERMINAL_PACKAGE_RECOMMENDS reckoner-desktop)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "reckoner (= ${RECKONER_PACKAGE_VERSION})")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
