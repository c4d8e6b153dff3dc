#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace Services::Database {
class Database;
}

namespace Src::Framework::LoaderSystem {

// Fetches one node of the database and hands on what its parser makes of it: the node holds a
// `Record`, the parser of type `ParserType` turns it into a `Result`.
template <class ParserType, class Record, class Result>
class IRecordReader {
public:
    virtual ~IRecordReader() = default;

    virtual std::shared_ptr<ParserType> Parser() const = 0;
    virtual void SetParser(std::shared_ptr<ParserType> parser) = 0;

    // The result as the parser gives it; nothing without a record or a parser.
    virtual std::optional<Result> Read(const std::optional<Record>& data) const = 0;
    // Reads the node once. `done` runs later, on the main thread, with the record, or with nothing when
    // the read failed, the node has no value or its text is not such a record.
    virtual void ReadNode(Services::Database::Database& database,
                          std::function<void(std::optional<Record>)> done) const = 0;
};

}  // namespace Src::Framework::LoaderSystem
