#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace Services::Database {

// One event of a node's change stream, already read from its JSON.
struct StreamEvent {
    enum class Kind {
        Put,          // `data` replaces the value at `path`; null removes it
        Patch,        // each member of `data` replaces the child of `path` under its name
        KeepAlive,    // the server is still there
        Cancel,       // the server ended the listener, `message` says why
        AuthRevoked,  // the token is no longer accepted
        Malformed,    // an event that cannot be applied, `message` says why
        Other,        // a kind this game has no use for
    };

    Kind kind = Kind::Other;
    std::string path;
    nlohmann::json data;
    // Set instead of `data` for a put of the whole node whose value needs no cleaning: its text as
    // sent, so that a large node is never held as a tree as well.
    std::optional<std::string> wholeText;
    std::string message;
};

}  // namespace Services::Database
