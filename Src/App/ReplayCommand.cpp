/*
 * Prints a replay as JSON, one object per line, on a single output stream. The public Run fills a
 * set of watcher callbacks and hands them to Session::LevelReplay, which does the playing and
 * calls back as turns finish and the result is known. The helpers above it each build one line or
 * part of one and share no state. When events are asked for, two more callbacks join in: one
 * attaches a ReplayEventLog, the other writes out the rules' script for a shot. The callbacks keep
 * `out` by reference, so the stream must outlive the run.
 */
#include "App/ReplayCommand.h"

#include <memory>
#include <ostream>

#include "App/ReplayEventLog.h"
#include "Engine/Storage/JsonValue.h"
#include "Framework/GameBoard/Rules/TurnScript.h"

namespace App {

namespace {

using Engine::Storage::JsonValue;
namespace Rules = Src::Framework::GameBoard::Rules;

std::string TurnLine(const Session::ReplayTurn& turn) {
    JsonValue line = JsonValue::Object();
    line.Set("turn", JsonValue::Int(turn.turn))
        .Set("column", JsonValue::Int(turn.column))
        .Set("number", JsonValue::Int(turn.number))
        .Set("fired", JsonValue::Bool(turn.fired))
        .Set("board", JsonValue::String(turn.board))
        .Set("score", JsonValue::Int(turn.score))
        .Set("moves", JsonValue::Int(turn.moves));
    return line.Dump();
}

std::string ResultLine(const Session::ReplayResult& result) {
    JsonValue line = JsonValue::Object();
    line.Set("result", JsonValue::String(result.result))
        .Set("score", JsonValue::Int(result.score))
        .Set("moves", JsonValue::Int(result.moves))
        .Set("board", JsonValue::String(result.board));
    return line.Dump();
}

// A cell becomes a pair with the column first: column 3, row 5 gives [3,5].
JsonValue CellJson(const Rules::Cell& cell) {
    JsonValue pair = JsonValue::Array();
    pair.Append(JsonValue::Int(cell.Column)).Append(JsonValue::Int(cell.Row));
    return pair;
}

JsonValue CellsJson(const auto& cells) {
    JsonValue list = JsonValue::Array();
    for (const Rules::Cell& cell : cells) list.Append(CellJson(cell));
    return list;
}

// Slides are listed column by column from 0 up, and within a column in the order the rules hold
// them. A column where nothing slides adds nothing, so a step without slides still appears, with
// an empty list.
JsonValue CloseUpJson(const Rules::CloseUpStep& closeUp) {
    JsonValue moves = JsonValue::Array();
    for (int column = 0; column < Rules::Board::ColumnCount; ++column) {
        for (const Rules::TileMove move : closeUp.columns[static_cast<std::size_t>(column)]) {
            JsonValue slide = JsonValue::Object();
            slide.Set("column", JsonValue::Int(column))
                .Set("from", JsonValue::Int(move.FromRow))
                .Set("to", JsonValue::Int(move.ToRow));
            moves.Append(std::move(slide));
        }
    }
    JsonValue step = JsonValue::Object();
    step.Set("step", JsonValue::String("closeUp")).Set("moves", std::move(moves));
    return step;
}

// The steps the game plays for the shot, in order, as the rules write them.
std::string ScriptLine(int turn, const Rules::TurnScript& script) {
    const Rules::LandingStep& landing = script.landing;
    JsonValue steps = JsonValue::Array();
    // Without a fired shot there is no landing step, but the line is still written, with `fired`
    // false.
    if (landing.fired) {
        JsonValue step = JsonValue::Object();
        step.Set("step", JsonValue::String("landing"))
            .Set("cell", CellJson(landing.landed))
            .Set("number", JsonValue::Int(landing.number))
            .Set("takes", CellsJson(landing.matching))
            .Set("pointsPerTile", JsonValue::Int(landing.pointsPerTile));
        steps.Append(std::move(step));
    }
    for (std::size_t index = 0; index < script.closeUps.size(); ++index) {
        steps.Append(CloseUpJson(script.closeUps[index]));
        // Close-up and board check are paired by index, and there may be fewer checks than
        // close-ups. With two close-ups and one check the order is closeUp, boardCheck, closeUp;
        // leaving the loop here instead would lose the later close-ups.
        if (index >= script.boardChecks.size()) continue;
        const Rules::BoardCheckStep& check = script.boardChecks[index];
        JsonValue step = JsonValue::Object();
        step.Set("step", JsonValue::String("boardCheck"))
            .Set("check", JsonValue::Int(check.check))
            .Set("takes", CellsJson(check.removed))
            .Set("pointsPerTile", JsonValue::Int(check.pointsPerTile));
        steps.Append(std::move(step));
    }
    JsonValue line = JsonValue::Object();
    line.Set("turn", JsonValue::Int(turn))
        .Set("fired", JsonValue::Bool(landing.fired))
        .Set("points", JsonValue::Int(script.Points()))
        .Set("script", std::move(steps));
    return line.Dump();
}

}  // namespace

int ReplayCommand::Run(const ReplayOptions& options, std::ostream& out, std::ostream& errors) {
    // The empty function leaves `atEnd` unset in the watchers.
    return Run(options, out, errors, {});
}

int ReplayCommand::Run(const ReplayOptions& options, std::ostream& out, std::ostream& errors,
                       const std::function<void(Engine::World&)>& atEnd) {
    Session::ReplayWatchers watchers;
    watchers.turn = [&out](const Session::ReplayTurn& turn) { out << TurnLine(turn) << "\n"; };
    watchers.result = [&out](const Session::ReplayResult& result) { out << ResultLine(result) << "\n"; };
    watchers.atEnd = atEnd;
    if (options.events) {
        // Listening before the scene is loaded, so it hears each event before any of the scene's handlers.
        watchers.beforePlay = [&out](Engine::World& world) -> std::shared_ptr<void> {
            // The log listens only while it lives, so whoever receives this pointer decides how
            // long events are printed. As shared_ptr<void> it still runs the log's own destructor.
            return std::make_shared<ReplayEventLog>(world, [&out](const std::string& line) { out << line << "\n"; });
        };
        watchers.shot = [&out](const Session::ReplayShot& shot) {
            // The script is worked out afresh by the rules from the shot's board, column, number
            // and multiplier, not recorded from what the scene does.
            out << ScriptLine(shot.turn, Rules::TurnScript::Write(shot.board, shot.column, shot.number, shot.multiplier))
                << "\n";
        };
    }
    return Session::LevelReplay::Run(options, errors, watchers);
}

}  // namespace App
