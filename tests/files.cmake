# Where the game's files are and how they are opened and written. Each
# binary makes its own temporary folders.
kelm_test(files_data_test
  SOURCES files/data_files_test.cpp
  LIBS kelm_platform)

kelm_test(files_save_test
  SOURCES files/save_write_test.cpp files/game_folders_test.cpp
  LIBS kelm_core)

# The programs themselves: kelm-play from another folder, kelm alone, and an
# install into a temporary DESTDIR.
kelm_test(files_start_test
  SOURCES files/start_anywhere_test.cpp
  LIBS kelm_test_support)
target_compile_definitions(files_start_test PRIVATE
  KELM_PLAY="$<TARGET_FILE:kelm-play>" KELM_GAME="$<TARGET_FILE:kelm>"
  KELM_GAME_DIR="${KELM_GAME_DIR}" KELM_BUILD_DIR="${CMAKE_BINARY_DIR}" CMAKE_COMMAND="${CMAKE_COMMAND}")
add_dependencies(files_start_test kelm kelm-play)
