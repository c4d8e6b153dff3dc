#pragma once

#include <string>
#include <string_view>

namespace Services::Database {

// The address of one node: its keys from the root, joined by '/'. Slashes at either end and empty
// keys are dropped, so "/topics/announcement" and "topics/announcement" name the same node. The
// root has the empty path.
class DatabaseReference {
public:
    DatabaseReference() = default;
    explicit DatabaseReference(std::string_view path);

    // The node `key` below this one; `key` may itself hold several keys ("a/b").
    DatabaseReference Child(std::string_view key) const;

    const std::string& Path() const { return path; }
    // The last key of the path; empty for the root.
    std::string Key() const;
    bool IsRoot() const { return path.empty(); }

    bool operator==(const DatabaseReference&) const = default;

private:
    std::string path;
};

}  // namespace Services::Database
