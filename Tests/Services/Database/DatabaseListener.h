#pragma once

#include <string>
#include <vector>

#include "Services/Database/Database.h"

namespace Testing {

// Keeps what a database told one listener or read, in order.
struct DatabaseListener {
    std::vector<Services::Database::DataSnapshot> values;
    std::vector<std::string> errors;

    Services::Database::Database::ValueHandler OnValue() {
        return [this](const Services::Database::DataSnapshot& snapshot) { values.push_back(snapshot); };
    }
    Services::Database::Database::ErrorHandler OnError() {
        return [this](const Services::Database::DatabaseError& error) { errors.push_back(error.Message()); };
    }
    std::size_t Calls() const { return values.size() + errors.size(); }
    std::string LastJson() const { return values.empty() ? std::string() : values.back().RawJson(); }
};

}  // namespace Testing
