# Splits the Linux build's game data into the page's two packages: what the
# title and the load menu need, which the page waits for, and the rest,
# fetched behind the title. Run as
#   cmake -DFROM=<game folder> -DTITLE=<folder> -DSTORY=<folder> -P split_data.cmake
# Every file lands in exactly one of the two folders.
set(title_files
  # The game's description and the fonts are read at start; the title's pictures and music; the load
  # menu's item pictures and the story tables, small beside the fonts.
  resource/game.dat
  resource/azuki.dft
  resource/default.dft
  resource/img/title/*
  resource/img/item/*
  resource/sound/BGM_y3.ogg
  resource/text/*)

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
