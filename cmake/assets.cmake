# Build-time assets: SVG sprites rasterised to PNG and the game's font, written
# into ${PLINTHAR_BUILD_ASSETS}. Hand-written assets (templates, scenes, data)
# are read straight from the source tree.
file(GLOB_RECURSE PLINTHAR_SVG_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.svg)
set(PLINTHAR_ASSET_OUTPUTS)
find_program(RSVG_CONVERT rsvg-convert)
foreach(svg ${PLINTHAR_SVG_SOURCES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${svg})
  string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
  set(out ${PLINTHAR_BUILD_ASSETS}/${rel_png})
  get_filename_component(out_dir ${out} DIRECTORY)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${RSVG_CONVERT} -f png -o ${out} ${svg}
    DEPENDS ${svg}
    COMMENT "Rasterising ${rel}" VERBATIM)
  list(APPEND PLINTHAR_ASSET_OUTPUTS ${out})
endforeach()

# Sprite settings (pixels per unit, pivot, filter) travel with the pictures.
file(GLOB_RECURSE PLINTHAR_SPRITE_SETTINGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sprites/*.sprite.json)
foreach(meta ${PLINTHAR_SPRITE_SETTINGS})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/assets ${meta})
  set(out ${PLINTHAR_BUILD_ASSETS}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${meta} ${out}
    DEPENDS ${meta} VERBATIM)
  list(APPEND PLINTHAR_ASSET_OUTPUTS ${out})
endforeach()

set(DEJAVU_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(DEJAVU_BOLD /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(font ${DEJAVU_FONT} ${DEJAVU_BOLD})
  if(EXISTS ${font})
    get_filename_component(name ${font} NAME)
    set(out ${PLINTHAR_BUILD_ASSETS}/fonts/${name})
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E copy ${font} ${out}
      DEPENDS ${font} VERBATIM)
    list(APPEND PLINTHAR_ASSET_OUTPUTS ${out})
  endif()
endforeach()

add_custom_target(plinthar_assets ALL DEPENDS ${PLINTHAR_ASSET_OUTPUTS})
