/*
 * Turns a file, standard input or a ready string into the bare "levels" array. Read fetches the
 * text within the byte bound and hands it to Parse, which checks bounds, then syntax, then shape,
 * and moves the array out. A failure at any step returns nothing and leaves one sentence in
 * `problem`, which a success does not touch.
 */
#include "LevelListFile.h"

#include <unistd.h>

#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Storage/BoundedFile.h"
#include "Engine/Storage/BoundedJson.h"
#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"
#include "Engine/Storage/StorageError.h"

namespace Tools::Levels {

using Engine::Storage::JsonText;

std::optional<Engine::Storage::JsonValue> LevelListFile::Read(const std::string& path, std::string& problem) {
    using Engine::Storage::BoundedFile;
    std::string text;
    try {
        // Standard input when asked for; otherwise only a regular file within the bound, measured first.
        text = path == "-" ? BoundedFile::ReadDescriptor(STDIN_FILENO, "standard input", JsonText::MaxBytes)
                           : BoundedFile::Read(path, JsonText::MaxBytes);
    } catch (const Engine::Storage::StorageError& error) {
        problem = error.what();
        return std::nullopt;
    }
    return Parse(text, problem);
}

std::optional<Engine::Storage::JsonValue> LevelListFile::Parse(const std::string& text, std::string& problem) {
    // Both bounds are tested before anything parses the text, so an oversized or deeply nested
    // input costs no parse. Read has already bounded the size, but Parse can also be called
    // directly.
    if (text.size() > JsonText::MaxBytes || JsonText::NestsDeeperThan(text, JsonText::MaxDepth)) {
        problem = "the file is over " + std::to_string(JsonText::MaxBytes) + " bytes or nests deeper than " +
                  std::to_string(JsonText::MaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        JsonText::Check(text);
    } catch (const Engine::Storage::JsonError& error) {
        problem = std::string("the file cannot be read: ") + error.what();
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test turns into a problem.
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problem = "the file is not JSON";
        return std::nullopt;
    }
    // Moved out, not copied: a list near the bounds is held once.
    if (document.is_object() && document.contains("all_levels")) {
        // The inner value gets its own variable first because it is a child of the document being
        // replaced. When both "all_levels" and "levels" are present, "all_levels" wins.
        nlohmann::ordered_json inner = std::move(document["all_levels"]);
        document = std::move(inner);
    }
    if (!document.is_object() || !document.contains("levels")) {
        problem = "no \"levels\" list: expected {\"levels\": [...]} or {\"all_levels\": {\"levels\": [...]}}";
        return std::nullopt;
    }
    if (!document["levels"].is_array()) {
        problem = "\"levels\" is not a list";
        return std::nullopt;
    }
    return Engine::Storage::BoundedJson::Value(std::move(document["levels"]));
}

}  // namespace Tools::Levels
