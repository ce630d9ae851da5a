# The installed DOS kit: headers in include/vexel, archives, start-up code, linker script and the
# flags (with the prefix's own paths) in lib/vexel/dos, and the CMake package in lib/cmake/vexel.
include(CMakePackageConfigHelpers)

set(kit_dir lib/vexel/dos)
file(GLOB runtime_headers CONFIGURE_DEPENDS ${src}/runtime/dos/include/*.h ${src}/runtime/include/*.h)
install(FILES ${src}/lib/vexel.h ${src}/lib/vexel_keys.h DESTINATION include/vexel)
# The runtime's C library headers, and its own: gateway and far memory, text console and clock.
install(FILES ${runtime_headers} ${src}/runtime/dos/include/new DESTINATION include/vexel/dos)
install(FILES ${VEXEL_DOS_OUT}/libvexel.a ${VEXEL_DOS_OUT}/libvexelrt.a ${VEXEL_DOS_CRT0}
              ${src}/runtime/dos/com.ld
        DESTINATION ${kit_dir})
install(CODE "
  set(VEXEL_DOS_CODE_FLAGS \"${VEXEL_DOS_CODE_FLAGS}\")
  set(VEXEL_DOS_LINK_FLAGS \"${VEXEL_DOS_LINK_FLAGS}\")
  include(\"${CMAKE_CURRENT_SOURCE_DIR}/flags_file.cmake\")
  get_filename_component(prefix \"\${CMAKE_INSTALL_PREFIX}\" ABSOLUTE)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${prefix}/${kit_dir}/vexel-dos.flags, vexel-dos.ldflags\")
  vexel_dos_write_flags(\"\$ENV{DESTDIR}\${prefix}/${kit_dir}\" \"\${prefix}/${kit_dir}/com.ld\"
      -isystem \"\${prefix}/include/vexel/dos\" -isystem \"${gcc_include}\" \"-I\${prefix}/include/vexel\")
")

configure_file(${CMAKE_CURRENT_SOURCE_DIR}/vexelConfig.cmake.in
               ${CMAKE_CURRENT_BINARY_DIR}/vexelConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/vexelConfigVersion.cmake
    VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion ARCH_INDEPENDENT)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vexelConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/vexelConfigVersion.cmake
        DESTINATION lib/cmake/vexel)
