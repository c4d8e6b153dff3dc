# The browser build: the same engine and game compiled to WebAssembly with emscripten, with the
# platform pieces that differ in the browser chosen here by file. Configured by `make web`; the C
# libraries come from scripts/build-web-deps.

set(TENSHOT_WEB_DEPS "${CMAKE_BINARY_DIR}/deps/prefix" CACHE PATH "Where scripts/build-web-deps installed SDL2, FreeType and SDL2_ttf")
if(NOT EXISTS "${TENSHOT_WEB_DEPS}/lib/libSDL2_ttf.a")
  message(FATAL_ERROR "No SDL2 for the browser in ${TENSHOT_WEB_DEPS}; run scripts/build-web-deps first")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE MinSizeRel)
endif()

# The header-only libraries come from the system's own include folder; only they are made visible,
# not the rest of it, whose C library headers are not the browser's.
set(web_host_headers ${CMAKE_BINARY_DIR}/host-headers)
foreach(library nlohmann tweeny)
  if(NOT EXISTS /usr/include/${library})
    message(FATAL_ERROR "/usr/include/${library} is missing; run scripts/install-deps")
  endif()
  file(MAKE_DIRECTORY ${web_host_headers})
  file(CREATE_LINK /usr/include/${library} ${web_host_headers}/${library} SYMBOLIC)
endforeach()

# Exceptions carry the game's storage and parse failures to where they are handled.
add_compile_options(-Wall -Wextra -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

file(GLOB_RECURSE web_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/Src/Engine/*.cpp ${CMAKE_SOURCE_DIR}/Src/Services/*.cpp
  ${CMAKE_SOURCE_DIR}/Src/Framework/*.cpp ${CMAKE_SOURCE_DIR}/Src/Scenes/*.cpp)
# Threads, libcurl, haptic devices, off-screen pictures and the headless runner
# belong to the desktop; the browser has its own pieces in the Web folders.
list(FILTER web_sources EXCLUDE REGEX "/Engine/Platform/Headless/")
list(FILTER web_sources EXCLUDE REGEX "/Engine/Platform/Sdl/(SdlPlatform|SdlHaptics|OffscreenFrame|ImageCanvas)\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "/Services/Database/(CurlRequest|NodeListener|NodeReader|RestDatabase|FileDatabase|DatabaseFactory|ParsedUrl)\\.cpp$")
list(FILTER web_sources EXCLUDE REGEX "/Services/Analytics/(AnalyticsClient|AnalyticsFactory|CollectorAddress|CollectorConnection)\\.cpp$")
# Whatever else writes pictures with libpng or talks through libcurl is the desktop's too, so new
# desktop-only files stay out of the page without being listed here.
foreach(source IN LISTS web_sources)
  file(READ ${source} text)
  if(text MATCHES "#include <(png\\.h|curl/curl\\.h)>")
    list(REMOVE_ITEM web_sources ${source})
  endif()
endforeach()

# The command line and its commands are the desktop's; the page starts through App/Web/WebMain.cpp.
file(GLOB app_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Src/App/*.cpp)
list(FILTER app_sources EXCLUDE REGEX "/App/(main|[A-Za-z]*Command|ReplayEventLog)\\.cpp$")
# The page runs a game session; the scripted replays and their off-screen pictures are the desktop's.
file(GLOB session_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Src/Session/*.cpp)
list(FILTER session_sources EXCLUDE REGEX "/Session/(ReplayDriver|LevelReplay|LevelPicture|CommandMain)\\.cpp$")
list(APPEND web_sources ${app_sources} ${session_sources} ${CMAKE_SOURCE_DIR}/Src/App/Web/WebMain.cpp)

include(${CMAKE_SOURCE_DIR}/cmake/BuiltInLevels.cmake)
tenshot_built_in_levels_source(built_in_levels_cpp)

add_executable(tenshot ${web_sources} ${built_in_levels_cpp})
# The engine, services and game are compiled in batches of files, as on the desktop. The browser's own
# pieces, the scenes and the page's start are compiled file by file: their helpers share names.
option(TENSHOT_UNITY "Compile in batches of files (unity build)" ON)
set_target_properties(tenshot PROPERTIES UNITY_BUILD ${TENSHOT_UNITY} UNITY_BUILD_BATCH_SIZE 8)
set(web_file_by_file ${web_sources})
list(FILTER web_file_by_file INCLUDE REGEX "/Web/|/Src/Scenes/|/Src/App/")
set_source_files_properties(${web_file_by_file} ${built_in_levels_cpp} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# index.js, index.wasm and index.data; the page itself is Web/index.html.
set_target_properties(tenshot PROPERTIES OUTPUT_NAME index SUFFIX ".js")
target_include_directories(tenshot PRIVATE ${CMAKE_SOURCE_DIR}/Src ${CMAKE_SOURCE_DIR}/Web/include ${web_host_headers} ${TENSHOT_WEB_DEPS}/include/SDL2 ${TENSHOT_WEB_DEPS}/include)
target_link_libraries(tenshot PRIVATE
  ${TENSHOT_WEB_DEPS}/lib/libSDL2_ttf.a ${TENSHOT_WEB_DEPS}/lib/libfreetype.a ${TENSHOT_WEB_DEPS}/lib/libSDL2.a)

set(web_fonts /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${web_fonts}/${font})
    message(FATAL_ERROR "${web_fonts}/${font} is missing; install fonts-dejavu-core")
  endif()
endforeach()
# SHELL: keeps CMake from merging the repeated --preload-file flags into one.
# The page's packaged files, at the paths the game looks in: the level database where an installed
# game keeps it (the page's program folder is "/"), and the fonts.
set(web_packaged
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Data/database.json@/share/tenshot/database.json"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${web_fonts}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set(TENSHOT_WEB_CONFIG "" CACHE FILEPATH "A configuration file to ship with the page (database address, collector)")
if(TENSHOT_WEB_CONFIG)
  list(APPEND web_packaged "SHELL:--preload-file ${TENSHOT_WEB_CONFIG}@/share/tenshot/config.json")
endif()
target_link_options(tenshot PRIVATE
  ${web_packaged}
  -lidbfs.js
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString']"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # SDL's audio code calls these page functions, which emscripten brings in only when asked; they
  # are named in a file because their "$" does not pass through the build tools intact.
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/Web/library-functions.json")
