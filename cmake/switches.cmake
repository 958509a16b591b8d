# Every switch of the build, in one table; each is read where its comment
# says. Set one with -DNAME=VALUE when configuring.
#
#   switch                      default              what it does                                         read in
#   KELM_OS                     linux                the folder under platform/ with what one system      platform/
#                                                    alone has: linux, windows, web or plain (the C++
#                                                    standard library and iconv); the Windows and browser
#                                                    builds set it themselves
#   KELM_STORY_DIR              story/demo           the story folder the game data is built from          story/, tools/
#   KELM_INSTALL_DATADIR        share/kelm           the installed game's data, under the prefix           platform/, install/
#   KELM_SANITIZE               OFF                  AddressSanitizer and UndefinedBehaviorSanitizer       here
#   KELM_TSAN                   OFF                  ThreadSanitizer, for the tests of code that runs      here, tests/
#                                                    threads (the mixer under the audio thread)
#   KELM_FUZZ                   OFF                  the libFuzzer targets instead of the game (clang)     tests/fuzz/
#   KELM_FUZZ_COVERAGE          OFF                  source coverage in the fuzz targets                   tests/fuzz/
#   KELM_TEST_TIMEOUT           900                  seconds a test may run before CTest stops it          tests/
#   KELM_CJK_FONT, _FAMILY,     Noto Sans CJK JP     the outline font the .dft fonts are baked from        tools/fontbake/
#     _STYLE                    Regular
#   KELM_STORY_ROW_PIXELS       544                  the widest row of story text (0: no limit)            tools/storyc/
#   KELM_STORY_WIDTH_WARNINGS   OFF                  rows too wide are warnings, not errors                tools/storyc/
#   KELM_DEPS_PREFIX            (none)               Windows and browser builds: build-deps.sh's libraries cmake/cross_deps.cmake
#   KELM_LINUX_GAME_DIR         (none)               the Windows build: the Linux build's game folder,     cmake/cross_deps.cmake
#                                                    whose data its tests play
#
# And one when the game runs, not when it is built: KELM_RENDERER=software
# or =accelerated in the environment overrides the game's choice of renderer
# (platform/sdl/window.cpp).
include(GNUInstallDirs)

set(KELM_OS linux CACHE STRING "The operating system folder under platform/ (linux, plain, windows or web)")
set_property(CACHE KELM_OS PROPERTY STRINGS linux plain windows web)
set(KELM_STORY_DIR ${PROJECT_SOURCE_DIR}/story/demo CACHE PATH "Story folder the game data is built from")
# Debian's games keep their data in share/games and their programs in games/
# (-DCMAKE_INSTALL_BINDIR=games).
set(KELM_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/kelm CACHE STRING
    "Folder of the installed game's data, relative to the prefix")
option(KELM_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(KELM_TSAN "Build with ThreadSanitizer (for the tests whose code runs threads)" OFF)
option(KELM_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(KELM_FUZZ_COVERAGE "Add source coverage to the fuzz targets" OFF)
set(KELM_TEST_TIMEOUT 900 CACHE STRING "Seconds a test may run before CTest stops it")
# Noto Sans CJK JP, from Debian's fonts-noto-cjk (SIL Open Font License 1.1).
set(KELM_CJK_FONT "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
    CACHE FILEPATH "Outline font the .dft fonts are baked from")
set(KELM_CJK_FAMILY "Noto Sans CJK JP" CACHE STRING "Family name of the face to bake")
set(KELM_CJK_STYLE "Regular" CACHE STRING "Style name of the face to bake")
set(KELM_STORY_ROW_PIXELS 544 CACHE STRING "Widest row of story text in pixels (0: no limit)")
option(KELM_STORY_WIDTH_WARNINGS "Report rows that are too wide as warnings only" OFF)
set(KELM_DEPS_PREFIX "" CACHE PATH "Where build-deps.sh put the libraries for a Windows or browser build")
set(KELM_LINUX_GAME_DIR "" CACHE PATH "The Linux build's game folder, whose data the Windows build's tests play")
