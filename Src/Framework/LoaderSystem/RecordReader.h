#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "Engine/Core/Log.h"
#include "Framework/LoaderSystem/IRecordReader.h"
#include "Services/Database/Database.h"

namespace Src::Framework::LoaderSystem {

// Reads the record under one node of the database through a parser that can be swapped.
template <class ParserType, class Record, class Result>
class RecordReader : public IRecordReader<ParserType, Record, Result> {
public:
    std::shared_ptr<ParserType> Parser() const override { return parser; }
    void SetParser(std::shared_ptr<ParserType> newParser) override { parser = std::move(newParser); }

    std::optional<Result> Read(const std::optional<Record>& data) const override {
        if (!parser) return std::nullopt;
        return parser->Parse(data);
    }

    void ReadNode(Services::Database::Database& database,
                  std::function<void(std::optional<Record>)> done) const override {
        // The read may finish after this reader is gone, so it keeps its own share of the parser.
        auto onValue = [reading = parser, done, contents = contents](const Services::Database::DataSnapshot& snapshot) {
            if (!snapshot.Exists()) Engine::Log::Info(std::string("The database holds no ") + contents);
            if (!snapshot.Exists() || !reading) return done(std::nullopt);
            done(reading->ParseText(snapshot.RawJson()));
        };
        auto onError = [done, contents = contents](const Services::Database::DatabaseError& error) {
            Engine::Log::Warning(std::string("The ") + contents + " could not be read from the database: " +
                                 error.Message());
            done(std::nullopt);
        };
        database.ReadOnce(database.Root().Child(nodeName), std::move(onValue), std::move(onError));
    }

protected:
    // `contents` names what the node holds, for the log.
    RecordReader(const char* nodeName, const char* contents, std::shared_ptr<ParserType> parser)
        : nodeName(nodeName), contents(contents), parser(std::move(parser)) {}

private:
    const char* nodeName;
    const char* contents;
    std::shared_ptr<ParserType> parser;
};

}  // namespace Src::Framework::LoaderSystem
