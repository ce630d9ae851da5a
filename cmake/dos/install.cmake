# The installed DOS kit: headers in include/vexel, archives, start-up code, linker script and the
# flags files (with the prefix's own paths) in lib/vexel/dos, and in lib/cmake/vexel the CMake
# package (vexel::vexel, vexel::runtime, vexel::layouts), the toolchain file and what they include.
include(CMakePackageConfigHelpers)

set(kit_dir lib/vexel/dos)
file(GLOB runtime_headers CONFIGURE_DEPENDS ${rt}/include/*.h ${src}/runtime/include/*.h)
install(FILES ${src}/lib/vexel.h ${src}/lib/vexel_keys.h DESTINATION include/vexel)
# The runtime's C library headers, and its own: gateway and far memory, text console and clock.
install(FILES ${runtime_headers} ${rt}/include/new DESTINATION include/vexel/dos)
install(TARGETS vexel vexelrt EXPORT vexelTargets ARCHIVE DESTINATION ${kit_dir})
install(FILES ${kit}/crt0.o ${rt}/com.ld DESTINATION ${kit_dir})
# The layouts linked in (vexel::layouts) and the layout files, NAME.KBL.
if(VEXEL_LAYOUTS_BUILT)
  install(TARGETS vexellayouts EXPORT vexelTargets ARCHIVE DESTINATION ${kit_dir})
  install(FILES ${VEXEL_LAYOUT_FILES} DESTINATION ${kit_dir}/layouts)
endif()
install(EXPORT vexelTargets NAMESPACE vexel:: DESTINATION lib/cmake/vexel)
set_target_properties(vexelrt PROPERTIES EXPORT_NAME runtime)
install(CODE "
  include(\"${CMAKE_CURRENT_LIST_DIR}/dos-flags.cmake\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/flags_file.cmake\")
  get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  set(to \"\$ENV{DESTDIR}\${prefix}/${kit_dir}\")
  set(inc \"\${prefix}/include/vexel\")
  foreach(compiler ${flags_compilers})
    message(STATUS \"Installing: \${to}: the flags files for \${compiler}\")
    vexel_dos_write_flags(\"\${to}\" \${compiler} \"${gcc_include}\" \"\${prefix}/${kit_dir}/com.ld\"
        -isystem \"\${inc}/dos\" \"-I\${inc}\")
  endforeach()
")

configure_file(${CMAKE_CURRENT_LIST_DIR}/vexelConfig.cmake.in ${CMAKE_BINARY_DIR}/vexelConfig.cmake
               @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/vexelConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_BINARY_DIR}/vexelConfig.cmake ${CMAKE_BINARY_DIR}/vexelConfigVersion.cmake
              ${CMAKE_CURRENT_LIST_DIR}/dos-toolchain.cmake ${CMAKE_CURRENT_LIST_DIR}/dos-flags.cmake
              ${CMAKE_CURRENT_LIST_DIR}/vexel_dos_program.cmake
              ${CMAKE_CURRENT_LIST_DIR}/report_size.cmake
        DESTINATION lib/cmake/vexel)
