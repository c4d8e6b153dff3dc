#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace Services::Database {

// A node path key that names an array element: up to nine digits, so it always fits an index.
inline bool IsArrayIndexKey(const std::string& key) {
    return !key.empty() && key.size() <= 9 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace Services::Database
