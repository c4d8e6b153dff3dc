/*
 * Checks a database that has nothing to offer: a standing listen and a one-time read both end in
 * an error and hand over no value. The errors travel through a MainThreadQueue, so nothing is
 * heard until Drain runs. That gap lets a test remove a listener or destroy the database while an
 * error is still due.
 */
#include "Services/Database/UnavailableDatabase.h"

#include <gtest/gtest.h>

#include <memory>

#include "Engine/Core/MainThreadQueue.h"
#include "Services/Database/DatabaseListener.h"

namespace Services::Database {
namespace {

using Testing::DatabaseListener;

TEST(UnavailableDatabaseTest, EveryListenAndReadFailsOnTheMainThread) {
    Engine::MainThreadQueue tasks;
    UnavailableDatabase database(&tasks);
    DatabaseListener listener, read;
    database.Listen(DatabaseReference("all_levels"), listener.OnValue(), listener.OnError());
    database.ReadOnce(DatabaseReference("ad_ids"), read.OnValue(), read.OnError());
    EXPECT_EQ(listener.Calls() + read.Calls(), 0u);

    tasks.Drain();
    ASSERT_EQ(listener.errors.size(), 1u);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_NE(listener.errors[0].find("all_levels"), std::string::npos);
    EXPECT_TRUE(listener.values.empty());
    EXPECT_TRUE(read.values.empty());
}

TEST(UnavailableDatabaseTest, NoErrorReachesARemovedListenerOrOutlivesTheDatabase) {
    Engine::MainThreadQueue tasks;
    auto database = std::make_unique<UnavailableDatabase>(&tasks);
    DatabaseListener removed, kept, read;
    const auto id = database->Listen(DatabaseReference("all_levels"), removed.OnValue(), removed.OnError());
    database->Listen(DatabaseReference("all_levels"), kept.OnValue(), kept.OnError());
    // Unlisten comes before the drain, so the removed listener's error is dropped while its
    // neighbour on the same path still gets one.
    database->Unlisten(id);
    tasks.Drain();
    EXPECT_EQ(removed.Calls(), 0u);
    EXPECT_EQ(kept.errors.size(), 1u);

    database->ReadOnce(DatabaseReference("ad_ids"), read.OnValue(), read.OnError());
    // The queue outlives the database here, so whatever the read left in it must run without
    // calling the reader.
    database.reset();
    tasks.Drain();
    EXPECT_EQ(read.Calls(), 0u);
}

}  // namespace
}  // namespace Services::Database
