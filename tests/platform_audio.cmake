# Test tones are encoded by the tests themselves, with libvorbisenc.
add_library(kelm_audio_tones STATIC platform/audio_tones.cpp)
target_include_directories(kelm_audio_tones PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(kelm_audio_tones PUBLIC PkgConfig::VORBIS)
kelm_warnings(kelm_audio_tones)

kelm_test(platform_audio_test
  SOURCES
    platform/audio_mixer_test.cpp
  LIBS kelm_platform kelm_audio_tones Threads::Threads)
