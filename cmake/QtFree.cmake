# SPDX-FileCopyrightText: 2026 Quarnholt Software
# SPDX-License-Identifier: GPL-3.0-or-later

# The layers below the widgets are plain C++: runtime/, resources/, the framework's base
# and the calculator's core never link Qt, so that their tests run without a display and
# any Qt-free program can use them. pultino_check_qt_free fails the configuration when
# one of the named targets links Qt, directly or through any library it links.

# The targets and library names `target` links, directly and through the libraries it
# links, into the variable `out`.
function(pultino_link_closure target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libraries ${current} ${property})
      if(NOT libraries)
        continue()
      endif()
      foreach(library IN LISTS libraries)
        # $<LINK_ONLY:x> and similar wrappers name a library all the same.
        string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" library "${library}")
        if(library AND NOT library MATCHES "^\\$<")
          list(APPEND pending ${library})
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(REMOVE_ITEM seen ${target})
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(pultino_check_qt_free)
  foreach(target IN LISTS ARGN)
    pultino_link_closure(${target} linked)
    set(qt "")
    foreach(library IN LISTS linked)
      if(library MATCHES "^Qt[0-9]*::|(^|/)lib[Qq]t[0-9]|^[Qq]t[0-9]")
        list(APPEND qt ${library})
      endif()
    endforeach()
    if(qt)
      message(FATAL_ERROR "${target} is a Qt-free library but links ${qt}")
    endif()
  endforeach()
endfunction()
