# The save file under a process killed while saving. Forks and kills, so it
# runs in a binary of its own.
kelm_test(save_crash_test
  SOURCES save/save_crash_test.cpp
  LIBS kelm_core kelm_story_test_support)
