# The DOS build, from the top-level build: cmake/dos configured a second time with the DOS toolchain
# (dos-toolchain.cmake) and built as part of this build, as the target dos; its programs and the kit
# land in <build>/dos/, and `cmake --install` installs its kit.  With VEXEL_DOS_SECOND_COMPILER set,
# the same build with the other compiler too, as the target dos-<compiler> into <build>/dos-<compiler>/
# (CI builds both).
include(ExternalProject)

set(VEXEL_DOS_COMPILER gnu CACHE STRING
    "Compiler of the DOS build (<build>/dos): gnu (g++, GNU ld) or llvm (clang, ld.lld)")
set_property(CACHE VEXEL_DOS_COMPILER PROPERTY STRINGS gnu llvm)
set(VEXEL_DOS_SECOND_COMPILER "" CACHE STRING
    "Empty, or a second compiler (gnu or llvm) whose DOS build goes to <build>/dos-<compiler>")

set(VEXEL_DOS_OUT ${CMAKE_BINARY_DIR}/dos)
set(VEXEL_DOS_BINARY_DIR ${CMAKE_BINARY_DIR}/dos-cmake/${VEXEL_DOS_COMPILER})
# Its keyboard layouts, for the tests and the web page: <build>/dos/layouts/ (VEXEL_LAYOUT_DIR).
include(${CMAKE_CURRENT_LIST_DIR}/layout_list.cmake)
vexel_layout_list(${VEXEL_DOS_OUT}/layouts)
if(VEXEL_DOS_SECOND_COMPILER)
  set(VEXEL_DOS_SECOND_OUT ${CMAKE_BINARY_DIR}/dos-${VEXEL_DOS_SECOND_COMPILER})
endif()

# The compilers a program can be built with here, against the kit (the kit tests use each).
set(VEXEL_KIT_COMPILERS gnu)
find_program(VEXEL_KIT_CLANGXX NAMES clang++)
find_program(VEXEL_KIT_LLD NAMES ld.lld)
find_program(VEXEL_KIT_LLVM_OBJCOPY NAMES llvm-objcopy)
if(VEXEL_KIT_CLANGXX AND VEXEL_KIT_LLD AND VEXEL_KIT_LLVM_OBJCOPY)
  list(APPEND VEXEL_KIT_COMPILERS llvm)
endif()

# One DOS build per compiler, each in a CMake build folder of its own under <build>/dos-cmake/.
function(vexel_dos_build target compiler kit_dir)
  ExternalProject_Add(${target}
    SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}
    BINARY_DIR ${CMAKE_BINARY_DIR}/dos-cmake/${compiler}
    PREFIX ${CMAKE_BINARY_DIR}/dos-cmake/${compiler}-steps
    CMAKE_CACHE_ARGS -DVEXEL_DOS_COMPILER:STRING=${compiler} -DVEXEL_DOS_KIT_DIR:PATH=${kit_dir}
                     -DVEXEL_TESTS:BOOL=${VEXEL_TESTS} -DVEXEL_CONTACT:STRING=${VEXEL_CONTACT}
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE)
endfunction()

vexel_dos_build(dos ${VEXEL_DOS_COMPILER} ${VEXEL_DOS_OUT})
# Its install, with no build type: the DOS build has none (its flags are the kit's own).
install(CODE "
  set(vexel_install_config \"\${CMAKE_INSTALL_CONFIG_NAME}\")
  set(CMAKE_INSTALL_CONFIG_NAME \"\")
  include(\"${VEXEL_DOS_BINARY_DIR}/cmake_install.cmake\")
  set(CMAKE_INSTALL_CONFIG_NAME \"\${vexel_install_config}\")
")
if(VEXEL_DOS_SECOND_COMPILER)
  if(VEXEL_DOS_SECOND_COMPILER STREQUAL VEXEL_DOS_COMPILER)
    message(FATAL_ERROR "VEXEL_DOS_SECOND_COMPILER is the DOS build's own compiler")
  endif()
  vexel_dos_build(dos-${VEXEL_DOS_SECOND_COMPILER} ${VEXEL_DOS_SECOND_COMPILER} ${VEXEL_DOS_SECOND_OUT})
endif()

# Exact instruction counts of the keyboard interrupt and the readers in VEXTEST.COM's own machine
# code, against their budgets (run by the Unicorn emulator: cmake/python.cmake), with the second
# build's figures beside them; the same with the install options and the key hook, in the example
# that uses them: figures, and the checks of each path's ports, registers and stack.
if(VEXEL_TESTS)
  set(beside)
  if(VEXEL_DOS_SECOND_COMPILER)
    set(beside --beside ${VEXEL_DOS_SECOND_COMPILER} ${VEXEL_DOS_SECOND_OUT}/VEXTEST.COM
               ${VEXEL_DOS_SECOND_OUT}/VEXTEST.COM.elf)
  endif()
  add_test(NAME dos_instruction_counts
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/bench/dos/count_instructions.py
                   ${VEXEL_DOS_OUT}/VEXTEST.COM ${VEXEL_DOS_OUT}/VEXTEST.COM.elf ${beside})
  add_test(NAME dos_option_counts
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/bench/dos/count_options.py
                   ${VEXEL_DOS_OUT}/KEYOPTS.COM ${VEXEL_DOS_OUT}/KEYOPTS.COM.elf)
endif()
