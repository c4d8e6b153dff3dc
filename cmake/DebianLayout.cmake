# Run by CPack on the staged files of the Debian package: Debian keeps games in /usr/games, while a
# plain `cmake --install` puts the programs in <prefix>/bin. The game finds its data the same way from
# either folder (../share/tenshot).
file(GLOB staged_bins "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
if(staged_bins)
  file(MAKE_DIRECTORY "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games")
  foreach(program ${staged_bins})
    get_filename_component(name ${program} NAME)
    file(RENAME ${program} "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/games/${name}")
  endforeach()
  file(REMOVE_RECURSE "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin")
endif()
