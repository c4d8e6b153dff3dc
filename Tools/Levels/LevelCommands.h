#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace Tools::Levels {

// The designers' sub-commands, writing to the streams they are given and returning the exit code.
class LevelCommands {
public:
    static constexpr const char* TokenVariable = "TENSHOT_DATABASE_TOKEN";
    static constexpr const char* LevelsNode = "all_levels";

    // A list of a million broken levels still prints a screenful, then the count of the rest.
    static constexpr std::size_t MaxPrintedProblems = 500;

    // Prints the problems with the level's position, one line per kind of fault in a level and at
    // most MaxPrintedProblems lines; 0 when there is none, 1 otherwise. With `proveBudget`, every
    // level is also searched by the solver (that many positions at most) and one that is not proven
    // winnable counts as wrong.
    static int Validate(const std::string& path, int boardCount, std::ostream& out, std::ostream& err,
                        std::optional<std::uint64_t> proveBudget = std::nullopt);
    // Draws one level, or all of them when `level` is empty.
    static int Show(const std::string& path, std::optional<int> level, std::ostream& out, std::ostream& err);
    // Validates, then writes the list to the database's "all_levels" node; sends nothing when the list
    // has a problem. `token` empty: taken from TENSHOT_DATABASE_TOKEN, if that is set.
    static int Publish(const std::string& path, const std::string& databaseUrl, const std::string& token,
                       int boardCount, std::ostream& out, std::ostream& err);

private:
    static bool PrintProblems(const std::string& path, int boardCount, std::ostream& out, std::ostream& err,
                              std::string* validatedLevels);
};

}  // namespace Tools::Levels
