# The keyboard layouts: NAME.KBL files in <build>/dos/layouts/, generated from xkb-data and the
# Compose table by tools/layouts/kblgen.py, and the same data as C++ sources (vexel_layout_de ...)
# archived in libvexellayouts.a, one object per layout.
# Without Python 3 or the layout data the kit is built without layouts, and says so.
find_program(VEXEL_PYTHON3 NAMES python3)
if(NOT VEXEL_PYTHON3 OR NOT EXISTS /usr/share/X11/xkb/symbols/de
   OR NOT EXISTS /usr/share/X11/locale/en_US.UTF-8/Compose OR NOT EXISTS /usr/include/X11/keysymdef.h)
  message(STATUS "Keyboard layouts not built: they need python3, xkb-data, libx11-data and x11proto-dev")
  set(VEXEL_LAYOUTS_BUILT OFF CACHE INTERNAL "")
  return()
endif()
set(VEXEL_LAYOUTS_BUILT ON CACHE INTERNAL "")
set(kblgen ${src}/tools/layouts/kblgen.py)
set(layout_dir ${VEXEL_DOS_OUT}/layouts)
set(layout_src_dir ${layout_dir}/src)
execute_process(COMMAND ${VEXEL_PYTHON3} ${kblgen} --names
                OUTPUT_VARIABLE layout_lines OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" layout_lines "${layout_lines}")
set(layout_files)
set(layout_sources)
foreach(line ${layout_lines})
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 1 stem)
  list(GET fields 2 suffix)
  list(APPEND layout_files ${layout_dir}/${stem}.KBL)
  list(APPEND layout_sources ${layout_src_dir}/layout_${suffix}.cpp)
endforeach()
set(VEXEL_LAYOUT_FILES ${layout_files} CACHE INTERNAL "")
set(VEXEL_LAYOUT_SOURCES ${layout_sources} CACHE INTERNAL "")
set(VEXEL_LAYOUT_DIR ${layout_dir} CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${layout_files} ${layout_sources}
  COMMAND ${VEXEL_PYTHON3} ${kblgen} ${layout_dir} --cpp ${layout_src_dir}
  DEPENDS ${kblgen} ${src}/tools/layouts/xkb.py
  COMMENT "Layouts: generating NAME.KBL from xkb-data"
  VERBATIM)
add_custom_target(dos_layouts ALL DEPENDS ${layout_files} ${layout_sources})
vexel_dos_archive(libvexellayouts ${layout_sources})
add_dependencies(dos_libvexellayouts dos_layouts)
