#pragma once

#include <memory>
#include <string>

namespace Services::Database {

// What the database held at one node when it was read: the node's key and its value as raw JSON text.
// The database reports a missing node as "null", so that is what a snapshot without a value gives back.
// Copies share one text, so a large node handed to several handlers is held once.
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, std::string rawJson);
    // `rawJson` may be null, for a node without a value.
    DataSnapshot(std::string key, std::shared_ptr<const std::string> rawJson);

    const std::string& Key() const { return key; }
    bool Exists() const { return exists; }
    const std::string& RawJson() const;

private:
    static bool HoldsValue(const std::string& json);

    std::string key;
    std::shared_ptr<const std::string> rawJson;  // null when the node has no value
    bool exists = false;
};

}  // namespace Services::Database
