#pragma once

#include <string>

namespace Tools::Levels {

struct PublishResult {
    bool published = false;
    // What happened, for the designer; never contains the token.
    std::string message;
};

// Writes one node of the hosted realtime database: PUT <database>/<node>.json with the JSON value as
// the body and the access token as the "auth" query parameter. Certificates and host names are
// checked; plain http is refused except for a database on this machine (127.0.0.1, localhost, [::1]).
class DatabasePublisher {
public:
    static constexpr long ConnectTimeoutSeconds = 10;
    static constexpr long RequestTimeoutSeconds = 60;

    static PublishResult Put(const std::string& databaseUrl, const std::string& node, const std::string& token,
                             const std::string& jsonBody);

    // Masks every occurrence of the token in text the database sent back.
    static void ScrubToken(std::string& text, const std::string& token);

private:
    struct Target {
        std::string url;        // with the token
        std::string shownUrl;   // without it
        std::string token;      // to scrub from anything the database says back
        bool plainHttp = false;
    };

    static bool MakeTarget(const std::string& databaseUrl, const std::string& node, const std::string& token,
                           Target& target, std::string& problem);
    static PublishResult Send(const Target& target, const std::string& jsonBody);
};

}  // namespace Tools::Levels
