# CMake toolchain file for DOS: tiny-model .COM programs for a 386 or later, compiled by g++ with
# GNU ld (-DVEXEL_DOS_COMPILER=gnu, the default) or by clang with ld.lld (llvm).
#
#   cmake -S app -B build -DCMAKE_TOOLCHAIN_FILE=PREFIX/lib/cmake/vexel/dos-toolchain.cmake \
#         -DCMAKE_PREFIX_PATH=PREFIX [-DVEXEL_DOS_COMPILER=llvm]
#
# An executable NAME becomes NAME.com: linked to an ELF file beside it (NAME.com.elf, its link map
# NAME.com.map) and turned into the .COM by objcopy in the same step.  Link it to vexel::vexel, or
# to vexel::runtime alone (find_package(vexel)): they bring the start-up code, first in the link,
# the linker script and the runtime.  LINK_OPTIONS go to the linker itself (ld or ld.lld).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(VEXEL_DOS_COMPILER gnu CACHE STRING "Compiler for DOS code: gnu (g++, GNU ld) or llvm (clang, ld.lld)")
set_property(CACHE VEXEL_DOS_COMPILER PROPERTY STRINGS gnu llvm)
# The compiler checks read this file again in projects of their own, and can link nothing yet.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VEXEL_DOS_COMPILER)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

include(${CMAKE_CURRENT_LIST_DIR}/dos-flags.cmake)
set(_vexel_compiler "${VEXEL_DOS_COMPILER}")
if(NOT DEFINED VEXEL_DOS_${_vexel_compiler}_TOOLS)
  message(FATAL_ERROR "VEXEL_DOS_COMPILER is gnu or llvm, not \"${_vexel_compiler}\"")
endif()
set(_vexel_names C_COMPILER CXX_COMPILER LINKER OBJCOPY AR SIZE)
foreach(_vexel_i RANGE 5)
  list(GET _vexel_names ${_vexel_i} _vexel_name)
  list(GET VEXEL_DOS_${_vexel_compiler}_TOOLS ${_vexel_i} _vexel_tool)
  find_program(VEXEL_DOS_${_vexel_compiler}_${_vexel_name} NAMES ${_vexel_tool})
  if(NOT VEXEL_DOS_${_vexel_compiler}_${_vexel_name} AND NOT _vexel_name STREQUAL "SIZE")
    message(FATAL_ERROR "DOS toolchain (${_vexel_compiler}): ${_vexel_tool} not found on PATH")
  endif()
  set(VEXEL_DOS_${_vexel_name} ${VEXEL_DOS_${_vexel_compiler}_${_vexel_name}})
endforeach()
set(CMAKE_C_COMPILER ${VEXEL_DOS_C_COMPILER})
set(CMAKE_CXX_COMPILER ${VEXEL_DOS_CXX_COMPILER})
set(CMAKE_ASM_COMPILER ${VEXEL_DOS_C_COMPILER})
set(CMAKE_LINKER ${VEXEL_DOS_LINKER})
set(CMAKE_OBJCOPY ${VEXEL_DOS_OBJCOPY})
set(CMAKE_AR ${VEXEL_DOS_AR})
set(CMAKE_SIZE ${VEXEL_DOS_SIZE})

# gcc's own headers by their folder (clang finds its own).
set(VEXEL_DOS_FLAGS ${VEXEL_DOS_${_vexel_compiler}_FLAGS})
if(_vexel_compiler STREQUAL "gnu")
  execute_process(COMMAND ${VEXEL_DOS_C_COMPILER} -print-file-name=include
                  OUTPUT_VARIABLE VEXEL_DOS_GCC_INCLUDE OUTPUT_STRIP_TRAILING_WHITESPACE)
  list(APPEND VEXEL_DOS_FLAGS -isystem ${VEXEL_DOS_GCC_INCLUDE})
endif()
list(JOIN VEXEL_DOS_FLAGS " " _vexel_flags)
list(JOIN VEXEL_DOS_CXX_FLAGS " " _vexel_cxx_flags)
list(JOIN VEXEL_DOS_${_vexel_compiler}_LINK_FLAGS " " _vexel_link_flags)
set(CMAKE_C_FLAGS_INIT "${_vexel_flags}")
set(CMAKE_ASM_FLAGS_INIT "${_vexel_flags}")
set(CMAKE_CXX_FLAGS_INIT "${_vexel_flags} ${_vexel_cxx_flags}")

# The link: the options of the target and of what it links (vexel::runtime's linker script and
# start-up object first), its objects, its libraries as one group; then the .COM from the ELF file.
set(_vexel_link "<CMAKE_LINKER> ${_vexel_link_flags} <LINK_FLAGS> <OBJECTS> -o <TARGET>.elf -Map=<TARGET>.map \
--start-group <LINK_LIBRARIES> --end-group")
set(_vexel_to_com "\"${CMAKE_OBJCOPY}\" -O binary <TARGET>.elf <TARGET>")
foreach(_vexel_lang C CXX ASM)
  set(CMAKE_${_vexel_lang}_LINK_EXECUTABLE "${_vexel_link}" "${_vexel_to_com}")
  set(CMAKE_EXECUTABLE_SUFFIX_${_vexel_lang} .com)
endforeach()
unset(_vexel_compiler)
