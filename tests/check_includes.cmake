# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when a file of a layer includes what the layer may not: a Qt header, or a header
# of the project outside the folders the layer may include.
#   cmake -DROOT=dir "-DFILES=glob;glob" -DALLOWED=regex -P check_includes.cmake
# FILES are globs below ROOT; ALLOWED matches every quoted include the files may write.
if(NOT ROOT OR NOT FILES OR NOT ALLOWED)
  message(FATAL_ERROR "ROOT, FILES and ALLOWED are needed")
endif()
set(globs "")
foreach(glob IN LISTS FILES)
  list(APPEND globs "${ROOT}/${glob}")
endforeach()
file(GLOB files ${globs})
if(NOT files)
  message(FATAL_ERROR "no files match ${FILES}")
endif()
set(wrong "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  file(RELATIVE_PATH name ${ROOT} ${file})
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*).*$" "\\1\\2" include "${line}")
    string(SUBSTRING "${include}" 0 1 kind)
    string(SUBSTRING "${include}" 1 -1 path)
    if(kind STREQUAL "<" AND path MATCHES "^(Q|qt[0-9]*/|Qt)")
      list(APPEND wrong "${name}: <${path}>")
    elseif(kind STREQUAL "\"" AND NOT path MATCHES "${ALLOWED}")
      list(APPEND wrong "${name}: \"${path}\"")
    endif()
  endforeach()
endforeach()
if(wrong)
  list(JOIN wrong "\n  " wrong)
  message(FATAL_ERROR "includes outside the layer:\n  ${wrong}")
endif()
list(LENGTH files count)
message(STATUS "${count} files include only what their layer may")
