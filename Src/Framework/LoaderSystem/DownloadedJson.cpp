/*
 * Screens downloaded JSON in two stages. ParseObject refuses text that is not an object; the
 * Expect methods then test single members and pass failures to Note, which counts them and
 * remembers the first. Report comes last and turns that state into one warning. The count is never
 * reset, so one instance serves one download.
 */
#include "Framework/LoaderSystem/DownloadedJson.h"

#include <utility>

#include "Engine/Core/Log.h"

namespace Src::Framework::LoaderSystem {

using Engine::Storage::JsonError;
using Engine::Storage::JsonValue;
using Engine::Storage::JsonView;

DownloadedJson::DownloadedJson(std::string what) : what(std::move(what)) {}

std::optional<JsonValue> DownloadedJson::ParseObject(std::string_view rawJson) const {
    try {
        JsonValue json = JsonValue::Parse(rawJson);
        if (json.IsObject()) return json;
        // Logs the refusal and then falls through to the nullopt below, as the JsonError branch
        // does.
        RefuseNotAnObject();
    } catch (const JsonError& error) {
        RefuseNotJson(error.what());
    }
    return std::nullopt;
}

void DownloadedJson::RefuseNotJson(std::string_view why) const {
    Engine::Log::Warning(what + " is not valid JSON and is ignored: " + std::string(why));
}

void DownloadedJson::RefuseNotAnObject() const { Engine::Log::Warning(what + " is not a JSON object; it is ignored"); }

void DownloadedJson::ExpectString(const JsonView& object, std::string_view member, std::string_view where) {
    if (!object.Get(member).IsString()) Note(where, member);
}

void DownloadedJson::ExpectNumber(const JsonView& object, std::string_view member, std::string_view where) {
    if (!object.Get(member).IsNumber()) Note(where, member);
}

void DownloadedJson::ExpectWholeNumber(const JsonView& object, std::string_view member, std::string_view where) {
    if (!IsWholeNumber(object.Get(member))) Note(where, member);
}

// The list counts as one member: an empty array passes, and several bad elements still add only
// one problem.
void DownloadedJson::ExpectWholeNumbers(const JsonView& object, std::string_view member, std::string_view where) {
    const JsonView list = object.Get(member);
    bool valid = list.IsArray();
    for (const JsonView& element : list.Elements()) valid = valid && IsWholeNumber(element);
    if (!valid) Note(where, member);
}

void DownloadedJson::ExpectObject(const JsonView& value, std::string_view where) {
    if (!value.IsObject()) Note(where, "");
}

void DownloadedJson::Report() const {
    if (problemCount == 0) return;
    Engine::Log::Warning(what + " has " + std::to_string(problemCount) +
                         " missing or mistyped value(s), read as 0 or empty; the first is " + firstProblem);
}

bool DownloadedJson::IsWholeNumber(const JsonView& value) {
    // AsInt gives its fallback for anything that is not a whole number in range, so only a real one
    // reads the same with two different fallbacks.
    return value.IsNumber() && value.AsInt(0) == value.AsInt(1);
}

void DownloadedJson::Note(std::string_view where, std::string_view member) {
    // The count rises even when the text is not stored, so Report has the full total beside the
    // first place.
    if (problemCount++ > 0) return;
    firstProblem = std::string(where);
    // "level 3" and "levelNo" give "level 3 'levelNo'"; ExpectObject passes no member, which
    // leaves just "level 3".
    if (!member.empty()) firstProblem += (firstProblem.empty() ? "'" : " '") + std::string(member) + "'";
}

}  // namespace Src::Framework::LoaderSystem
