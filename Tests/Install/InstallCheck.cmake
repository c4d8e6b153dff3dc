# Checks what `cmake --install` and `make package` give a player and a packager.
#   -DCHECK=prefix   the game installed into a fresh prefix runs from there alone and stores every
#                    shipped level (built-in and database) in its data folder
#   -DCHECK=desktop  the desktop entry and the AppStream metadata validate
#   -DCHECK=package  the Debian package names its dependencies, holds what it should and lints clean
# A missing validator skips its check with one line ("SKIPPED: ..."), which the test runner reads as skipped.
cmake_minimum_required(VERSION 3.25)

function(fail text)
  message(FATAL_ERROR "install check '${CHECK}': ${text}")
endfunction()

function(skip text)
  message("SKIPPED: ${text}")
endfunction()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    string(REPLACE ";" " " shown "${ARGN}")
    fail("'${shown}' failed (${code}):\n${out}\n${err}")
  endif()
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()

function(make_scratch_folder variable)
  string(RANDOM LENGTH 10 suffix)
  set(folder "/tmp/tenshot-install-check-${suffix}")
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  set(${variable} ${folder} PARENT_SCOPE)
endfunction()

function(count_levels file variable)
  file(READ ${file} text)
  string(JSON count ERROR_VARIABLE problem LENGTH "${text}" levels)
  if(problem)
    string(JSON count ERROR_VARIABLE problem LENGTH "${text}" all_levels levels)
  endif()
  if(problem)
    fail("${file} holds no level list: ${problem}")
  endif()
  set(${variable} ${count} PARENT_SCOPE)
endfunction()

set(installed_files
  bin/tenshot
  bin/tenshot-levels
  share/tenshot/database.json
  share/applications/tenshot.desktop
  share/icons/hicolor/64x64/apps/tenshot.png
  share/icons/hicolor/128x128/apps/tenshot.png
  share/icons/hicolor/256x256/apps/tenshot.png
  share/icons/hicolor/scalable/apps/tenshot.svg
  share/metainfo/${APP_ID}.metainfo.xml
  share/man/man6/tenshot.6.gz
  share/man/man6/tenshot-levels.6.gz
  share/doc/tenshot/copyright)

if(CHECK STREQUAL "prefix")
  make_scratch_folder(scratch)
  set(prefix ${scratch}/prefix)
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --strip)
  foreach(file ${installed_files})
    if(NOT EXISTS ${prefix}/${file})
      fail("the install did not write ${file}")
    endif()
  endforeach()

  foreach(command tenshot tenshot-levels)
    run(${prefix}/bin/${command} --version)
    if(NOT run_output MATCHES "^${command} ${VERSION}")
      fail("'${command} --version' printed '${run_output}', not '${command} ${VERSION}'")
    endif()
  endforeach()

  # The source and build folders are hidden under empty folders where the system allows it (the build
  # folder first, as it may lie inside the source), so the game can only find what the install put beside it.
  set(game ${prefix}/bin/tenshot --headless --run-for 1 --data-dir ${scratch}/data)
  execute_process(COMMAND unshare --mount --map-root-user true RESULT_VARIABLE can_hide OUTPUT_QUIET ERROR_QUIET)
  if(can_hide EQUAL 0)
    string(REPLACE ";" " " game_line "${game}")
    run(unshare --mount --map-root-user sh -c
        "mount -t tmpfs none '${BUILD_DIR}' && mount -t tmpfs none '${SOURCE_DIR}' && exec ${game_line}")
  else()
    message("the source and build folders stay visible here (no mount namespace); the game runs from the prefix")
    run(${game})
  endif()

  count_levels(${SOURCE_DIR}/Data/built_in_levels.json built_in)
  count_levels(${SOURCE_DIR}/Data/database.json from_database)
  count_levels(${scratch}/data/preset_levels stored)
  math(EXPR expected "${built_in} + ${from_database}")
  if(NOT stored EQUAL expected)
    fail("the installed game stored ${stored} levels, not the ${built_in} built-in and ${from_database} database ones")
  endif()
  file(REMOVE_RECURSE ${scratch})

elseif(CHECK STREQUAL "desktop")
  find_program(desktop_validate desktop-file-validate)
  find_program(appstream_validate appstreamcli)
  if(NOT desktop_validate OR NOT appstream_validate)
    skip("desktop-file-validate or appstreamcli is not installed (scripts/install-deps installs them)")
    return()
  endif()
  run(${desktop_validate} ${SOURCE_DIR}/Data/Desktop/tenshot.desktop)
  run(${appstream_validate} validate --no-net --explain ${BUILD_DIR}/generated/install/${APP_ID}.metainfo.xml)

elseif(CHECK STREQUAL "package")
  find_program(lintian lintian)
  find_program(dpkg_deb dpkg-deb)
  find_program(dpkg_shlibdeps dpkg-shlibdeps)
  if(NOT lintian OR NOT dpkg_deb OR NOT dpkg_shlibdeps)
    skip("lintian, dpkg-deb or dpkg-shlibdeps is not installed (scripts/install-deps installs them)")
    return()
  endif()
  make_scratch_folder(scratch)
  run(cpack -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${scratch})
  file(GLOB package ${scratch}/tenshot_*.deb)
  if(NOT package)
    fail("cpack wrote no tenshot_*.deb")
  endif()

  run(${dpkg_deb} --field ${package} Depends)
  foreach(dependency libsdl2 libsdl2-ttf libpng libcurl4 fonts-dejavu-core)
    if(NOT run_output MATCHES "${dependency}")
      fail("the package does not depend on ${dependency}: ${run_output}")
    endif()
  endforeach()

  # Debian keeps games in /usr/games.
  run(${dpkg_deb} --contents ${package})
  foreach(file ${installed_files})
    string(REGEX REPLACE "^bin/" "games/" file ${file})
    if(NOT run_output MATCHES "\\./usr/${file}")
      fail("the package does not hold /usr/${file}")
    endif()
  endforeach()

  run(${lintian} --fail-on error --display-info --tag-display-limit 0 ${package})
  message("lintian:\n${run_output}")
  # The programs carry Debian's hardening: lintian names (as information) any that is missing.
  if(run_output MATCHES "hardening-[a-z-]+")
    fail("the programs lack Debian's hardening flags: ${CMAKE_MATCH_0}")
  endif()
  file(REMOVE_RECURSE ${scratch})

else()
  fail("unknown check")
endif()
