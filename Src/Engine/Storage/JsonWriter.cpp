#include "Engine/Storage/JsonWriter.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

namespace Engine::Storage {

JsonWriter::JsonWriter(std::string& text, int indent) : text(text), indent(static_cast<std::size_t>(indent)) {}

void JsonWriter::BeginObject() { Begin('{'); }
void JsonWriter::EndObject() { End('}'); }
void JsonWriter::BeginArray() { Begin('['); }
void JsonWriter::EndArray() { End(']'); }

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    Escaped(name);
    text += ": ";
    afterKey = true;
}

void JsonWriter::Int(long long value) {
    BeforeValue();
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, written.ptr);
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    Escaped(value);
}

// A member's value follows its key on the same line; anything else inside a container starts a line
// of its own, after a comma when it is not the first.
void JsonWriter::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (open.empty()) return;
    if (!open.back().empty) text += ',';
    open.back().empty = false;
    NewLine(open.size());
}

void JsonWriter::Begin(char bracket) {
    BeforeValue();
    text += bracket;
    open.push_back({});
}

// An empty container closes on the line it opened on, as "{}" or "[]".
void JsonWriter::End(char bracket) {
    const bool empty = open.back().empty;
    open.pop_back();
    if (!empty) NewLine(open.size());
    text += bracket;
}

void JsonWriter::NewLine(std::size_t atDepth) {
    text += '\n';
    text.append(indent * atDepth, ' ');
}

// Plain printable ASCII stands in the text as it is. Anything else is escaped by the library's own
// writer, so names and strings read exactly as Dump gives them, with a stray byte that is no UTF-8
// written as U+FFFD.
void JsonWriter::Escaped(std::string_view value) {
    const bool plain = std::all_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    });
    if (plain) {
        text += '"';
        text += value;
        text += '"';
        return;
    }
    text += nlohmann::ordered_json(value).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine::Storage
