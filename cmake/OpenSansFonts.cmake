# The widget kit's three Open Sans faces (and the stand-in's default font) come from the Debian
# package fonts-open-sans; the build copies them into the staged plug-in. Without them the
# configuration stops here, naming the package.
set(VANTOR_OPEN_SANS_DIR /usr/share/fonts/truetype/open-sans CACHE PATH "The folder of the fonts-open-sans package's files")
set(VANTOR_OPEN_SANS_FONTS)
foreach(face Regular Semibold Bold)
  set(font ${VANTOR_OPEN_SANS_DIR}/OpenSans-${face}.ttf)
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "The Debian package fonts-open-sans is missing (no ${font}): install it, as scripts/deps does")
  endif()
  list(APPEND VANTOR_OPEN_SANS_FONTS ${font})
endforeach()
