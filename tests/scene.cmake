# The scene machinery, the title and the load menu, each through the real
# frame pass; the load menu drawn over pictures the tests write themselves.
kelm_test(scene_test
  SOURCES
    scene/scene_mgr_test.cpp
    scene/title_test.cpp
    scene/load_scene_test.cpp
    support/screen_fixture.cpp
    platform/graphics_support.cpp
  LIBS kelm_core kelm_test_game kelm_test_support PNG::PNG)
