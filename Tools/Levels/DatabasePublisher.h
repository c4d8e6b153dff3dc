#pragma once

#include <cstddef>
#include <string>

namespace Tools::Levels {

struct PublishResult {
    bool published = false;
    // What happened, for the designer: never the token, and server text escaped as in the game's log.
    std::string message;
};

// Writes one node of the hosted realtime database: PUT <database>/<node>.json with the JSON value as
// the body and the access token as the "auth" query parameter. The address passes the game's own rule
// (https, plain http only for this machine, no name or password in it) and the request is the game's
// own, so certificates, host names, the node path's escaping and the bounds on an answer are the same.
class DatabasePublisher {
public:
    static constexpr long ConnectTimeoutSeconds = 10;
    // No byte from the database for this long and the request counts as dead.
    static constexpr long StallTimeoutSeconds = 60;
    // The most of a refusal's body shown to the designer; the request itself keeps no more than its cap.
    static constexpr std::size_t MaxShownAnswerBytes = 512;

    static PublishResult Put(const std::string& databaseUrl, const std::string& node, const std::string& token,
                             const std::string& jsonBody);
    // Reads a node: GET <database>/<node>.json through the same address rule and request. On success
    // `message` holds the node's JSON text (an answer over `mostBytes` is a failure), else why it failed,
    // escaped and without the token.
    static PublishResult Get(const std::string& databaseUrl, const std::string& node, const std::string& token,
                             std::size_t mostBytes);

    // The start of a server's text, cut on a character boundary and escaped, ready to print.
    static std::string ShownAnswer(const std::string& answer);
};

}  // namespace Tools::Levels
