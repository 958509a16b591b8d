# Where the game's files are and how they are opened: only regular files,
# each bounded by its kind; the one reader of their comma-separated fields;
# and the problems met again and again, said once. Each test makes its own
# temporary folders.
kelm_test(platform_files_test
  SOURCES
    platform/data_files_test.cpp
    platform/game_folders_test.cpp
    platform/field_file_test.cpp
    platform/report_once_test.cpp
  LIBS kelm_core kelm_story_test_support)

# The UTF-8 to UTF-16 conversion Windows' file names go through: plain C++,
# so it is checked here too.
kelm_test(wide_text_test
  SOURCES platform/windows/wide_text_test.cpp ${PROJECT_SOURCE_DIR}/platform/windows/wide_text.cpp)
