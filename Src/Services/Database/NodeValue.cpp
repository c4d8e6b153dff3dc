#include "Services/Database/NodeValue.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace Services::Database {

namespace {

bool IsIndex(const std::string& key) {
    return !key.empty() && key.size() <= 9 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

void DropTrailingNulls(nlohmann::json& array) {
    while (!array.empty() && array.back().is_null()) array.erase(array.size() - 1);
}

}  // namespace

void NodeValue::Put(const std::string& path, nlohmann::json data) {
    Prune(data);
    const auto segments = Segments(path);
    if (segments.empty()) {
        value = std::move(data);
        return;
    }
    SetAt(value, segments, 0, std::move(data));
    if (IsEmpty(value)) value = nullptr;
}

void NodeValue::Patch(const std::string& path, const nlohmann::json& children) {
    if (!children.is_object()) return;
    const std::string parent = path.empty() || path.back() != '/' ? path + "/" : path;
    for (const auto& [key, child] : children.items()) Put(parent + key, child);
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

void NodeValue::SetAt(nlohmann::json& node, const std::vector<std::string>& segments, std::size_t index,
                      nlohmann::json data) {
    const std::string& key = segments[index];
    if (node.is_array() && !FitsArray(node, key)) ArrayToObject(node);
    if (!node.is_structured()) {
        if (data.is_null()) return;  // removing below a leaf or nothing changes nothing
        node = nlohmann::json::object();
    }
    nlohmann::json& child = ChildFor(node, key);
    if (index + 1 == segments.size()) {
        child = std::move(data);
    } else {
        SetAt(child, segments, index + 1, std::move(data));
    }
    if (IsEmpty(child)) RemoveChild(node, key);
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
    return IsIndex(key) && std::stoul(key) <= node.size();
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
