# Writes INPUT's text into OUTPUT as a C++ string constant.
file(READ ${INPUT} content)
file(WRITE ${OUTPUT} "namespace Scenes::Generated {\nextern const char* const BuiltInLevelsJson;\nconst char* const BuiltInLevelsJson = R\"tenshot_levels(${content})tenshot_levels\";\n}\n")
