# Writes the page with the build's version in it: a digest of the game's
# files, so a page that changed nothing keeps its version and the browser's
# offline copy, and any change gives a new one. Run as
#   cmake -DPAGE=<index.html> -DPAGE_DIR=<page folder> -P stamp_page.cmake
set(digests "")
foreach(name kelm.js kelm.wasm kelm.data kelm-story.js kelm-story.data)
  file(SHA256 ${PAGE_DIR}/${name} digest)
  string(APPEND digests ${digest})
endforeach()
file(SHA256 ${PAGE} digest)
string(APPEND digests ${digest})
string(SHA256 digest "${digests}")
string(SUBSTRING ${digest} 0 16 KELM_PAGE_VERSION)
configure_file(${PAGE} ${PAGE_DIR}/index.html @ONLY)
