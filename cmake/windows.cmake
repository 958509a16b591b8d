# The Windows build: cross-built with mingw-w64 (cmake/mingw-w64.cmake); its
# libraries and data as cmake/cross_deps.cmake says.
set(kelm_cross_target windows)
include(${CMAKE_CURRENT_LIST_DIR}/cross_deps.cmake)
# SDL's own list of the system libraries its static form needs. SDL2main is
# left out: mingw's start-up calls the game's plain main() in a windowed
# program too, and SDL does not insist on its own on Windows.
kelm_static_import(PkgConfig::SDL2 libSDL2.a LINK
  m kernel32 user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)

find_package(Threads REQUIRED)

# A player's Windows has no C++ runtime, libgcc or winpthread of mingw's:
# they go into the programs.
add_link_options(-static -static-libstdc++ -static-libgcc)
# What a player gets carries no symbols or debug sections: they are two
# fifths of kelm.exe, and nothing a player's machine uses.
add_link_options($<$<CONFIG:Release>:-s>)
