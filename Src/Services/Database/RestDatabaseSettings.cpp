/*
 * Fills the database settings from two environment variables and leaves the timings and limits at
 * their defaults.
 */
#include "Services/Database/RestDatabaseSettings.h"

#include <cstdlib>

namespace Services::Database {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // A std::string cannot be built from a null pointer, so an unset variable becomes an empty
    // string.
    return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

RestDatabaseSettings RestDatabaseSettings::FromEnvironment() {
    RestDatabaseSettings settings;
    settings.baseUrl = Environment(UrlVariable);
    settings.token = Environment(TokenVariable);
    return settings;
}

}  // namespace Services::Database
