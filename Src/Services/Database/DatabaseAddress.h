#pragma once

#include <optional>
#include <string>

namespace Services::Database {

// Where the hosted database lives and the token that opens it. The token rides in the query of every
// address, so anything meant for a log or an error message goes through ForLog or Scrub first.
// Plain http is accepted only for a database on this machine (the tests' servers).
class DatabaseAddress {
public:
    // nullopt, with `problem` saying why, for an address that cannot be used.
    static std::optional<DatabaseAddress> Parse(const std::string& baseUrl, std::string token, std::string& problem);

    // The node's JSON address, "<base>/<node>.json", with the token when there is one.
    std::string NodeUrl(const std::string& node) const;
    // The same address with the token hidden.
    std::string NodeUrlForLog(const std::string& node) const;
    // `text` with every trace of the token replaced, for text that came from elsewhere (libcurl, a server).
    std::string Scrub(std::string text) const;

    bool IsPlainHttp() const { return plainHttp; }

    static bool IsLoopbackHost(const std::string& host);

    // The rule for every address the game connects to, the first one and each redirect alike: https
    // to any host, or plain http to this machine only, and no name or password in the address. The
    // address is read by libcurl's own parser, so what is checked is what is connected to. False,
    // with `problem` saying why (never quoting the address), when the address breaks the rule.
    static bool MayConnectTo(const std::string& url, std::string& problem);

private:
    DatabaseAddress(std::string base, std::string token, bool plainHttp);

    std::string NodeBase(const std::string& node) const;

    std::string base;
    std::string token;
    bool plainHttp = false;
};

}  // namespace Services::Database
