# The game's embedded module resources: the eight interface fonts (ids
# 100-107, type "GUI_RES") from Debian's DejaVu packages. zoltair-embed turns
# them into one source file of the library zl_embedded_resources, which joins
# the game's link group. Included from platform/ so the library exists before
# any folder links the game.
set(ZOLTAIR_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Folder holding the DejaVu TrueType fonts")

set(_zl_res_args "")
set(_zl_res_files "")
set(_zl_res_id 100)
foreach(font DejaVuSans DejaVuSans-Bold DejaVuSansCondensed DejaVuSansCondensed-Bold
             DejaVuSerif DejaVuSerif-Bold DejaVuSansMono DejaVuSansMono-Bold)
  set(file "${ZOLTAIR_FONT_DIR}/${font}.ttf")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "Font ${file} is missing: install fonts-dejavu-core and fonts-dejavu-extra (scripts/setup)")
  endif()
  list(APPEND _zl_res_args ${_zl_res_id} GUI_RES "${file}")
  list(APPEND _zl_res_files "${file}")
  math(EXPR _zl_res_id "${_zl_res_id} + 1")
endforeach()

set(_zl_res_out "${PROJECT_BINARY_DIR}/generated/embedded_resources.cpp")
add_custom_command(
  OUTPUT "${_zl_res_out}"
  COMMAND zoltair-embed "${_zl_res_out}" ${_zl_res_args}
  DEPENDS zoltair-embed ${_zl_res_files}
  COMMENT "Embedding module resources"
  VERBATIM)
add_library(zl_embedded_resources STATIC "${_zl_res_out}")
target_link_libraries(zl_embedded_resources PUBLIC zoltair_common)
set_property(GLOBAL APPEND PROPERTY ZOLTAIR_LIBS zl_embedded_resources)
