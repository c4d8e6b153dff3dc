# Installing the game as a Linux desktop expects it, and packing it as a Debian package.
# `cmake --install build [--prefix P]` (DESTDIR works too) and `make package`.
include(GNUInstallDirs)

set(desktop_dir ${CMAKE_SOURCE_DIR}/Data/Desktop)
set(generated_dir ${CMAKE_BINARY_DIR}/generated/install)
set(app_id org.tenshot.Tenshot)
set(icon_sizes 64 128 256 512)
file(MAKE_DIRECTORY ${generated_dir})

configure_file(${desktop_dir}/${app_id}.metainfo.xml ${generated_dir}/${app_id}.metainfo.xml @ONLY)
configure_file(${desktop_dir}/changelog ${generated_dir}/changelog @ONLY)

find_program(TENSHOT_GZIP gzip REQUIRED)
find_program(TENSHOT_RSVG_CONVERT rsvg-convert)
find_program(TENSHOT_HELP2MAN help2man)

# Icons in the sizes menus ask for, drawn from the one scalable picture so they never differ.
set(icon_files)
if(TENSHOT_RSVG_CONVERT)
  foreach(size ${icon_sizes})
    set(png ${generated_dir}/icons/${size}/tenshot.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generated_dir}/icons/${size}
      COMMAND ${TENSHOT_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${desktop_dir}/tenshot.svg
      DEPENDS ${desktop_dir}/tenshot.svg
      COMMENT "Drawing the ${size} px icon")
    list(APPEND icon_files ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(STATUS "rsvg-convert not found: only the scalable icon is installed (scripts/install-deps installs it)")
endif()

# Manual pages made from the commands' own --help and --version, so they never drift from them.
set(man_files)
if(TENSHOT_HELP2MAN)
  foreach(command tenshot tenshot-levels)
    if(command STREQUAL "tenshot")
      set(man_name "a puzzle game: shoot numbers up the columns, clear pairs that make 10")
    else()
      set(man_name "make, solve, check and publish Tenshot levels")
    endif()
    set(page ${generated_dir}/${command}.6)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${TENSHOT_HELP2MAN} --no-info --no-discard-stderr --section=6 --help-option=--help-all "--name=${man_name}"
              --output=${page} $<TARGET_FILE:${command}>
      COMMAND ${TENSHOT_GZIP} -9nf ${page}
      DEPENDS ${command}
      COMMENT "Writing the manual page of ${command}")
    list(APPEND man_files ${page}.gz)
  endforeach()
  install(FILES ${man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no manual pages (scripts/install-deps installs it)")
endif()

add_custom_command(OUTPUT ${generated_dir}/changelog.gz
  COMMAND ${TENSHOT_GZIP} -9nkf ${generated_dir}/changelog
  DEPENDS ${generated_dir}/changelog)
add_custom_target(tenshot-desktop-files ALL DEPENDS ${icon_files} ${man_files} ${generated_dir}/changelog.gz)

install(TARGETS tenshot tenshot-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/Data/database.json DESTINATION ${CMAKE_INSTALL_DATADIR}/tenshot)
install(FILES ${desktop_dir}/tenshot.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/tenshot.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${generated_dir}/${app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_dir}/copyright ${generated_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tenshot)

# The Debian package: dependencies come from the shared libraries the programs link, plus the font and
# libcurl, which the game opens itself when it first talks to a server (the oldest it accepts).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tenshot)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tenshot developers")
set(CPACK_PACKAGE_CONTACT "Tenshot maintainers <maintainers@users.noreply.c-seed-8b75f185.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game: shoot numbers up the columns and clear the board")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tenshot is a portrait puzzle game played with the mouse, a touch screen or the
keyboard. A board of nine columns of number tiles hangs from the top of the
screen. Each turn you shoot one number up a column; every neighbour that is
equal to it, or adds up with it to 10, is cleared with it, and chains pay more.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libcurl4 (>= 7.85.0)")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianLayout.cmake)
include(CPack)

if(TENSHOT_TESTS)
  # The installed game runs from its prefix alone; its desktop files validate; the package lints clean.
  set(install_check ${CMAKE_SOURCE_DIR}/Tests/Install/InstallCheck.cmake)
  foreach(check prefix desktop package)
    add_test(NAME Install.${check}
             COMMAND ${CMAKE_COMMAND} -DCHECK=${check} -DBUILD_DIR=${CMAKE_BINARY_DIR}
                     -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DVERSION=${PROJECT_VERSION} -DAPP_ID=${app_id}
                     -P ${install_check})
    set_tests_properties(Install.${check} PROPERTIES SKIP_REGULAR_EXPRESSION "SKIPPED:" TIMEOUT 300)
  endforeach()
endif()
