# Test sounds are made by the tests themselves, with the one Ogg encoder.
add_library(kelm_audio_tones STATIC
  platform/audio_tones.cpp
  platform/audio_sound_files.cpp)
target_include_directories(kelm_audio_tones PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelm_audio_tones PUBLIC kelm_platform_core kelm_ogg_encoder)
kelm_warnings(kelm_audio_tones)

kelm_test(platform_audio_test
  SOURCES
    platform/audio_mixer_test.cpp
    platform/audio_headless_test.cpp
  LIBS kelm_platform kelm_audio_tones Threads::Threads)

# Headless mode stays on for the rest of a process once enabled, so the tests
# with a window and an audio device run in a binary of their own.
kelm_test(platform_audio_device_test
  SOURCES platform/audio_device_test.cpp
  LIBS kelm_platform kelm_audio_tones
  NO_LEAK_CHECK)

# Timings, not a test: run it by hand.
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(platform_audio_bench platform/audio_bench.cpp)
  target_link_libraries(platform_audio_bench PRIVATE kelm_platform kelm_audio_tones benchmark::benchmark)
  kelm_warnings(platform_audio_bench)
endif()
