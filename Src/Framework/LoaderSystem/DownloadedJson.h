#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Storage/JsonValue.h"

namespace Src::Framework::LoaderSystem {

// Checks a value that came from the database before the game takes it in. Nothing in a download may
// crash the game or flood the log: text that is not a JSON object is refused, and members that are
// missing or of another type (which then read as 0 or empty) are gathered into one log line.
class DownloadedJson {
public:
    // `what` names the download in the log, e.g. "The level list from the database".
    explicit DownloadedJson(std::string what);

    // The parsed object, or nothing, logged, when the text is not JSON or not an object.
    std::optional<Engine::Storage::JsonValue> ParseObject(std::string_view rawJson) const;
    // The log lines of ParseObject, for readers that parse the text their own way.
    void RefuseNotJson(std::string_view why) const;
    void RefuseNotAnObject() const;

    // `where` names the place of the member in the log when it is wrong, e.g. "level 3".
    void ExpectString(const Engine::Storage::JsonView& object, std::string_view member, std::string_view where);
    void ExpectNumber(const Engine::Storage::JsonView& object, std::string_view member, std::string_view where);
    void ExpectWholeNumber(const Engine::Storage::JsonView& object, std::string_view member, std::string_view where);
    void ExpectWholeNumbers(const Engine::Storage::JsonView& object, std::string_view member, std::string_view where);
    void ExpectObject(const Engine::Storage::JsonView& value, std::string_view where);

    int ProblemCount() const { return problemCount; }
    // Writes the one line about the members found wrong, if there were any.
    void Report() const;

private:
    static bool IsWholeNumber(const Engine::Storage::JsonView& value);
    void Note(std::string_view where, std::string_view member);

    std::string what;
    int problemCount = 0;
    std::string firstProblem;
};

}  // namespace Src::Framework::LoaderSystem
