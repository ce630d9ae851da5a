# The keyboard layouts: NAME.KBL files in <kit>/layouts/, generated from xkb-data and the Compose
# table by tools/layouts/kblgen.py, and the same data as C++ sources (vexel_layout_de ...) archived
# in libvexellayouts.a (vexel::layouts), one object per layout.
# Without Python 3 or the layout data the kit is built without layouts, and says so.
include(${CMAKE_CURRENT_LIST_DIR}/layout_list.cmake)
vexel_layout_list(${kit}/layouts)
if(NOT VEXEL_LAYOUTS_BUILT)
  message(STATUS "Keyboard layouts not built: they need python3, xkb-data, libx11-data and x11proto-dev")
  return()
endif()
set(kblgen ${src}/tools/layouts/kblgen.py)
add_custom_command(
  OUTPUT ${VEXEL_LAYOUT_FILES} ${VEXEL_LAYOUT_SOURCES}
  COMMAND ${VEXEL_PYTHON3} ${kblgen} ${VEXEL_LAYOUT_DIR} --cpp ${VEXEL_LAYOUT_DIR}/src
  DEPENDS ${kblgen} ${src}/tools/layouts/xkb.py
  COMMENT "Layouts: generating NAME.KBL from xkb-data"
  VERBATIM)
add_custom_target(layouts ALL DEPENDS ${VEXEL_LAYOUT_FILES} ${VEXEL_LAYOUT_SOURCES})
add_library(vexellayouts STATIC ${VEXEL_LAYOUT_SOURCES})
add_dependencies(vexellayouts layouts)
target_link_libraries(vexellayouts PUBLIC vexel)
set_target_properties(vexellayouts PROPERTIES EXPORT_NAME layouts)
add_library(vexel::layouts ALIAS vexellayouts)
