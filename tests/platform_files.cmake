# Where the game's files are and how they are opened: only regular files,
# each bounded by its kind. Each test makes its own temporary folders.
kelm_test(platform_files_test
  SOURCES
    platform/data_files_test.cpp
    platform/game_folders_test.cpp
  LIBS kelm_core)
