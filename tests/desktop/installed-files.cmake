# Installs the build into a scratch prefix and checks that the desktop finds the program there:
# its entry in the Calculator category and its icon in the icon theme's folders.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P installed-files.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/reckoner share/applications/reckoner.desktop share/icons/hicolor/32x32/apps/reckoner.png
             share/icons/hicolor/16x16/apps/reckoner.png share/reckoner/RECKONER.HLP)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/reckoner.desktop entry)
foreach(line "Exec=reckoner --desktop" "Icon=reckoner" "Categories=Utility;Calculator;")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
