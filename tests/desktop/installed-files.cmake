# Installs the build into a scratch prefix and checks that the desktop finds the program there:
# its entry in the Calculator category, its metadata and its icon in the icon theme's folders,
# all under the application id.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DID=... -P installed-files.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(files bin/reckoner bin/reckoner-desktop share/applications/${ID}.desktop share/metainfo/${ID}.metainfo.xml
          share/reckoner/RECKONER.HLP)
foreach(size 16 22 24 32 48 64 96 128 256)
  list(APPEND files share/icons/hicolor/${size}x${size}/apps/${ID}.png)
endforeach()
foreach(file ${files})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/${ID}.desktop entry)
# A file manager's "Open with" hands over the files the program takes at start.
foreach(line "Exec=reckoner-desktop %F\n" "MimeType=text/plain;\n" "Icon=${ID}" "Categories=Utility;Calculator;")
  string(FIND "${entry}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "the desktop entry lacks ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
