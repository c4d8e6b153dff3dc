/*
 * Parses a whole document into one read-only JSON tree, then looks up nodes in it by
 * slash-separated path and writes each back out as compact text, with failures returned as
 * DatabaseError values.
 */
#include "Services/Database/JsonDocument.h"

#include <cctype>
#include <utility>

#include <nlohmann/json.hpp>

#include "Engine/Storage/JsonValue.h"
#include "Services/Database/ArrayIndexKey.h"

namespace Services::Database {

namespace {

using Json = nlohmann::json;

std::string SizeMessage(std::string_view what) {
    return std::string(what) + " is over " + std::to_string(JsonDocument::MaxBytes) + " bytes";
}

// The member (or element) `key` of `node`, or nullptr when there is none.
const Json* ChildOf(const Json& node, const std::string& key) {
    // A member that holds JSON null still gives a pointer; nullptr means only that nothing is
    // there.
    if (node.is_object()) {
        const auto found = node.find(key);
        return found == node.end() ? nullptr : &*found;
    }
    // For the array [10, 20], key "1" gives 20, while "2" is past the end and gives nullptr.
    if (node.is_array() && IsArrayIndexKey(key)) {
        const auto index = std::stoul(key);
        return index < node.size() ? &node[index] : nullptr;
    }
    return nullptr;
}

}  // namespace

std::variant<JsonDocument, DatabaseError> JsonDocument::Parse(std::string_view text) {
    if (text.size() > MaxBytes) {
        return DatabaseError(SizeMessage("the document"));
    }
    std::string storage;
    try {
        // Refuses a document nested too deep before the parser sees it.
        const std::string_view bounded = Engine::Storage::JsonText::Prepare(text, storage);
        // The parsed tree owns its values, so neither the caller's text nor the local storage has
        // to outlive this call.
        return JsonDocument(std::make_shared<const Json>(Json::parse(bounded)));
    } catch (const Engine::Storage::JsonError& error) {
        return DatabaseError(std::string("the document cannot be read: ") + error.what());
    } catch (const Json::exception& error) {
        return DatabaseError(std::string("the document is not JSON: ") + error.what());
    }
}

bool JsonDocument::IsObject() const { return root->is_object(); }

std::variant<std::string, DatabaseError> JsonDocument::NodeJson(const DatabaseReference& node) const {
    const Json* value = root.get();
    std::string_view rest = node.Path();
    // For "a/b" the first pass looks up "a" and leaves "b", and the second looks up "b" and leaves
    // nothing. An empty path skips the loop and yields the whole document.
    while (value != nullptr && !rest.empty()) {
        const auto slash = rest.find('/');
        value = ChildOf(*value, std::string(rest.substr(0, slash)));
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // A missing node therefore reads the same as one that stores null.
    if (value == nullptr) {
        return std::string("null");
    }
    // Numbers can grow when written back ("1e9" becomes "1000000000.0"), so the bound is checked again.
    std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > MaxBytes) {
        return DatabaseError(SizeMessage("node \"" + node.Path() + "\""));
    }
    return text;
}

}  // namespace Services::Database
