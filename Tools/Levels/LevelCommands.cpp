/*
 * Checks, draws and publishes level list files, reporting to the given streams and returning an
 * exit code. Checking and publishing share one routine that reads the file, prints its problems
 * and, for a clean list, hands back the exact text to send. Publishing first compares that text
 * with what the database holds and warns about changed or dropped levels, then sends it; the
 * warnings never stop the sending.
 */
#include "LevelCommands.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Storage/BoundedJson.h"
#include "Engine/Storage/JsonText.h"

#include "DatabasePublisher.h"
#include "LevelDrawing.h"
#include "LevelListFile.h"
#include "LevelProver.h"
#include "LevelValidator.h"

namespace Tools::Levels {

namespace {

using Engine::Storage::BoundedJson;

// Gives "levels[3] (levelNo 4)", or just "levels[3]" when the level is no object or its levelNo is
// no integer, so broken levels can be named too. The position must lie inside the list.
std::string LevelName(const nlohmann::ordered_json& levels, std::size_t position) {
    std::string name = "levels[" + std::to_string(position) + "]";
    const auto& level = levels[position];
    if (level.is_object() && level.contains("levelNo") && level["levelNo"].is_number_integer()) {
        name += " (levelNo " + level["levelNo"].dump() + ")";
    }
    return name;
}

// Positions (from 0) of the published list whose level the new list replaces with another.
std::vector<std::size_t> ChangedPositions(const nlohmann::ordered_json& published, const nlohmann::ordered_json& next) {
    std::vector<std::size_t> changed;
    // Only positions that both lists have are compared. With 30 published and 25 new levels these
    // are 0 to 24; the dropped tail gets a warning of its own, and added levels get none.
    for (std::size_t position = 0; position < std::min(published.size(), next.size()); ++position) {
        // Parsed, so spacing and member order do not count as a change.
        if (nlohmann::json(published[position]) != nlohmann::json(next[position])) changed.push_back(position);
    }
    return changed;
}

// Keeps the warning to one line: 15 positions print as the first 12, then ", ... (3 more)".
std::string PositionList(const std::vector<std::size_t>& positions) {
    constexpr std::size_t MostShown = 12;
    std::string text;
    for (std::size_t index = 0; index < std::min(positions.size(), MostShown); ++index) {
        text += (index == 0 ? "" : ", ") + std::to_string(positions[index]);
    }
    if (positions.size() > MostShown) text += ", ... (" + std::to_string(positions.size() - MostShown) + " more)";
    return text;
}

// Tells the designer what a publish does to levels players may already have: the game keeps the levels
// a player has reached and takes the new ones only from the next level on.
void WarnAboutPublishedLevels(const std::string& databaseUrl, const std::string& token, const std::string& body,
                              std::ostream& err) {
    // The result's message holds the node's text when the read worked and the reason when it
    // failed.
    const PublishResult read = DatabasePublisher::Get(databaseUrl, LevelCommands::LevelsNode, token,
                                                      Engine::Storage::JsonText::MaxBytes);
    if (!read.published) {
        err << "warning: the published levels could not be read (" << read.message
            << "), so changes to them cannot be shown\n";
        return;
    }
    // With exceptions off, text that is not JSON gives a discarded value, which is not null, so it
    // goes on to the list parser and is reported there.
    if (nlohmann::json::parse(read.message, nullptr, false).is_null()) return;  // nothing published yet
    std::string problem;
    const auto published = LevelListFile::Parse(read.message, problem);
    if (!published) {
        err << "warning: the published node holds no level list (" << problem << "); it is replaced\n";
        return;
    }
    // This parse may throw, but the body was dumped from a validated list under the member
    // "levels", so both the parse and the lookup succeed.
    const nlohmann::ordered_json next = nlohmann::ordered_json::parse(body).at("levels");
    const std::vector<std::size_t> changed = ChangedPositions(BoundedJson::Node(*published), next);
    if (!changed.empty()) {
        err << "warning: " << changed.size() << " of the " << published->Size()
            << " published levels change (database positions " << PositionList(changed)
            << "): players who have reached one keep the level they have, the others get the new one\n";
    }
    // The comparison also guards the subtraction below, which is unsigned and would wrap for a
    // longer list.
    if (next.size() < published->Size()) {
        err << "warning: the list is " << published->Size() - next.size()
            << " levels shorter than the published one; players who have those levels keep them\n";
    }
}

}  // namespace

int LevelCommands::Validate(const std::string& path, int boardCount, std::ostream& out, std::ostream& err,
                            std::optional<std::uint64_t> proveBudget) {
    // The problems are printed even when a proof is asked for, and the result is kept for the exit
    // code at the end.
    const bool valid = PrintProblems(path, boardCount, out, err, nullptr);
    if (!proveBudget) return valid ? 0 : 1;
    std::string problem;
    const auto levels = LevelListFile::Read(path, problem);
    if (!levels) return 1;  // already told by the check above
    // The prover comes first in the condition so that it runs and reports even when validation has
    // failed. The exit code is 0 only when both succeed.
    return LevelProver::Prove(*levels, *proveBudget, out) && valid ? 0 : 1;
}

// True when the list was read and has no problem; then `validatedLevels` (if given) receives the
// node's value as it goes to the database.
bool LevelCommands::PrintProblems(const std::string& path, int boardCount, std::ostream& out, std::ostream& err,
                                  std::string* validatedLevels) {
    std::string problem;
    const auto levels = LevelListFile::Read(path, problem);
    if (!levels) {
        err << path << ": " << problem << "\n";
        return false;
    }
    const auto problems = LevelValidator(boardCount).Validate(*levels);
    // Keyed by position, so its size is the number of different levels with problems: problems at
    // positions 4, 4 and 9 are summed up as 3 problems in 2 levels. The loop therefore runs on
    // past the print limit.
    std::map<std::size_t, int> perLevel;
    for (std::size_t shown = 0; shown < problems.size(); ++shown) {
        const LevelProblem& found = problems[shown];
        if (shown < MaxPrintedProblems) out << LevelName(BoundedJson::Node(*levels), found.position) << ": " << found.message << "\n";
        ++perLevel[found.position];
    }
    if (problems.size() > MaxPrintedProblems) {
        out << "... and " << problems.size() - MaxPrintedProblems << " more problems, not shown\n";
    }
    if (problems.empty()) {
        out << path << ": " << levels->Size() << " levels, no problems\n";
        // Filled only for a list without problems, and from the list just checked, so publishing
        // does not read the file again and cannot pick up a later edit.
        if (validatedLevels) *validatedLevels = nlohmann::ordered_json{{"levels", BoundedJson::Node(*levels)}}.dump();
        return true;
    }
    out << path << ": " << problems.size() << " problems in " << perLevel.size() << " of " << levels->Size()
        << " levels\n";
    return false;
}

int LevelCommands::Show(const std::string& path, std::optional<int> level, std::ostream& out, std::ostream& err) {
    std::string problem;
    const auto levels = LevelListFile::Read(path, problem);
    if (!levels) {
        err << path << ": " << problem << "\n";
        return 1;
    }
    const std::vector<Engine::Storage::JsonView> list = levels->Elements();
    // Positions count from 0, so a list of 20 levels accepts 0 to 19, and an empty list accepts
    // none.
    if (level && (*level < 0 || static_cast<std::size_t>(*level) >= list.size())) {
        err << path << ": there is no level at position " << *level << "; the list has " << list.size()
            << " levels, from position 0\n";
        return 1;
    }
    for (std::size_t position = 0; position < list.size(); ++position) {
        if (level && static_cast<std::size_t>(*level) != position) continue;
        // A blank line separates the drawings when the whole list is shown; a single level gets
        // none.
        if (!level && position > 0) out << "\n";
        out << LevelDrawing::Draw(list[position], position);
    }
    return 0;
}

int LevelCommands::Publish(const std::string& path, const std::string& databaseUrl, const std::string& token,
                           int boardCount, std::ostream& out, std::ostream& err) {
    std::string body;
    if (!PrintProblems(path, boardCount, out, err, &body)) {
        err << "nothing was sent: fix the problems first\n";
        return 1;
    }
    std::string accessToken = token;
    // A token passed in wins over the environment. When neither is there, the token stays empty
    // and the requests are still made.
    if (accessToken.empty()) {
        if (const char* fromEnvironment = std::getenv(TokenVariable)) accessToken = fromEnvironment;
    }
    // This must come before the write, because afterwards the database would hold the new list and
    // there would be nothing to compare.
    WarnAboutPublishedLevels(databaseUrl, accessToken, body, err);
    const PublishResult result = DatabasePublisher::Put(databaseUrl, LevelsNode, accessToken, body);
    (result.published ? out : err) << result.message << "\n";
    return result.published ? 0 : 1;
}

}  // namespace Tools::Levels
