# The build's Python 3, Python3_EXECUTABLE, for its generators and its tests: the first python3 on
# PATH that has the Unicorn CPU emulator's binding, which the DOS instruction counters run on
# (Debian's python3-unicorn serves the system's python3, and a pyenv or virtual environment ahead
# of it on PATH lacks it); failing that, FindPython's own choice.  -DPython3_EXECUTABLE=... names
# another.
if(NOT Python3_EXECUTABLE)
  string(REPLACE ":" ";" path_dirs "$ENV{PATH}")
  foreach(dir ${path_dirs})
    if(IS_ABSOLUTE ${dir} AND EXISTS ${dir}/python3)
      execute_process(COMMAND ${dir}/python3 -c "import unicorn"
                      RESULT_VARIABLE no_unicorn OUTPUT_QUIET ERROR_QUIET)
      if(no_unicorn EQUAL 0)
        set(Python3_EXECUTABLE ${dir}/python3 CACHE FILEPATH "The Python 3 of the build and its tests")
        break()
      endif()
    endif()
  endforeach()
endif()
find_package(Python3 COMPONENTS Interpreter)
