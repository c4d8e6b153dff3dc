/*
 * Escapes text in one pass over its bytes, looking one byte ahead for the two-byte C1 characters.
 */
#include "Engine/Core/LogText.h"

namespace Engine {

namespace {

constexpr const char* Hex = "0123456789ABCDEF";

void AppendHex(std::string& out, const char* prefix, unsigned char value) {
    out += prefix;
    // High digit first: 0x1B gives 1, then B.
    out += Hex[value >> 4];
    out += Hex[value & 0x0F];
}

}  // namespace

std::string LogText::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a signed char would make bytes from 0x80 up negative, and they would
        // pass the test for c < 0x20.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            // The named escapes are tested earlier, so a line feed never gets here as \x0A.
            AppendHex(out, "\\x", c);
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: some terminals take U+009B as the start of an escape sequence.
            AppendHex(out, "\\u00", static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace Engine
