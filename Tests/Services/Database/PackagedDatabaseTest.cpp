/*
 * Opens a PackagedDatabase on a document written beforehand and checks what its listeners and
 * reads are told. Handler calls wait in a MainThreadQueue, so each test registers its handlers,
 * drains the queue once and then compares the events that Heard recorded. The document is not
 * rewritten while a database is open.
 */
#include "Services/Database/PackagedDatabase.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Engine/Core/MainThreadQueue.h"
#include "Engine/Storage/TemporaryFolder.h"
#include "Services/Database/JsonDocument.h"

namespace Services::Database {
namespace {

// What the handlers of one listener or read were told, in order: "value:<key>=<json>" or "error".
struct Heard {
    std::vector<std::string> events;

    // The handler keeps a pointer to this object, so the object must stay in place and alive for
    // as long as the queue may still run the handler.
    Database::ValueHandler OnValue() {
        return [this](const DataSnapshot& snapshot) { events.push_back("value:" + snapshot.Key() + "=" + snapshot.RawJson()); };
    }
    Database::ErrorHandler OnError() {
        return [this](const DatabaseError&) { events.push_back("error"); };
    }
};

class PackagedDatabaseTest : public ::testing::Test {
protected:
    void WriteDocument(const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a test opens it.
        std::ofstream(folder.Path() / "database.json", std::ios::binary) << text;
    }
    PackagedDatabase Open() { return PackagedDatabase(folder.Path() / "database.json", tasks); }

    Testing::TemporaryFolder folder;
    Engine::MainThreadQueue tasks;
};

TEST_F(PackagedDatabaseTest, ListenersAndReadsGetTheNodeOnTheNextDrainNeverInsideTheCall) {
    WriteDocument(R"({"all_levels": {"levels": []}, "ad_ids": {"a": 1}})");
    PackagedDatabase database = Open();
    Heard listened, read, missing;
    database.Listen(database.Root().Child("all_levels"), listened.OnValue(), listened.OnError());
    database.ReadOnce(database.Root().Child("ad_ids"), read.OnValue(), read.OnError());
    database.ReadOnce(database.Root().Child("nothing"), missing.OnValue(), missing.OnError());
    // Checked before the drain: a handler that ran inside Listen or ReadOnce would already have
    // left an event.
    EXPECT_TRUE(listened.events.empty());
    tasks.Drain();
    EXPECT_EQ(listened.events, std::vector<std::string>{R"(value:all_levels={"levels":[]})"});
    EXPECT_EQ(read.events, std::vector<std::string>{R"(value:ad_ids={"a":1})"});
    // A node that is not in a readable document is a value of null and not an error.
    EXPECT_EQ(missing.events, std::vector<std::string>{"value:nothing=null"});
}

TEST_F(PackagedDatabaseTest, UnusableDocumentsAreErrorsForEveryone) {
    // An empty text means that no file is written at all, so it stands for the missing document
    // and not for an empty one.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing", ""},
        {"not JSON", "{\"all_levels\": "},
        {"not an object", "[1, 2]"},
        {"over the size bound", "{\"a\":\"" + std::string(JsonDocument::MaxBytes, 'x') + "\"}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        std::filesystem::remove(folder.Path() / "database.json");
        if (!text.empty()) WriteDocument(text);
        PackagedDatabase database = Open();
        Heard listened, read;
        database.Listen(database.Root().Child("all_levels"), listened.OnValue(), listened.OnError());
        database.ReadOnce(database.Root().Child("all_levels"), read.OnValue(), read.OnError());
        tasks.Drain();
        EXPECT_EQ(listened.events, std::vector<std::string>{"error"});
        EXPECT_EQ(read.events, std::vector<std::string>{"error"});
    }
}

TEST_F(PackagedDatabaseTest, NoHandlerRunsAfterUnlistenOrOnceTheDatabaseIsGone) {
    WriteDocument(R"({"all_levels": 1})");
    Heard removed, afterDeath;
    {
        PackagedDatabase database = Open();
        const auto id = database.Listen(database.Root().Child("all_levels"), removed.OnValue(), removed.OnError());
        // Removed before any drain, so even the first value must not arrive.
        database.Unlisten(id);
        database.ReadOnce(database.Root().Child("all_levels"), afterDeath.OnValue(), afterDeath.OnError());
    }
    // The block has ended and the database with it, while the read was still waiting. The queue
    // lives on in the fixture, so a call left in it would run here.
    tasks.Drain();
    EXPECT_TRUE(removed.events.empty());
    EXPECT_TRUE(afterDeath.events.empty());
}

}  // namespace
}  // namespace Services::Database
