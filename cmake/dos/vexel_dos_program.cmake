# vexel_dos_program(NAME.COM [BUDGET bytes] [SOURCES] file ...): a thin convenience over
# add_executable for a DOS program named in 8.3 form.  The target is the name's stem in lower case
# (VEXTEST.COM: target vextest), its output NAME.COM as given, linked to vexel::vexel; after each
# link the build prints the program's size, with a warning when it is not under the budget.
# Everything else is the target's own: target_include_directories, target_compile_definitions ...
set(VEXEL_DOS_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(vexel_dos_program name)
  cmake_parse_arguments(arg "" "BUDGET" "SOURCES" ${ARGN})
  set(sources ${arg_UNPARSED_ARGUMENTS} ${arg_SOURCES})
  string(LENGTH "${name}" length)
  if(NOT name MATCHES "^([A-Za-z0-9_~!#$%&@^-]+)[.]([Cc][Oo][Mm])$" OR length GREATER 12)
    message(FATAL_ERROR "vexel_dos_program(${name}): a DOS program's name is NAME.COM, NAME 1 to 8 characters")
  endif()
  set(stem ${CMAKE_MATCH_1})
  set(suffix ${CMAKE_MATCH_2})
  if(NOT sources)
    message(FATAL_ERROR "vexel_dos_program(${name}): no sources")
  endif()
  string(TOLOWER ${stem} target)
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${stem} SUFFIX .${suffix})
  target_link_libraries(${target} PRIVATE vexel::vexel)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DCOM=$<TARGET_FILE:${target}> -DBUDGET=${arg_BUDGET}
            -P ${VEXEL_DOS_CMAKE_DIR}/report_size.cmake
    VERBATIM)
endfunction()
