#pragma once

#include <cstdint>
#include <functional>

#include "Services/Database/DataSnapshot.h"
#include "Services/Database/DatabaseError.h"
#include "Services/Database/DatabaseReference.h"

namespace Services::Database {

// A JSON document of named nodes that the game reads and watches.
//
// Call it from the main thread only. Whatever work is slow (files, network) runs elsewhere, but every
// handler runs on the main thread, from the engine's main-thread queue, never inside the call that
// asked for it. No handler runs after its listener was removed or after the database was destroyed.
class Database {
public:
    using ValueHandler = std::function<void(const DataSnapshot&)>;
    using ErrorHandler = std::function<void(const DatabaseError&)>;
    // 0 is never handed out, so it can stand for "no listener".
    using ListenerId = std::uint64_t;

    virtual ~Database() = default;

    DatabaseReference Root() const { return DatabaseReference(); }

    // `onValue` gets the node's current value once the listener is attached, and again after every
    // change of it. A missing node is a snapshot that does not exist. `onError` gets every failure to
    // read the node; the listener stays attached and hears the value again once it can be read.
    virtual ListenerId Listen(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) = 0;
    // Unknown or already removed ids are ignored.
    virtual void Unlisten(ListenerId id) = 0;

    // Exactly one of the two handlers runs, once.
    virtual void ReadOnce(const DatabaseReference& node, ValueHandler onValue, ErrorHandler onError) = 0;
};

}  // namespace Services::Database
