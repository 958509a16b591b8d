# Where the game's files are and how they are opened and written. Each
# binary makes its own temporary folders.
kelm_test(files_data_test
  SOURCES files/data_files_test.cpp
  LIBS kelm_platform)

kelm_test(files_save_test
  SOURCES files/save_write_test.cpp files/game_folders_test.cpp
  LIBS kelm_core)

