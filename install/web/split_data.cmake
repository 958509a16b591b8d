# Splits the Linux build's game data into the page's two packages: what the
# title and the load menu need (title_files.txt), which the page waits for,
# and the rest, fetched behind the title. Run as
#   cmake -DFROM=<game folder> -DTITLE=<folder> -DSTORY=<folder> -P split_data.cmake
# Every file lands in exactly one of the two folders.
# The patterns are in title_files.txt, which kelm-pack reads too.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/title_files.txt title_files REGEX "^[^#]")

file(REMOVE_RECURSE ${TITLE} ${STORY})
file(GLOB_RECURSE all RELATIVE ${FROM} ${FROM}/resource/* ${FROM}/images/*)
foreach(file IN LISTS all)
  set(into ${STORY})
  foreach(pattern IN LISTS title_files)
    string(REPLACE "*" "[^/]+" regex "^${pattern}$")
    string(REPLACE "." "\\." regex "${regex}")
    if(file MATCHES "${regex}")
      set(into ${TITLE})
    endif()
  endforeach()
  get_filename_component(folder ${into}/${file} DIRECTORY)
  file(COPY ${FROM}/${file} DESTINATION ${folder})
endforeach()
