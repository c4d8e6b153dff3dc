#include "Engine/Storage/JsonText.h"

#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>
#include <vector>

#include "Engine/Storage/JsonValue.h"

namespace Engine::Storage {

namespace {

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The index of the quote that closes the string opened at `open`, or the last index when none does.
// Strings are most of a level list's text, so they are skipped quote to quote: a quote closes the
// string unless an odd run of backslashes stands right before it (inside a string each backslash
// escapes the next character, so pairs of them stand for themselves).
std::size_t EndOfString(std::string_view text, std::size_t open) {
    std::size_t at = open + 1;
    while (true) {
        const void* found = at < text.size() ? std::memchr(text.data() + at, '"', text.size() - at) : nullptr;
        if (found == nullptr) return text.size() - 1;
        const std::size_t quote = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        std::size_t backslashes = 0;
        while (quote - backslashes > open + 1 && text[quote - backslashes - 1] == '\\') ++backslashes;
        if (backslashes % 2 == 0) return quote;
        at = quote + 1;
    }
}

// Walks the characters of `text` that lie outside string literals. `visit(i)` returns the index of
// the last character it has dealt with, or npos to end the walk. Blanks and line ends, most of what
// lies outside the strings of an indented text, are passed over without a visit.
template <class Visit>
void WalkOutsideStrings(std::string_view text, Visit visit) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) <= ' ') continue;
        if (text[i] == '"') {
            i = EndOfString(text, i);
        } else {
            i = visit(i);
            if (i == std::string_view::npos) return;
        }
    }
}

// A well-formed number whose value no double holds: too large, or so small that it is not zero and
// yet no double above zero is that close to it. Anything else is left to the parser, which
// reads what it can and names what it cannot.
bool IsOutOfRange(std::string_view number) {
    // Without an exponent a number needs more than 308 digits to leave a double's range either way,
    // so the short plain numbers a text is made of are not converted at all.
    constexpr std::size_t LongestInRange = 308;
    if (number.size() <= LongestInRange && number.find_first_of("eE") == std::string_view::npos) return false;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    return error == std::errc::result_out_of_range && end == number.data() + number.size();
}

// What one walk over a text finds: the first bound it passes, and, when asked for, the numbers in
// it that no double holds, as (start, length).
struct TextScan {
    std::string problem;
    std::vector<std::pair<std::size_t, std::size_t>> outOfRange;
};

// Depth, values, members and number ranges in one walk over the text, ended at the first bound it
// passes: the walk is the cost of every read of a long level list, so it is made once. The open
// containers never hold more than MaxDepth entries, as the walk ends when they would.
TextScan Scan(std::string_view text, bool findOutOfRange) {
    TextScan scan;
    std::size_t values = 0;
    struct Open {
        bool object;
        std::size_t members;
    };
    std::vector<Open> open;
    open.reserve(JsonText::MaxDepth + 1);
    WalkOutsideStrings(text, [&](std::size_t i) {
        const char c = text[i];
        if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i + 1;
            while (end < text.size() && IsNumberCharacter(text[end])) ++end;
            if (findOutOfRange && IsOutOfRange(text.substr(i, end - i))) scan.outOfRange.emplace_back(i, end - i);
            return end - 1;
        }
        if (c != ',' && c != '[' && c != '{' && c != ']' && c != '}') return i;
        if (c == ']' || c == '}') {
            if (!open.empty()) open.pop_back();
            return i;
        }
        if (++values > JsonText::MaxValues) {
            scan.problem = "JSON text holds more than " + std::to_string(JsonText::MaxValues) + " values";
            return std::string_view::npos;
        }
        if (c != ',') {
            if (open.size() == JsonText::MaxDepth) {
                scan.problem = "JSON text is nested deeper than " + std::to_string(JsonText::MaxDepth) + " levels";
                return std::string_view::npos;
            }
            open.push_back({c == '{', 1});
        } else if (!open.empty() && open.back().object && ++open.back().members > JsonText::MaxMembers) {
            scan.problem = "JSON text has an object of more than " + std::to_string(JsonText::MaxMembers) + " members";
            return std::string_view::npos;
        }
        return i;
    });
    return scan;
}

// Size and NUL bytes are checked before the walk, so that a text over the size bound is never walked.
TextScan CheckedScan(std::string_view text, bool findOutOfRange) {
    if (text.size() > JsonText::MaxBytes) {
        throw JsonError("JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                        std::to_string(JsonText::MaxBytes) + " bytes");
    }
    if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) {
        throw JsonError("JSON text holds a NUL byte at offset " + std::to_string(zero));
    }
    TextScan scan = Scan(text, findOutOfRange);
    if (!scan.problem.empty()) throw JsonError(scan.problem);
    return scan;
}

}  // namespace

std::string_view JsonText::Prepare(std::string_view text, std::string& storage) {
    const TextScan scan = CheckedScan(text, true);
    if (scan.outOfRange.empty()) return text;
    storage.assign(text);
    // Such a number is at least five characters long ("2e308"), so null and blanks fit in its place
    // and the positions in any later parser message stay right.
    for (const auto& [start, length] : scan.outOfRange) {
        storage.replace(start, length, "null" + std::string(length > 4 ? length - 4 : 0, ' '));
    }
    return storage;
}

void JsonText::Check(std::string_view text) { CheckedScan(text, false); }

bool JsonText::NestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool deeper = false;
    WalkOutsideStrings(text, [&](std::size_t i) {
        const char c = text[i];
        if (c == '[' || c == '{') {
            if (++depth > limit) {
                deeper = true;
                return std::string_view::npos;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        return i;
    });
    return deeper;
}

}  // namespace Engine::Storage
