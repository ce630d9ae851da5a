# The keyboard layouts the generator (tools/layouts/kblgen.py) makes into the folder dir: sets
# VEXEL_LAYOUTS_BUILT (OFF without Python 3 or the layout data: xkb-data, libx11-data,
# x11proto-dev), VEXEL_LAYOUT_DIR, VEXEL_LAYOUT_FILES (dir/NAME.KBL) and VEXEL_LAYOUT_SOURCES
# (dir/src/layout_NAME.cpp).  Both the DOS build and the top-level build (tests, web page) use it.
macro(vexel_layout_list dir)
  if(NOT VEXEL_PYTHON3 AND Python3_EXECUTABLE)
    set(VEXEL_PYTHON3 ${Python3_EXECUTABLE}) # the top-level build's one Python
  endif()
  find_program(VEXEL_PYTHON3 NAMES python3)
  set(VEXEL_LAYOUT_DIR ${dir})
  set(VEXEL_LAYOUT_FILES)
  set(VEXEL_LAYOUT_SOURCES)
  if(NOT VEXEL_PYTHON3 OR NOT EXISTS /usr/share/X11/xkb/symbols/de
     OR NOT EXISTS /usr/share/X11/locale/en_US.UTF-8/Compose OR NOT EXISTS /usr/include/X11/keysymdef.h)
    set(VEXEL_LAYOUTS_BUILT OFF)
  else()
    set(VEXEL_LAYOUTS_BUILT ON)
    execute_process(COMMAND ${VEXEL_PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/../../tools/layouts/kblgen.py --names
                    OUTPUT_VARIABLE vexel_layout_lines OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" vexel_layout_lines "${vexel_layout_lines}")
    foreach(vexel_layout_line ${vexel_layout_lines})
      string(REPLACE " " ";" vexel_layout_fields "${vexel_layout_line}")
      list(GET vexel_layout_fields 1 vexel_layout_stem)
      list(GET vexel_layout_fields 2 vexel_layout_suffix)
      list(APPEND VEXEL_LAYOUT_FILES ${dir}/${vexel_layout_stem}.KBL)
      list(APPEND VEXEL_LAYOUT_SOURCES ${dir}/src/layout_${vexel_layout_suffix}.cpp)
    endforeach()
  endif()
endmacro()
