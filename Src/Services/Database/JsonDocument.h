#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Engine/Storage/JsonText.h"
#include "Services/Database/DatabaseError.h"
#include "Services/Database/DatabaseReference.h"

namespace Services::Database {

// A parsed database document, read within bounds so a huge or hostile document costs an error, not
// the game's memory or stack.
class JsonDocument {
public:
    // The bounds of every JSON text the game reads.
    static constexpr std::size_t MaxBytes = Engine::Storage::JsonText::MaxBytes;
    static constexpr int MaxDepth = Engine::Storage::JsonText::MaxDepth;

    // An error when `text` is over MaxBytes, nested deeper than MaxDepth, or not JSON. A number out of
    // the range of a double reads as null, so only its own value is lost.
    static std::variant<JsonDocument, DatabaseError> Parse(std::string_view text);

    bool IsObject() const;
    // The node's value as compact JSON text, "null" when the node is missing; an error when that
    // text would be over MaxBytes. Keys of an array node are its indices.
    std::variant<std::string, DatabaseError> NodeJson(const DatabaseReference& node) const;

private:
    explicit JsonDocument(std::shared_ptr<const nlohmann::json> root) : root(std::move(root)) {}

    // Never null.
    std::shared_ptr<const nlohmann::json> root;
};

}  // namespace Services::Database
