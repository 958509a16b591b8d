# Cross-building for 64-bit Windows with Debian's mingw-w64. The posix
# flavour of the compiler is the one whose C++ runtime has std::thread.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(kelm_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${kelm_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${kelm_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${kelm_mingw}-windres)
set(CMAKE_AR ${kelm_mingw}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${kelm_mingw}-gcc-ranlib-posix CACHE FILEPATH "")

# Libraries and headers come from the mingw sysroot and the dependency
# prefix only, never from the Linux system's /usr.
set(CMAKE_FIND_ROOT_PATH /usr/${kelm_mingw} ${KELM_DEPS_PREFIX})
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELM_DEPS_PREFIX)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and the game's own checks run the programs under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
