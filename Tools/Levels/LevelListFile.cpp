#include "LevelListFile.h"

#include <fstream>
#include <sstream>
#include <string>

#include "Engine/Storage/JsonText.h"

namespace Tools::Levels {

std::optional<nlohmann::ordered_json> LevelListFile::Read(const std::string& path, std::string& problem) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        problem = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), problem);
}

std::optional<nlohmann::ordered_json> LevelListFile::Parse(const std::string& text, std::string& problem) {
    using Engine::Storage::JsonText;
    if (text.size() > JsonText::MaxBytes || JsonText::NestsDeeperThan(text, JsonText::MaxDepth)) {
        problem = "the file is over " + std::to_string(JsonText::MaxBytes) + " bytes or nests deeper than " +
                  std::to_string(JsonText::MaxDepth) + " levels";
        return std::nullopt;
    }
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text, nullptr, false);
    if (document.is_discarded()) {
        problem = "the file is not JSON";
        return std::nullopt;
    }
    if (document.is_object() && document.contains("all_levels")) document = document["all_levels"];
    if (!document.is_object() || !document.contains("levels")) {
        problem = "no \"levels\" list: expected {\"levels\": [...]} or {\"all_levels\": {\"levels\": [...]}}";
        return std::nullopt;
    }
    if (!document["levels"].is_array()) {
        problem = "\"levels\" is not a list";
        return std::nullopt;
    }
    return document["levels"];
}

}  // namespace Tools::Levels
