#pragma once

#include <nlohmann/json.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Services::Database {

// The listener's own copy of a node, kept up to date from the change stream so that every handler
// call can be given the node's whole value. Like the hosted database, it holds no nulls and no empty
// objects: setting a child to null removes it, and a parent left empty goes with it.
//
// A large node costs its text once: a whole value that came as clean text (PutText) is kept as that
// text, and a tree is built from it only when a change reaches below the node itself. Once handed
// on (Shared), a tree is kept as its text again.
class NodeValue {
public:
    // `path` is relative to the node: "/" is the node itself, "/a/b" its child b of child a. False,
    // and nothing changed, when the node would then nest deeper than every JSON reader allows.
    bool Put(const std::string& path, nlohmann::json data);
    // Sets each member of `children` as a child of `path`; the other children stay. False, and
    // nothing changed, when any of them would nest too deep.
    bool Patch(const std::string& path, const nlohmann::json& children);
    // Replaces the whole node with `json`, which must be JSON within the readers' bounds that holds
    // no null (other than being null itself) and no empty object or array, as the stream parser
    // checks before it hands such text on.
    void PutText(std::string json);
    void Clear();

    const nlohmann::json& Value();
    std::string Text() const;
    // The node's compact text, shared with whoever it is handed to.
    std::shared_ptr<const std::string> Shared();

private:
    static std::vector<std::string> Segments(const std::string& path);
    static bool FitsDepth(const std::vector<std::string>& segments, const nlohmann::json& data);
    static void SetAt(nlohmann::json& root, const std::vector<std::string>& segments, nlohmann::json data);
    static nlohmann::json& ChildFor(nlohmann::json& node, const std::string& key);
    static void RemoveChild(nlohmann::json& node, const std::string& key);
    static bool FitsArray(const nlohmann::json& node, const std::string& key);
    static void ArrayToObject(nlohmann::json& node);
    static void Prune(nlohmann::json& node);
    static bool IsEmpty(const nlohmann::json& node);

    void MakeTree();

    nlohmann::json value;
    // When set, the node is this text and `value` is unused.
    std::shared_ptr<const std::string> text;
};

}  // namespace Services::Database
