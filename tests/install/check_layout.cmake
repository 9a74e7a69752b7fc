# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that an installed prefix holds what a desktop looks for, where it looks:
# the program on the binary path, its desktop entry under applications/, the metainfo,
# and the icon named by the entry at every hicolor size, each PNG of the size its
# directory claims.
#   cmake -DPREFIX=<prefix> -DBINDIR=bin -DDATADIR=share -DMANDIR=share/man -DVERSION=<x.y.z>
#         -DAPP_ID=<desktop id> -P check_layout.cmake

set(app_id "${APP_ID}")
set(failures "")
macro(fail text)
  string(APPEND failures "  ${text}\n")
endmacro()

set(program "${PREFIX}/${BINDIR}/pultino")
if(NOT EXISTS "${program}")
  fail("no program at ${program}")
else()
  file(READ "${program}" elf_magic LIMIT 4 HEX)
  if(NOT elf_magic STREQUAL "7f454c46")
    fail("${program} is not an executable (starts with ${elf_magic})")
  endif()
  execute_process(COMMAND test -x "${program}" RESULT_VARIABLE not_executable)
  if(not_executable)
    fail("${program} may not be executed")
  endif()
endif()

set(entry "${PREFIX}/${DATADIR}/applications/${app_id}.desktop")
if(NOT EXISTS "${entry}")
  fail("no desktop entry at ${entry}")
else()
  file(STRINGS "${entry}" lines)
  # The launcher runs Exec through PATH, where the program lies; the icon is looked up
  # in the theme by its name.
  foreach(expected "Exec=pultino" "Icon=${app_id}" "Name=Quarnholts Pultino" "Name[de]=Quarnholts Pultino"
                   "Categories=Utility;Calculator;" "Type=Application" "Terminal=false")
    list(FIND lines "${expected}" at)
    if(at EQUAL -1)
      fail("the desktop entry lacks the line ${expected}")
    endif()
  endforeach()
  # English texts by default, each with its German translation.
  foreach(key Comment Keywords GenericName)
    set(default_at -1)
    set(german_at -1)
    foreach(line IN LISTS lines)
      if(line MATCHES "^${key}=(.+)$")
        set(default_text "${CMAKE_MATCH_1}")
        set(default_at 0)
      elseif(line MATCHES "^${key}\\[de\\]=.+$")
        set(german_at 0)
      endif()
    endforeach()
    if(default_at EQUAL -1 OR german_at EQUAL -1)
      fail("the desktop entry lacks ${key}= or ${key}[de]=")
    elseif(default_text MATCHES "[äöüßÄÖÜ]|Rechner|Rechenstreifen")
      fail("the default ${key} is not English: ${default_text}")
    endif()
  endforeach()
endif()

set(metainfo "${PREFIX}/${DATADIR}/metainfo/${app_id}.metainfo.xml")
if(NOT EXISTS "${metainfo}")
  fail("no metainfo at ${metainfo}")
else()
  file(READ "${metainfo}" xml)
  # The software centre joins the metainfo to the desktop entry by this file name.
  if(NOT xml MATCHES "<launchable type=\"desktop-id\">${app_id}.desktop</launchable>")
    fail("the metainfo does not launch ${app_id}.desktop")
  endif()
  # The release of this version, with what it brings.
  if(NOT xml MATCHES "<release version=\"${VERSION}\" date=\"[0-9-]+\">[ \n]*<description>[ \n]*<p>")
    fail("the metainfo has no described release ${VERSION}")
  endif()
endif()

foreach(size 16 22 24 32 48 64 128 256)
  set(icon "${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${app_id}.png")
  if(NOT EXISTS "${icon}")
    fail("no ${size}x${size} icon at ${icon}")
    continue()
  endif()
  # Signature (8 bytes), then the IHDR chunk: length, type, width, height.
  file(READ "${icon}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 signature)
  string(SUBSTRING "${head}" 24 8 chunk_type)
  string(SUBSTRING "${head}" 32 8 width_hex)
  string(SUBSTRING "${head}" 40 8 height_hex)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT chunk_type STREQUAL "49484452")
    fail("${icon} is not a PNG file with its header first")
    continue()
  endif()
  # Compressed, an icon of this picture takes a few hundred bytes; 20 KB is far more
  # than any honest encoding needs.
  file(SIZE "${icon}" bytes)
  if(bytes GREATER_EQUAL 20480)
    fail("${icon} has ${bytes} bytes, not less than 20 KB")
  endif()
  math(EXPR width "0x${width_hex}")
  math(EXPR height "0x${height_hex}")
  if(NOT width EQUAL size OR NOT height EQUAL size)
    fail("${icon} is ${width}x${height}, not ${size}x${size}")
  endif()
endforeach()

foreach(page "${MANDIR}/man1/pultino.1.gz" "${MANDIR}/de/man1/pultino.1.gz")
  if(NOT EXISTS "${PREFIX}/${page}")
    fail("no manual page at ${PREFIX}/${page}")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "The installed prefix ${PREFIX} is incomplete:\n${failures}")
endif()
message(STATUS "The prefix ${PREFIX} holds the program, its desktop entry, metainfo and icons")
