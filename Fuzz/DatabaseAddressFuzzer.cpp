// The database address and token from the configuration or the command line: the first line is the
// address, the rest the token. An address accepted gives node addresses that keep the same rule,
// and no text for a log shows the token.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "Services/Database/DatabaseAddress.h"

using Services::Database::DatabaseAddress;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [base, token] = Fuzz::SplitFirstLine(Fuzz::AsText(data, size));
    std::string problem;
    DatabaseAddress::MayConnectTo(std::string(base), problem);
    const auto address = DatabaseAddress::Parse(std::string(base), std::string(token), problem);
    if (!address) return 0;
    const std::string url = address->NodeUrl("all_levels");
    Fuzz::Require(DatabaseAddress::MayConnectTo(url, problem), "an accepted address gives connectable node addresses");
    const std::string forLog = address->Scrub("failed: " + url + " " + std::string(token));
    // A short token, or one with the brackets of the mask in it, may meet the mask itself.
    if (token.size() >= 8 && token.find_first_of("<>") == std::string_view::npos) {
        Fuzz::Require(forLog.find(token) == std::string::npos, "the token never reaches a log line");
    }
    return 0;
}
