#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "Services/Database/DatabaseError.h"
#include "Services/Database/DatabaseReference.h"

namespace Services::Database {

// A parsed database document, read within bounds so a huge or hostile document costs an error, not
// the game's memory or stack.
class JsonDocument {
public:
    static constexpr std::size_t MaxBytes = 4 * 1024 * 1024;
    static constexpr int MaxDepth = 64;

    // An error when `text` is over MaxBytes, nested deeper than MaxDepth, or not JSON.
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
