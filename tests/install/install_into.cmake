# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a fresh prefix, so that files left from an earlier run can
# never stand in for files the install no longer puts there.
#   cmake -DBUILD_DIR=<build> -DPREFIX=<prefix> -P install_into.cmake

file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}); build everything before running the tests")
endif()
