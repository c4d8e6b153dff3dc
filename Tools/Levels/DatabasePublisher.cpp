#include "DatabasePublisher.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>

namespace Tools::Levels {

namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
};

std::string Part(CURLU* url, CURLUPart which) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, 0) != CURLUE_OK || raw == nullptr) return {};
    std::string text(raw);
    curl_free(raw);
    return text;
}

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char symbol) { return static_cast<char>(std::tolower(symbol)); });
    return text;
}

bool IsLoopback(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

std::size_t KeepAnswer(char* data, std::size_t size, std::size_t count, void* answer) {
    auto& text = *static_cast<std::string*>(answer);
    // Enough of the database's answer to show why it refused; the rest is of no use to a designer.
    text.append(data, std::min<std::size_t>(size * count, 512 - std::min<std::size_t>(text.size(), 512)));
    return size * count;
}

}  // namespace

void DatabasePublisher::ScrubToken(std::string& text, const std::string& token) {
    if (token.empty()) return;
    constexpr std::string_view mask = "***";
    // The search goes on after the mask, which may itself hold the token (a token of "*", say).
    for (auto at = text.find(token); at != std::string::npos; at = text.find(token, at + mask.size())) {
        text.replace(at, token.size(), mask);
    }
}

PublishResult DatabasePublisher::Put(const std::string& databaseUrl, const std::string& node, const std::string& token,
                                     const std::string& jsonBody) {
    Target target;
    std::string problem;
    if (!MakeTarget(databaseUrl, node, token, target, problem)) return PublishResult{false, problem};
    return Send(target, jsonBody);
}

bool DatabasePublisher::MakeTarget(const std::string& databaseUrl, const std::string& node, const std::string& token,
                                   Target& target, std::string& problem) {
    const std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, databaseUrl.c_str(), 0) != CURLUE_OK) {
        problem = "the database address is not a valid URL";
        return false;
    }
    const std::string scheme = Lowered(Part(url.get(), CURLUPART_SCHEME));
    const std::string host = Lowered(Part(url.get(), CURLUPART_HOST));
    if (scheme != "https" && !(scheme == "http" && IsLoopback(host))) {
        problem = "the database address must use https (plain http only for this machine)";
        return false;
    }
    std::string path = Part(url.get(), CURLUPART_PATH);
    while (!path.empty() && path.back() == '/') path.pop_back();
    path += "/" + node + ".json";
    curl_url_set(url.get(), CURLUPART_PATH, path.c_str(), 0);
    target.shownUrl = Part(url.get(), CURLUPART_URL);
    if (!token.empty()) {
        const std::string query = "auth=" + token;
        curl_url_set(url.get(), CURLUPART_QUERY, query.c_str(), CURLU_APPENDQUERY | CURLU_URLENCODE);
    }
    target.url = Part(url.get(), CURLUPART_URL);
    target.plainHttp = scheme == "http";
    target.token = token;
    return true;
}

PublishResult DatabasePublisher::Send(const Target& target, const std::string& jsonBody) {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    const std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return PublishResult{false, "no HTTP client could be created"};

    HeaderList headers;
    headers.list = curl_slist_append(headers.list, "Content-Type: application/json");
    std::string answer;
    curl_easy_setopt(curl.get(), CURLOPT_URL, target.url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, target.plainHttp ? "http" : "https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, ConnectTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, RequestTimeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CUSTOMREQUEST, "PUT");
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.list);
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, jsonBody.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, KeepAnswer);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer);

    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) {
        return PublishResult{false, "PUT " + target.shownUrl + " failed: " + curl_easy_strerror(result)};
    }
    long status = 0;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    ScrubToken(answer, target.token);
    if (status < 200 || status >= 300) {
        return PublishResult{false, "PUT " + target.shownUrl + " was refused with HTTP " + std::to_string(status) +
                                        (answer.empty() ? "" : ": " + answer)};
    }
    return PublishResult{true, "PUT " + target.shownUrl + ": HTTP " + std::to_string(status)};
}

}  // namespace Tools::Levels
