# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Everything an installation needs besides the program: Debian's hardening flags for a
# build from source, the manual pages, the copyright and changelog files. The Debian
# package is made from debian/ (scripts/package.sh), which brings its own flags.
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
# without its -O and -g, which stay the build type's, for a build from source that
# gets installed with `cmake --install`. Sanitizer and fuzzing builds bring their own
# instrumentation and are left alone. The package build (debian/rules) turns this off:
# dpkg-buildflags hands it the same flags, and its own -O, -g and path mapping.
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
# A package of Debian's own making carries the changelog as changelog.gz. The copyright
# file is the one machine-readable statement of every file's licence; the Debian source
# package carries the same file as debian/copyright (scripts/package.sh puts it there).
set(PULTINO_INSTALL_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${PULTINO_PACKAGE_NAME})
install(FILES ${PULTINO_PACKAGING_SOURCE}/copyright ${PULTINO_DOC_OUT}/changelog.gz
  DESTINATION ${PULTINO_INSTALL_PACKAGE_DOCDIR})

# --- Installed directories ---------------------------------------------------------------
# rwxr-xr-x whatever the umask of the one who installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
