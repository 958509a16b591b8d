kelm_test(game_test
  SOURCES
    game/game_fixture.cpp
    game/typewriter_test.cpp
    game/reading_test.cpp
    game/panels_test.cpp
    game/lifecycle_test.cpp
    game/guards_test.cpp
    game/soak_test.cpp
  LIBS kelm_core)
