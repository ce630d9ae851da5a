# The engine's sources, every .cpp directly in lib/ and in lib/options/ (the install options):
# the one list that the host build (lib/) and the DOS build (cmake/dos/) both compile.
file(GLOB VEXEL_ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp
     ${CMAKE_CURRENT_LIST_DIR}/options/*.cpp)
