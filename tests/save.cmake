# The save slots and savedata.dat: read, written whole, and kept aside when
# the game did not write it. Each test makes its own temporary folder.
kelm_test(save_test
  SOURCES
    save/save_file_test.cpp
    save/save_write_test.cpp
  LIBS kelm_core kelm_story_test_support)

# The save file under a process killed while saving. Forks and kills, so it
# runs in a binary of its own.
kelm_test(save_crash_test
  SOURCES save/save_crash_test.cpp
  LIBS kelm_core kelm_story_test_support)
