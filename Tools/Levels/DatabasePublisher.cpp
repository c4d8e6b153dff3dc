/*
 * Reads or writes one database node with a single HTTP request and turns the outcome into a result
 * with a message. Get and Put take the same path: parse the address with the token, fill in the
 * options, run the request and translate its outcome. Messages name the node by the address's log
 * form, and failure text from the request is scrubbed, shortened and escaped before it is shown.
 */
#include "DatabasePublisher.h"

#include <chrono>
#include <string_view>
#include <utility>

#include "Engine/Core/LogText.h"
#include "Services/Database/CurlRequest.h"
#include "Services/Database/DatabaseAddress.h"

namespace Tools::Levels {

using Services::Database::CurlRequest;
using Services::Database::DatabaseAddress;

namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx: 0xA9 masks to 0x80 and
// passes, while the lead byte 0xC3 masks to 0xC0.
bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

std::string DatabasePublisher::ShownAnswer(const std::string& answer) {
    if (answer.size() <= MaxShownAnswerBytes) return Engine::LogText::Escape(answer);
    // The byte at cut is the first one left out, and it exists because the answer is longer than
    // the limit. If it lies inside a character, the cut moves back to that character's start: a
    // two-byte character at 511 and 512 is left out whole.
    std::size_t cut = MaxShownAnswerBytes;
    while (cut > 0 && IsContinuationByte(answer[cut])) --cut;
    // Escaping comes after the cut, so the limit counts the server's own bytes and no escape
    // sequence is split.
    return Engine::LogText::Escape(std::string_view(answer).substr(0, cut)) + " ... (" +
           std::to_string(answer.size() - cut) + " more bytes)";
}

PublishResult DatabasePublisher::Get(const std::string& databaseUrl, const std::string& node, const std::string& token,
                                     std::size_t mostBytes) {
    std::string problem;
    const std::optional<DatabaseAddress> address = DatabaseAddress::Parse(databaseUrl, token, problem);
    if (!address) return PublishResult{false, problem};

    CurlRequest::Options options;
    options.url = address->NodeUrl(node);
    options.allowPlainHttp = address->IsPlainHttp();
    options.connectTimeout = std::chrono::seconds(ConnectTimeoutSeconds);
    options.stallTimeout = std::chrono::seconds(StallTimeoutSeconds);
    CurlRequest request(std::move(options));
    std::string body;
    const CurlRequest::Result result = request.Run([&body, mostBytes](std::string_view chunk) {
        // Returning false stops the transfer, which is reported as Refused below. A body of
        // exactly mostBytes still passes.
        if (body.size() + chunk.size() > mostBytes) return false;
        body.append(chunk);
        return true;
    });

    const std::string get = "GET " + Engine::LogText::Escape(address->NodeUrlForLog(node));
    switch (result.outcome) {
    case CurlRequest::Outcome::Finished:
        // The body is handed over as received, neither cut nor escaped.
        return PublishResult{true, body};
    case CurlRequest::Outcome::Refused:
        return PublishResult{false, get + ": the answer is over " + std::to_string(mostBytes) + " bytes"};
    case CurlRequest::Outcome::HttpError:
        return PublishResult{false, get + " was refused with HTTP " + std::to_string(result.status)};
    default:
        // Scrub sees the raw text, before cutting and escaping can change what it looks for.
        return PublishResult{false, get + " failed: " + ShownAnswer(address->Scrub(result.failure))};
    }
}

PublishResult DatabasePublisher::Put(const std::string& databaseUrl, const std::string& node, const std::string& token,
                                     const std::string& jsonBody) {
    std::string problem;
    const std::optional<DatabaseAddress> address = DatabaseAddress::Parse(databaseUrl, token, problem);
    // No request exists yet at this point, so the message can say that nothing was sent.
    if (!address) return PublishResult{false, "nothing was sent: " + problem};

    CurlRequest::Options options;
    options.url = address->NodeUrl(node);
    options.allowPlainHttp = address->IsPlainHttp();
    // The body is the only option that differs from Get.
    options.putBody = jsonBody;
    options.connectTimeout = std::chrono::seconds(ConnectTimeoutSeconds);
    options.stallTimeout = std::chrono::seconds(StallTimeoutSeconds);
    CurlRequest request(std::move(options));
    // The answer to a write that went through is of no use to the designer.
    const CurlRequest::Result result = request.Run([](std::string_view) { return true; });

    const std::string put = "PUT " + Engine::LogText::Escape(address->NodeUrlForLog(node));
    switch (result.outcome) {
    case CurlRequest::Outcome::Finished:
        return PublishResult{true, put + ": HTTP " + std::to_string(result.status)};
    case CurlRequest::Outcome::HttpError: {
        const std::string answer = address->Scrub(result.errorBody);
        // An empty answer leaves out the colon as well, so the message ends at the status.
        return PublishResult{false, put + " was refused with HTTP " + std::to_string(result.status) +
                                        (answer.empty() ? "" : ": " + ShownAnswer(answer))};
    }
    default:
        return PublishResult{false, put + " failed: " + ShownAnswer(address->Scrub(result.failure))};
    }
}

}  // namespace Tools::Levels
