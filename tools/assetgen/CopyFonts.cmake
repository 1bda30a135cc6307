# Copies the game's outline font from Debian's packages, found under /usr/share/fonts,
# and the licence notices of both fonts (the dot font fonts/RE120v.ttf is made by
# assetgen from fonts-dotgothic16):
#   fonts-vlgothic VL-PGothic-Regular.ttf -> fonts/arial.ttf  (outline, Latin and Japanese)
# Run with -DFONT_DIR=<dir> -DSTAMP=<file>; stops with a message naming the
# missing package instead of leaving a font out.
cmake_minimum_required(VERSION 3.21)  # file(COPY_FILE)
if(NOT FONT_ROOT)
  set(FONT_ROOT /usr/share/fonts)
endif()

function(copy_font file package target)
  file(GLOB_RECURSE found FOLLOW_SYMLINKS ${FONT_ROOT}/*/${file})
  if(NOT found)
    message(FATAL_ERROR "Font ${file} not found under ${FONT_ROOT}: install the Debian package "
                        "${package} (scripts/install-deps.sh does).")
  endif()
  list(SORT found)
  list(GET found 0 source)
  file(COPY_FILE ${source} ${FONT_DIR}/${target} ONLY_IF_DIFFERENT)
endfunction()

# The fonts' licences ask for their notices to travel with the fonts.
function(copy_notice package target)
  set(notice /usr/share/doc/${package}/copyright)
  if(EXISTS ${notice})
    file(COPY_FILE ${notice} ${FONT_DIR}/${target} ONLY_IF_DIFFERENT)
  else()
    message(WARNING "${notice} is missing: the licence notice of ${package} is not copied")
  endif()
endfunction()

file(MAKE_DIRECTORY ${FONT_DIR})
copy_font(VL-PGothic-Regular.ttf fonts-vlgothic arial.ttf)
copy_notice(fonts-dotgothic16 RE120v.ttf.copyright)
copy_notice(fonts-vlgothic arial.ttf.copyright)
file(TOUCH ${STAMP})
