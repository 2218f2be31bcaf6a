# Install rules shared by the programs. Each rule names the package (component) its files go to:
# calc (reckoner-calc), terminal (reckoner) or desktop (reckoner-desktop).

# Manual pages are installed compressed, as man finds them and as Debian's policy asks.
function(reckoner_install_man_page source component)
  get_filename_component(name ${source} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/man/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${source} ${compressed}
    DEPENDS ${source} VERBATIM)
  add_custom_target(reckoner_man_${name} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION share/man/man1 COMPONENT ${component})
endfunction()
