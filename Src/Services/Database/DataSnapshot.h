#pragma once

#include <string>

namespace Services::Database {

// What the database held at one node when it was read: the node's key and its value as raw JSON text.
// The database reports a missing node as "null", so that is what a snapshot without a value gives back.
class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, std::string rawJson);

    const std::string& Key() const { return key; }
    bool Exists() const { return exists; }
    const std::string& RawJson() const { return rawJson; }

private:
    static bool HoldsValue(const std::string& json);

    std::string key;
    std::string rawJson = "null";
    bool exists = false;
};

}  // namespace Services::Database
