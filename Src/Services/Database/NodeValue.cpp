#include "Services/Database/NodeValue.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "Engine/Storage/JsonText.h"
#include "Services/Database/ArrayIndexKey.h"

namespace Services::Database {

namespace {

// How deep `node` nests, counted no further than just past `limit`.
std::size_t DepthOf(const nlohmann::json& node, std::size_t limit) {
    if (!node.is_structured() || node.empty()) return node.is_structured() ? 1 : 0;
    if (limit == 0) return 1;
    std::size_t deepest = 0;
    for (const auto& child : node) {
        deepest = std::max(deepest, DepthOf(child, limit - 1));
        if (deepest >= limit) break;
    }
    return deepest + 1;
}

void DropTrailingNulls(nlohmann::json& array) {
    while (!array.empty() && array.back().is_null()) array.erase(array.size() - 1);
}

}  // namespace

void NodeValue::PutText(std::string json) {
    value = nullptr;
    text = std::make_shared<const std::string>(std::move(json));
}

void NodeValue::Clear() {
    value = nullptr;
    text.reset();
}

const nlohmann::json& NodeValue::Value() {
    MakeTree();
    return value;
}

std::string NodeValue::Text() const { return text ? *text : value.dump(); }

std::shared_ptr<const std::string> NodeValue::Shared() {
    if (!text) {
        text = std::make_shared<const std::string>(value.dump());
        value = nullptr;
    }
    return text;
}

// The text was checked when it came, so it reads back; a tree of it is the same value.
void NodeValue::MakeTree() {
    if (!text) return;
    value = nlohmann::json::parse(*text);
    text.reset();
}

bool NodeValue::Put(const std::string& path, nlohmann::json data) {
    const auto segments = Segments(path);
    if (!FitsDepth(segments, data)) return false;
    Prune(data);
    if (segments.empty()) {
        text.reset();
        value = std::move(data);
        return true;
    }
    MakeTree();
    SetAt(value, segments, std::move(data));
    if (IsEmpty(value)) value = nullptr;
    return true;
}

bool NodeValue::Patch(const std::string& path, const nlohmann::json& children) {
    if (!children.is_object()) return true;
    const std::string parent = path.empty() || path.back() != '/' ? path + "/" : path;
    for (const auto& [key, child] : children.items()) {
        if (!FitsDepth(Segments(parent + key), child)) return false;
    }
    MakeTree();
    for (const auto& [key, child] : children.items()) Put(parent + key, child);
    return true;
}

// Each segment of the path is one level of nesting above the data.
bool NodeValue::FitsDepth(const std::vector<std::string>& segments, const nlohmann::json& data) {
    const auto limit = static_cast<std::size_t>(Engine::Storage::JsonText::MaxDepth);
    return segments.size() <= limit && DepthOf(data, limit - segments.size()) <= limit - segments.size();
}

std::vector<std::string> NodeValue::Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        auto end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (end > start) segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

// Walks down the path and back up again in loops, not by recursion, so no path is too long for the stack.
void NodeValue::SetAt(nlohmann::json& root, const std::vector<std::string>& segments, nlohmann::json data) {
    // The nodes passed on the way down, each with the key of the child taken below it.
    std::vector<std::pair<nlohmann::json*, const std::string*>> trail;
    nlohmann::json* node = &root;
    for (std::size_t index = 0; index < segments.size(); ++index) {
        const std::string& key = segments[index];
        if (node->is_array() && !FitsArray(*node, key)) ArrayToObject(*node);
        if (!node->is_structured()) {
            if (data.is_null()) break;  // removing below a leaf or nothing changes nothing
            *node = nlohmann::json::object();
        }
        nlohmann::json& child = ChildFor(*node, key);
        trail.emplace_back(node, &key);
        if (index + 1 == segments.size()) child = std::move(data);
        node = &child;
    }
    // Only the deepest node changed on the way down, so the nodes above are still where they were.
    for (auto step = trail.rbegin(); step != trail.rend(); ++step) {
        nlohmann::json& parent = *step->first;
        const std::string& key = *step->second;
        const nlohmann::json& child = parent.is_object() ? parent[key] : parent[std::stoul(key)];
        if (IsEmpty(child)) RemoveChild(parent, key);
    }
}

nlohmann::json& NodeValue::ChildFor(nlohmann::json& node, const std::string& key) {
    if (node.is_object()) return node[key];
    const auto position = std::stoul(key);
    if (position == node.size()) node.push_back(nullptr);
    return node[position];
}

void NodeValue::RemoveChild(nlohmann::json& node, const std::string& key) {
    if (node.is_object()) {
        node.erase(key);
        return;
    }
    // The database shows an array with a gap as an array with a null there, and drops a gap at the end.
    node[std::stoul(key)] = nullptr;
    DropTrailingNulls(node);
}

bool NodeValue::FitsArray(const nlohmann::json& node, const std::string& key) {
    return IsArrayIndexKey(key) && std::stoul(key) <= node.size();
}

void NodeValue::ArrayToObject(nlohmann::json& node) {
    auto object = nlohmann::json::object();
    for (std::size_t i = 0; i < node.size(); ++i) {
        if (!node[i].is_null()) object[std::to_string(i)] = std::move(node[i]);
    }
    node = std::move(object);
}

void NodeValue::Prune(nlohmann::json& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end();) {
            Prune(*it);
            it = IsEmpty(*it) ? node.erase(it) : std::next(it);
        }
    } else if (node.is_array()) {
        for (auto& element : node) Prune(element);
        for (auto& element : node) {
            if (IsEmpty(element)) element = nullptr;
        }
        DropTrailingNulls(node);
    }
    if (IsEmpty(node)) node = nullptr;
}

bool NodeValue::IsEmpty(const nlohmann::json& node) {
    return node.is_null() || (node.is_structured() && node.empty());
}

}  // namespace Services::Database
