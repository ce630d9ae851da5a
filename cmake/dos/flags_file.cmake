# Writes the DOS flags of one compiler (dos-flags.cmake) as response files into a kit folder, for
# Makefile and command-line users: for gnu vexel-dos.flags (g++) and vexel-dos.ldflags (ld), for
# llvm vexel-dos-llvm.flags (clang++) and vexel-dos-llvm.ldflags (ld.lld).  The code flags end with
# the include options given, then (gnu) gcc's own header folder; the link flags with the script.
# Used by the DOS build and by the install.
function(vexel_dos_write_flags dir compiler gcc_include linker_script)
  set(code ${VEXEL_DOS_${compiler}_FLAGS} ${VEXEL_DOS_CXX_FLAGS} ${ARGN})
  set(name vexel-dos)
  if(compiler STREQUAL "gnu")
    list(APPEND code -isystem ${gcc_include})
  else()
    set(name vexel-dos-${compiler})
  endif()
  set(link ${VEXEL_DOS_${compiler}_LINK_FLAGS} -T ${linker_script})
  foreach(kind code link)
    set(text "")
    foreach(arg ${${kind}})
      # A response file splits at white space; quote what holds any.
      if(arg MATCHES "[ \t\"'\\\\]")
        string(REPLACE "\\" "\\\\" arg "${arg}")
        string(REPLACE "\"" "\\\"" arg "${arg}")
        set(arg "\"${arg}\"")
      endif()
      string(APPEND text "${arg}\n")
    endforeach()
    set(${kind}_text "${text}")
  endforeach()
  file(WRITE ${dir}/${name}.flags "${code_text}")
  file(WRITE ${dir}/${name}.ldflags "${link_text}")
endfunction()
