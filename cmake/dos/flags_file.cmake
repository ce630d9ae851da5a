# Writes the DOS flags as response files for g++ and ld into a kit folder: vexel-dos.flags
# (VEXEL_DOS_CODE_FLAGS, then the include options given) and vexel-dos.ldflags
# (VEXEL_DOS_LINK_FLAGS and the linker script given).  Used by the build and by the install.
function(vexel_dos_write_flags dir linker_script)
  set(code ${VEXEL_DOS_CODE_FLAGS} ${ARGN})
  set(link ${VEXEL_DOS_LINK_FLAGS} -T ${linker_script})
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
  file(WRITE ${dir}/vexel-dos.flags "${code_text}")
  file(WRITE ${dir}/vexel-dos.ldflags "${link_text}")
endfunction()
