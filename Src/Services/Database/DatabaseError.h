#pragma once

#include <string>
#include <utility>

namespace Services::Database {

// Why a node could not be read: the document or the connection failed, or the value was too big.
class DatabaseError {
public:
    explicit DatabaseError(std::string message) : message(std::move(message)) {}

    const std::string& Message() const { return message; }

private:
    std::string message;
};

}  // namespace Services::Database
