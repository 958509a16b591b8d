# The check of a game folder's pictures and sounds, on broken copies of the
# produced folder.
kelm_test(mediacheck_test
  SOURCES mediacheck/media_check_test.cpp
  LIBS kelm_mediacheck kelm_story_media kelm_resgen_test_support)
