// The database document on disk: the first line names a node, the rest is the document. Any
// document is either refused with an error or gives each node as JSON text within the bounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "Engine/Storage/JsonText.h"
#include "FuzzInput.h"
#include "Services/Database/JsonDocument.h"

using Services::Database::DatabaseError;
using Services::Database::DatabaseReference;
using Services::Database::JsonDocument;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [path, documentText] = Fuzz::SplitFirstLine(Fuzz::AsText(data, size));
    const auto parsed = JsonDocument::Parse(documentText);
    if (std::holds_alternative<DatabaseError>(parsed)) return 0;
    const JsonDocument& document = std::get<JsonDocument>(parsed);
    for (const std::string& node : {std::string(path), std::string("all_levels"), std::string("ad_ids")}) {
        const auto json = document.NodeJson(DatabaseReference(node));
        if (const auto* text = std::get_if<std::string>(&json)) {
            Fuzz::Require(text->size() <= JsonDocument::MaxBytes, "a node's text is within the size bound");
            Fuzz::Require(!Engine::Storage::JsonText::NestsDeeperThan(*text, JsonDocument::MaxDepth),
                          "a node's text is within the depth bound");
        }
    }
    return 0;
}
