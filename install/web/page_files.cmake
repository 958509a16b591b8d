# Lays out the page's folder from what the link and the packager made: the
# module and the two data packages gzip-packed (the page unpacks them as they
# arrive, whatever the web server does), the two scripts as they are, and
# the page with the build's version in it: a digest of those files, so that
# a build that changed nothing keeps its version, and with it the players'
# offline copies, and any change gives a new one. Run as
#   cmake -DFROM=<link folder> -DPAGE=<index.html> -DPAGE_DIR=<page folder> -P page_files.cmake
find_program(GZIP gzip REQUIRED)
set(digests "")
foreach(name kelm.wasm kelm.data kelm-story.data)
  # -n: no name or time in the header, so the same bytes give the same file.
  execute_process(COMMAND ${GZIP} -9nc ${FROM}/${name} OUTPUT_FILE ${PAGE_DIR}/${name}.gz
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not pack ${FROM}/${name}")
  endif()
endforeach()
foreach(name kelm.js kelm-story.js)
  file(COPY_FILE ${FROM}/${name} ${PAGE_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()
foreach(name kelm.js kelm.wasm.gz kelm.data.gz kelm-story.js kelm-story.data.gz)
  file(SHA256 ${PAGE_DIR}/${name} digest)
  string(APPEND digests ${digest})
endforeach()
file(SHA256 ${PAGE} digest)
string(APPEND digests ${digest})
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 16 KELM_PAGE_VERSION)
configure_file(${PAGE} ${PAGE_DIR}/index.html @ONLY)
