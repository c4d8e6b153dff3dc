# The built-in levels are compiled into the game, so it plays without any files beside it. The
# desktop's scenes library and the browser's page both take the same generated source from here.
function(tenshot_built_in_levels_source out_var)
  set(levels ${CMAKE_SOURCE_DIR}/Data/built_in_levels.json)
  set(levels_cpp ${CMAKE_BINARY_DIR}/generated/BuiltInLevelsData.cpp)
  add_custom_command(
    OUTPUT ${levels_cpp}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${levels} -DOUTPUT=${levels_cpp} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake
    DEPENDS ${levels} ${CMAKE_SOURCE_DIR}/cmake/EmbedText.cmake
    COMMENT "Building the built-in levels into the game")
  set(${out_var} ${levels_cpp} PARENT_SCOPE)
endfunction()
