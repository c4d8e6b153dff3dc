#include "Services/Database/RawPut.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Storage/JsonText.h"
#include "Engine/Storage/JsonValue.h"

namespace Services::Database {

namespace {

using Json = nlohmann::json;

// Checks, in one pass over the body, that it is an object with one string "path" and one "data"
// whose value needs no cleaning.
class PutBodyCheck final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return Scalar(false); }
    bool boolean(bool) override { return Scalar(true); }
    bool number_integer(number_integer_t) override { return Scalar(true); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(true); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(true); }
    bool string(string_t& value) override {
        if (depth == 1 && member == Member::Path) {
            path = std::move(value);
            hasPath = true;
            return true;
        }
        return Scalar(true);
    }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        ++counts.back();
        if (depth != 1) return true;
        member = name == "path" ? Member::Path : name == "data" ? Member::Data : Member::Other;
        if (member == Member::Path && sawPath) return false;
        if (member == Member::Data && sawData) return false;
        sawPath = sawPath || member == Member::Path;
        sawData = sawData || member == Member::Data;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

    bool Taken() const { return hasPath && sawData && isObject; }
    std::string path;

private:
    enum class Member { Path, Data, Other };

    bool InData() const { return depth >= 1 && member == Member::Data; }

    // A null or empty value inside the data would be dropped by the database's rules: not clean.
    bool Scalar(bool clean) {
        if (depth == 0) return false;  // the body itself must be an object
        if (!counts.empty() && depth > 1) ++counts.back();
        if (depth == 1 && member == Member::Path) return false;  // a path that is not a string
        return !InData() || clean;
    }

    bool Open(bool object) {
        if (depth == 0) {
            if (!object) return false;
            isObject = true;
        } else {
            if (depth == 1 && member == Member::Path) return false;
            if (depth > 1) ++counts.back();
        }
        ++depth;
        counts.push_back(0);
        return true;
    }

    bool Close() {
        const std::size_t members = counts.back();
        counts.pop_back();
        --depth;
        return !(depth >= 1 && InData() && members == 0);
    }

    int depth = 0;
    std::vector<std::size_t> counts;
    Member member = Member::Other;
    bool sawPath = false;
    bool sawData = false;
    bool hasPath = false;
    bool isObject = false;
};

constexpr std::string_view Blank = " \t\r\n";

std::size_t SkipBlank(std::string_view text, std::size_t at) {
    while (at < text.size() && Blank.find(text[at]) != std::string_view::npos) ++at;
    return at;
}

// Just past the string that opens at `at`.
std::size_t SkipString(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return text.size();
}

// Just past the value that starts at `at`, in text already known to be valid JSON.
std::size_t SkipValue(std::string_view text, std::size_t at) {
    if (at >= text.size()) return at;
    if (text[at] == '"') return SkipString(text, at);
    if (text[at] != '{' && text[at] != '[') {
        while (at < text.size() && std::string_view(",}] \t\r\n").find(text[at]) == std::string_view::npos) ++at;
        return at;
    }
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = SkipString(text, at);
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return at + 1;
        ++at;
    }
    return at;
}

// Where the value of the member "data" of the object `text` starts and ends; a name written with
// escapes is not looked into (nothing found, and the tree reader takes the body).
bool FindData(std::string_view text, std::size_t& start, std::size_t& end) {
    std::size_t at = SkipBlank(text, 0);
    if (at >= text.size() || text[at] != '{') return false;
    ++at;
    while (true) {
        at = SkipBlank(text, at);
        if (at >= text.size() || text[at] != '"') return false;
        const std::size_t nameEnd = SkipString(text, at);
        const std::string_view name = text.substr(at + 1, nameEnd - at - 2);
        at = SkipBlank(text, nameEnd);
        if (at >= text.size() || text[at] != ':') return false;
        at = SkipBlank(text, at + 1);
        const std::size_t valueEnd = SkipValue(text, at);
        if (name == "data") {
            start = at;
            end = valueEnd;
            return true;
        }
        at = SkipBlank(text, valueEnd);
        if (at >= text.size() || text[at] != ',') return false;
        ++at;
    }
}

// A quick reader for the plain JSON a database sends: ASCII strings without \u escapes, numbers,
// true and false, objects and arrays. It says yes only for a body that is valid JSON and a clean
// put, and then knows where the data lies; for anything else it gives up, and the full parser
// decides. Called on text within the depth bound, so its recursion is short.
class PlainPutReader {
public:
    explicit PlainPutReader(std::string_view text) : text(text) {}

    bool Read(std::string& path, std::size_t& dataStart, std::size_t& dataEnd) {
        Blank();
        if (!Take('{')) return false;
        bool sawPath = false;
        bool sawData = false;
        Blank();
        if (Take('}')) return false;
        while (true) {
            Blank();
            const std::size_t nameStart = at + 1;
            if (!String()) return false;
            const std::string_view name = text.substr(nameStart, at - 1 - nameStart);
            Blank();
            if (!Take(':')) return false;
            Blank();
            if (name == "path") {
                if (sawPath || Peek() != '"') return false;
                const std::size_t start = at + 1;
                if (!String()) return false;
                const std::string_view value = text.substr(start, at - 1 - start);
                if (value.find('\\') != std::string_view::npos) return false;
                path = value;
                sawPath = true;
            } else if (name == "data") {
                if (sawData) return false;
                dataStart = at;
                if (!Value(true)) return false;
                dataEnd = at;
                sawData = true;
            } else if (!Value(false)) {
                return false;
            }
            Blank();
            if (Take('}')) break;
            if (!Take(',')) return false;
        }
        Blank();
        return at == text.size() && sawPath && sawData;
    }

private:
    char Peek() const { return at < text.size() ? text[at] : '\0'; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at;
        return true;
    }
    void Blank() {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
    }
    bool Digits() {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at > start;
    }
    bool Word(std::string_view word) {
        if (text.substr(at, word.size()) != word) return false;
        at += word.size();
        return true;
    }

    // Strings are most of a level document, so the loop keeps its place in a local and the text's
    // bounds at hand: `at` is written back once the string ends.
    bool String() {
        if (!Take('"')) return false;
        const char* const data = text.data();
        const std::size_t size = text.size();
        std::size_t i = at;
        while (i < size) {
            const auto c = static_cast<unsigned char>(data[i++]);
            if (c == '"') {
                at = i;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c == '\\') {
                if (i >= size || std::string_view("\"\\/bfnrt").find(data[i]) == std::string_view::npos) return false;
                ++i;
            }
        }
        return false;
    }

    bool Number() {
        Take('-');
        if (Take('0')) {
            if (Peek() >= '0' && Peek() <= '9') return false;
        } else if (!Digits()) {
            return false;
        }
        if (Take('.') && !Digits()) return false;
        if (Peek() == 'e' || Peek() == 'E') {
            ++at;
            if (!Take('+')) Take('-');
            if (!Digits()) return false;
        }
        return true;
    }

    // `clean`: inside the data, where a null or an empty object or array gives up.
    bool Value(bool clean) {
        switch (Peek()) {
            case '"': return String();
            case 't': return Word("true");
            case 'f': return Word("false");
            case 'n': return !clean && Word("null");
            case '{': return Container('}', clean);
            case '[': return Container(']', clean);
            default: return Number();
        }
    }

    bool Container(char close, bool clean) {
        const bool object = close == '}';
        ++at;
        Blank();
        if (Take(close)) return !clean;
        while (true) {
            Blank();
            if (object) {
                if (!String()) return false;
                Blank();
                if (!Take(':')) return false;
                Blank();
            }
            if (!Value(clean)) return false;
            Blank();
            if (Take(close)) return true;
            if (!Take(',')) return false;
        }
    }

    std::string_view text;
    std::size_t at = 0;
};

}  // namespace

std::optional<RawPut> RawPut::Take(std::string& body) {
    std::string storage;
    try {
        const std::string_view bounded = Engine::Storage::JsonText::Prepare(body, storage);
        if (!storage.empty() || bounded.size() != body.size()) return std::nullopt;
    } catch (const Engine::Storage::JsonError&) {
        return std::nullopt;
    }
    RawPut put;
    std::size_t start = 0;
    std::size_t end = 0;
    if (!PlainPutReader(body).Read(put.path, start, end)) {
        PutBodyCheck check;
        if (!Json::sax_parse(body.begin(), body.end(), &check) || !check.Taken()) return std::nullopt;
        if (!FindData(body, start, end) || end <= start) return std::nullopt;
        put.path = std::move(check.path);
    }
    body.resize(end);
    body.erase(0, start);
    put.data = std::move(body);
    body = std::string();
    return put;
}

}  // namespace Services::Database
