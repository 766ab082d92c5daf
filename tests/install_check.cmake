# Installs the build into a scratch prefix and checks that the game, its assets,
# the desktop entry and the icon are where a desktop looks for them.
# Run as: cmake -DBUILD_DIR=... -DPREFIX=... -P install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc})")
endif()
foreach(f bin/plinthar
          share/applications/plinthar.desktop
          share/icons/hicolor/scalable/apps/plinthar.svg
          share/plinthar/assets/i18n/ui.json
          share/plinthar/assets/templates/props/Crate.json
          share/plinthar/assets/sprites/props/Crate.png)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/plinthar.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=plinthar" "Icon=plinthar" "Categories=Game;")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks \"${line}\"")
  endif()
endforeach()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/plinthar.desktop RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate refuses the entry")
  endif()
endif()
# The installed game starts from its own assets (the build tree's are not asked for).
execute_process(COMMAND ${PREFIX}/bin/plinthar --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed game does not start: ${out}")
endif()
file(REMOVE_RECURSE ${PREFIX})
