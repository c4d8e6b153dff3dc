/*
 * Turns database nodes into message topics: subscribing listens to the topic's node, and a later
 * change of its text goes to the message handlers. The first value only answers the subscriber and
 * becomes the baseline for comparing later ones. Topics stay in the map until the client is
 * destroyed, since the listener callbacks look up their entry by name.
 */
#include "Services/Messaging/DatabaseMessaging.h"

#include <utility>
#include <vector>

namespace Services::Messaging {

using Services::Database::DatabaseReference;
using Services::Database::DataSnapshot;

DatabaseMessaging::DatabaseMessaging(Services::Database::Database& database) : database(database) {}

DatabaseMessaging::~DatabaseMessaging() {
    // The listener callbacks hold a bare this, so they have to be ended before the members go.
    for (const auto& [name, topic] : topics) database.Unlisten(topic.listener);
}

Messaging::HandlerId DatabaseMessaging::AddMessageReceived(MessageHandler handler) {
    messageHandlers.emplace(++lastId, std::move(handler));
    return lastId;
}

void DatabaseMessaging::RemoveMessageReceived(HandlerId id) { messageHandlers.erase(id); }

Messaging::HandlerId DatabaseMessaging::AddTokenReceived(TokenHandler handler) {
    tokenHandlers.emplace(++lastId, std::move(handler));
    return lastId;
}

void DatabaseMessaging::RemoveTokenReceived(HandlerId id) { tokenHandlers.erase(id); }

void DatabaseMessaging::SubscribeToTopic(std::string_view topic, SubscribeHandler onDone) {
    const DatabaseReference node(topic);
    // Messages name the topic the way senders write it, whatever slashes the caller used.
    const std::string name = "/" + node.Path();
    const auto found = topics.find(name);
    if (found != topics.end()) {
        // Already listening: a read of the node answers the second request just as the first.
        auto answer = [life = std::weak_ptr<bool>(alive), onDone = std::move(onDone)](bool subscribed) {
            if (!life.expired() && onDone) onDone(subscribed);
        };
        database.ReadOnce(
            node, [answer](const DataSnapshot&) { answer(true); },
            [answer](const Services::Database::DatabaseError&) { answer(false); });
        return;
    }
    // The entry is made before Listen because both callbacks fetch it with at(), which throws for
    // an unknown name.
    Topic& entry = topics[name];
    entry.onDone = std::move(onDone);
    entry.listener = database.Listen(
        node, [this, name](const DataSnapshot& snapshot) { OnTopicValue(name, snapshot); },
        [this, name](const Services::Database::DatabaseError&) { OnTopicError(name); });
}

// With values A, A, B the first answers the subscription, the second is dropped as unchanged text
// and the third becomes a message.
void DatabaseMessaging::OnTopicValue(const std::string& name, const DataSnapshot& snapshot) {
    Topic& topic = topics.at(name);
    const bool firstRead = !topic.lastJson.has_value();
    const bool changed = !firstRead && *topic.lastJson != snapshot.RawJson();
    topic.lastJson = snapshot.RawJson();
    if (firstRead) {
        // Taken out before the call, so it is answered once; after an earlier refusal it is empty
        // and the first value passes silently.
        if (auto onDone = std::exchange(topic.onDone, nullptr)) onDone(true);
        return;
    }
    if (changed && snapshot.Exists()) Dispatch(Message(name, snapshot.RawJson()));
}

void DatabaseMessaging::OnTopicError(const std::string& name) {
    if (auto onDone = std::exchange(topics.at(name).onDone, nullptr)) onDone(false);
}

void DatabaseMessaging::Dispatch(const Message& message) {
    // Ids are copied because handlers may change the map meanwhile; one added now waits for the
    // next message.
    std::vector<HandlerId> ids;
    for (const auto& [id, handler] : messageHandlers) ids.push_back(id);
    for (const HandlerId id : ids) {
        // A handler may remove others; those removed are not called.
        const auto found = messageHandlers.find(id);
        if (found == messageHandlers.end()) continue;
        // A copy, so a handler that removes itself is not destroyed while running.
        const MessageHandler handler = found->second;
        if (handler) handler(message);
    }
}

}  // namespace Services::Messaging
