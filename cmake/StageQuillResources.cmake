# cmake -DSOURCE=<the kit's Resources> -DDESTINATION=<the staged Resources> -DFONTS=<font files, separated by |> -P
# Stages the kit's pictures as copies, with the Open Sans files copied into Shared/Fonts. A link of
# the whole folder, as earlier builds staged it, goes first, so no copy lands in the source tree.
if(IS_SYMLINK ${DESTINATION})
  file(REMOVE ${DESTINATION})
endif()
file(REMOVE_RECURSE ${DESTINATION})
file(COPY ${SOURCE}/ DESTINATION ${DESTINATION})
file(MAKE_DIRECTORY ${DESTINATION}/Shared/Fonts)
string(REPLACE "|" ";" FONTS "${FONTS}")
foreach(font IN LISTS FONTS)
  get_filename_component(name ${font} NAME)
  file(COPY_FILE ${font} ${DESTINATION}/Shared/Fonts/${name})
endforeach()
