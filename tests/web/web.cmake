# The browser page's frame loop, simulated: it builds and runs on Linux,
# since the rule that ends a frame's wait is plain C++.
kelm_test(web_frame_wait_test
  SOURCES web/frame_wait_test.cpp
  LIBS kelm_platform)
