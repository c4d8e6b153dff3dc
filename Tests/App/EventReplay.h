#pragma once

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

#include "App/ReplayCommand.h"
#include "Framework/Main/BusSystem.h"

namespace App::Testing {

// One fired or refused shot as `tenshot replay --events` prints it: the script written before the
// shot, the bus events raised until the turn had settled, and the turn's own line.
struct ReplayedTurn {
    nlohmann::json script;
    std::vector<nlohmann::json> events;
    nlohmann::json turn;

    // The events' names, leaving out the point credits, whose place among the others depends on how
    // long the particles fly.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& event : events) {
            if (event.at("event") != "AddPointsEvent") names.push_back(event.at("event"));
        }
        return names;
    }
    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& event : events) count += event.at("event") == name ? 1 : 0;
        return count;
    }
    double TimeOf(const std::string& name, int occurrence = 0) const {
        for (const auto& event : events) {
            if (event.at("event") == name && occurrence-- == 0) return event.at("time");
        }
        return -1.0;
    }
    int PointsCredited() const {
        int points = 0;
        for (const auto& event : events) {
            if (event.at("event") == "AddPointsEvent") points += event.at("pointAmount").get<int>();
        }
        return points;
    }
};

struct EventReplay {
    std::vector<nlohmann::json> beforeFirstShot;  // the level's start
    std::vector<ReplayedTurn> turns;
    nlohmann::json result;
    bool ran = false;
};

inline EventReplay PlayWithEvents(const nlohmann::json& level, const std::string& shots, const std::string& frameMs = "") {
    Src::Framework::Main::BusSystem::ResetForTests();
    ReplayOptions options;
    options.levelJson = level.dump();
    options.shots = shots;
    options.frameMs = frameMs;
    options.events = true;
    std::ostringstream out;
    std::ostringstream errors;
    EventReplay replay;
    replay.ran = ReplayCommand::Run(options, out, errors) == 0;
    Src::Framework::Main::BusSystem::ResetForTests();
    std::istringstream text(out.str());
    ReplayedTurn* current = nullptr;
    for (std::string line; std::getline(text, line);) {
        nlohmann::json parsed = nlohmann::json::parse(line);
        if (parsed.contains("script")) {
            replay.turns.push_back({parsed, {}, {}});
            current = &replay.turns.back();
        } else if (parsed.contains("event")) {
            (current != nullptr ? current->events : replay.beforeFirstShot).push_back(parsed);
        } else if (parsed.contains("result")) {
            replay.result = parsed;
        } else if (current != nullptr) {
            current->turn = parsed;
        }
    }
    return replay;
}

}  // namespace App::Testing
