/*
 * Keeps every path in one normal form by sending both the constructor and Child through
 * AppendKeys, so comparing two references is comparing their texts.
 */
#include "Services/Database/DatabaseReference.h"

namespace Services::Database {

namespace {

// Appends the non-empty keys of `keys` to `path`.
void AppendKeys(std::string& path, std::string_view keys) {
    std::size_t start = 0;
    while (start <= keys.size()) {
        auto end = keys.find('/', start);
        if (end == std::string_view::npos) end = keys.size();
        // An empty stretch between slashes adds nothing: "/a//b/" appended to "x" gives "x/a/b".
        if (end > start) {
            if (!path.empty()) path += '/';
            path.append(keys.substr(start, end - start));
        }
        start = end + 1;
    }
}

}  // namespace

DatabaseReference::DatabaseReference(std::string_view path) { AppendKeys(this->path, path); }

DatabaseReference DatabaseReference::Child(std::string_view key) const {
    DatabaseReference child = *this;
    AppendKeys(child.path, key);
    return child;
}

std::string DatabaseReference::Key() const {
    const auto slash = path.rfind('/');
    // Without a slash the path is a single key, or empty for the root.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace Services::Database
