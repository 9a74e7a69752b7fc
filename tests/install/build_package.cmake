# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Debian package from the build tree's install step, into a fresh folder so
# that no package of an earlier run can stand in for it.
#   cmake -DBUILD_DIR=<build> -DOUT=<folder> -P build_package.cmake

file(REMOVE_RECURSE "${OUT}")
execute_process(
  COMMAND cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT}"
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed (${result}); build everything before running the tests")
endif()
