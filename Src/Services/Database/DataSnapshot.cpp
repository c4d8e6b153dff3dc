/*
 * Decides once, at construction, whether the text holds a value, and keeps the shared text only if
 * it does.
 */
#include "Services/Database/DataSnapshot.h"

#include <utility>

namespace Services::Database {

namespace {

constexpr const char* JsonWhiteSpace = " \t\r\n";
constexpr const char* NullJson = "null";

}  // namespace

DataSnapshot::DataSnapshot(std::string key, std::string rawJson)
    : DataSnapshot(std::move(key), std::make_shared<const std::string>(std::move(rawJson))) {}

DataSnapshot::DataSnapshot(std::string key, std::shared_ptr<const std::string> rawJson)
    : key(std::move(key)), exists(rawJson && HoldsValue(*rawJson)) {
    // The member stays null for a missing node, which is what RawJson tests.
    if (exists) this->rawJson = std::move(rawJson);
}

// Readers parse this text, so a node without a value always reads as JSON null, never as "".
const std::string& DataSnapshot::RawJson() const {
    static const std::string null = NullJson;
    return rawJson ? *rawJson : null;
}

bool DataSnapshot::HoldsValue(const std::string& json) {
    // For " null\n", `first` is 1 and `last` is 4, so the four characters between equal "null" and
    // there is no value. An empty JSON string, two quotes, does count as one.
    const auto first = json.find_first_not_of(JsonWhiteSpace);
    if (first == std::string::npos) {
        return false;
    }
    const auto last = json.find_last_not_of(JsonWhiteSpace);
    return json.compare(first, last - first + 1, NullJson) != 0;
}

}  // namespace Services::Database
