# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Everything a distribution needs besides the program: Debian's hardening flags for the
# build, the manual pages, the copyright and changelog files, and a Debian package made
# by CPack from the same build tree:
#   cpack -G DEB --config <build>/CPackConfig.cmake      (scripts/package.sh does it all)
#
# Included from the top-level CMakeLists.txt before the program's folders, so the
# hardening flags reach every object that ends up in the program.

set(PULTINO_PACKAGE_NAME pultino)
# The date of this version, shown by the manual pages, the metainfo and the changelog.
set(PULTINO_RELEASE_DATE 2026-12-15)
set(PULTINO_RELEASE_DATE_RFC2822 "Tue, 15 Dec 2026 12:00:00 +0100")
set(PULTINO_MAINTAINER "Quarnholt Software <pultino@quarnholt.example>")
set(PULTINO_HOMEPAGE "http://www.quarnholt.example/index.htm")

# --- Hardening ----------------------------------------------------------------------
# The flags Debian builds its packages with (dpkg-buildflags, all hardening features),
# without its -O and -g, which stay the build type's. Sanitizer and fuzzing builds
# bring their own instrumentation and are left alone.
find_program(PULTINO_DPKG_BUILDFLAGS dpkg-buildflags)
if(PULTINO_DPKG_BUILDFLAGS AND NOT PULTINO_SANITIZE AND NOT PULTINO_BUILD_FUZZERS)
  set(pultino_hardening_default ON)
else()
  set(pultino_hardening_default OFF)
endif()
option(PULTINO_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" ${pultino_hardening_default})

if(PULTINO_HARDENING)
  if(NOT PULTINO_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "PULTINO_HARDENING needs dpkg-buildflags (package dpkg-dev)")
  endif()
  set(pultino_flags "")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${PULTINO_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(value UNIX_COMMAND "${value}")
    list(FILTER value EXCLUDE REGEX "^-(O.*|g.*|ffile-prefix-map=.*)$")
    set(pultino_${kind} ${value})
  endforeach()
  # _FORTIFY_SOURCE works only in optimised code and warns without it.
  foreach(flag IN LISTS pultino_CPPFLAGS pultino_CXXFLAGS)
    if(flag MATCHES "^-D_FORTIFY_SOURCE")
      add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
    else()
      add_compile_options(${flag})
    endif()
  endforeach()
  add_link_options(${pultino_LDFLAGS})
  # A position-independent executable, as Debian's compiler makes by default, stated
  # here so that another compiler does the same.
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  message(STATUS "Hardening flags: ${pultino_CPPFLAGS} ${pultino_CXXFLAGS} | ${pultino_LDFLAGS}")
endif()

# --- Manual pages, copyright, changelog -------------------------------------------------
set(PULTINO_DOC_OUT ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(PULTINO_PACKAGING_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../packaging)
cmake_path(NORMAL_PATH PULTINO_PACKAGING_SOURCE)
set(PULTINO_MAN_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../data/man)
cmake_path(NORMAL_PATH PULTINO_MAN_SOURCE)

configure_file(${PULTINO_MAN_SOURCE}/pultino.1.in ${PULTINO_DOC_OUT}/man/pultino.1 @ONLY)
configure_file(${PULTINO_MAN_SOURCE}/pultino.de.1.in ${PULTINO_DOC_OUT}/man/de/pultino.1 @ONLY)
configure_file(${PULTINO_PACKAGING_SOURCE}/changelog.in ${PULTINO_DOC_OUT}/changelog @ONLY)

# Compressed as Debian wants them: best compression, no name or time stamp inside, so
# the same sources give the same bytes.
set(PULTINO_COMPRESSED_DOCS)
foreach(file man/pultino.1 man/de/pultino.1 changelog)
  add_custom_command(
    OUTPUT ${PULTINO_DOC_OUT}/${file}.gz
    COMMAND gzip -9 -n -c ${PULTINO_DOC_OUT}/${file} > ${PULTINO_DOC_OUT}/${file}.gz
    DEPENDS ${PULTINO_DOC_OUT}/${file}
    COMMENT "Compressing ${file}")
  list(APPEND PULTINO_COMPRESSED_DOCS ${PULTINO_DOC_OUT}/${file}.gz)
endforeach()
add_custom_target(pultino_docs ALL DEPENDS ${PULTINO_COMPRESSED_DOCS})

install(FILES ${PULTINO_DOC_OUT}/man/pultino.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PULTINO_DOC_OUT}/man/de/pultino.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
# A package of Debian's own making carries the changelog as changelog.gz.
set(PULTINO_INSTALL_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PULTINO_PACKAGE_NAME})
install(FILES ${PULTINO_PACKAGING_SOURCE}/copyright ${PULTINO_DOC_OUT}/changelog.gz
  DESTINATION ${PULTINO_INSTALL_PACKAGE_DOCDIR})

# --- The Debian package ------------------------------------------------------------------
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_GENERATOR DEB)
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE PULTINO_DEB_ARCH
  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(CPACK_PACKAGE_NAME ${PULTINO_PACKAGE_NAME})
set(CPACK_PACKAGE_VENDOR "Quarnholt Software")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${PULTINO_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desk calculator with a paper tape and a large digit display")
set(CPACK_PACKAGE_DESCRIPTION
"Quarnholts Pultino is a desk calculator for the desktop with a German user
interface. It calculates as a chain, strictly from left to right, and records
every step on a paper tape. A large display of eight seven-segment digits shows
the number being entered or, until the first entry, the time of day.

The tape can be written to a text file with a double click, and any number on
it can be copied to the clipboard.")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PULTINO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PULTINO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The window needs a Qt platform plugin: the X11 one comes with the Qt GUI library,
# the Wayland one is separate and only recommended.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
