# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails when one of the programs needs a Qt library, directly or through the libraries
# it loads (as the dynamic loader resolves them).
#   cmake "-DPROGRAMS=a;b" -P check_no_qt.cmake
if(NOT PROGRAMS)
  message(FATAL_ERROR "no programs to check")
endif()
set(failed "")
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE loaded RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "ldd ${program} failed (${result})")
  endif()
  string(REGEX MATCHALL "lib[Qq]t[0-9A-Za-z_]*\\.so[.0-9]*" qt "${loaded}")
  if(qt)
    list(REMOVE_DUPLICATES qt)
    list(APPEND failed "${program}: ${qt}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "Qt-free test programs load Qt:\n${failed}")
endif()
list(LENGTH PROGRAMS count)
message(STATUS "${count} programs, none loads Qt")
