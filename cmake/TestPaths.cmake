# define_test_paths(TARGET NAME="VALUE"...): the tests find their data and the batch program by
# absolute paths of this build. Only the test files that name one of them, themselves or through a
# header of tests/, are compiled with them: every other test file then compiles the same in any
# clone, and the compiler cache serves it to a fresh clone in another folder. An edit to a test
# file runs the (quick) configuration again, so that a file that starts naming them gets them.

# Sets OUT to TRUE when FILE mentions one of WORDS.
function(_names_any_of file words out)
  file(READ ${file} text)
  foreach(word ${words})
    string(FIND "${text}" "${word}" at)
    if(at GREATER_EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(define_test_paths target)
  set(carriers)
  foreach(definition ${ARGN})
    string(REGEX REPLACE "=.*" "" name "${definition}")
    list(APPEND carriers ${name})
  endforeach()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.h)
  get_target_property(sources ${target} SOURCES)

  # A header that names a path, or includes a header that does, passes the need on.
  set(grown TRUE)
  while(grown)
    set(grown FALSE)
    foreach(header ${headers})
      get_filename_component(header_name ${header} NAME)
      if(NOT header_name IN_LIST carriers)
        _names_any_of(${header} "${carriers}" needs)
        if(needs)
          list(APPEND carriers ${header_name})
          set(grown TRUE)
        endif()
      endif()
    endforeach()
  endwhile()

  set(users)
  foreach(source ${sources})
    _names_any_of(${source} "${carriers}" needs)
    if(needs)
      list(APPEND users ${source})
    endif()
  endforeach()
  set_property(SOURCE ${users} APPEND PROPERTY COMPILE_DEFINITIONS ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${sources} ${headers})
endfunction()
