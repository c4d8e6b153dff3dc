#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Services/Database/Database.h"
#include "Services/Messaging/Messaging.h"

namespace Services::Messaging {

// Push messages carried by the database itself: the topic "/topics/<name>" is the node
// "topics/<name>", and every new value of that node is a message to its subscribers. The value the
// node already has when the subscription starts is not a message, nor is a node that was emptied.
// This service issues no token.
class DatabaseMessaging final : public Messaging {
public:
    // `database` must outlive this client.
    explicit DatabaseMessaging(Services::Database::Database& database);
    ~DatabaseMessaging() override;
    DatabaseMessaging(const DatabaseMessaging&) = delete;
    DatabaseMessaging& operator=(const DatabaseMessaging&) = delete;

    HandlerId AddMessageReceived(MessageHandler handler) override;
    void RemoveMessageReceived(HandlerId id) override;
    HandlerId AddTokenReceived(TokenHandler handler) override;
    void RemoveTokenReceived(HandlerId id) override;

    // Accepted once the node has been read; refused when the first read fails. A refused topic keeps
    // listening, so its messages still arrive once the database can be read.
    void SubscribeToTopic(std::string_view topic, SubscribeHandler onDone) override;

private:
    struct Topic {
        Services::Database::Database::ListenerId listener = 0;
        // The node's value as last seen; nothing before the first read.
        std::optional<std::string> lastJson;
        SubscribeHandler onDone;
    };

    void OnTopicValue(const std::string& topic, const Services::Database::DataSnapshot& snapshot);
    void OnTopicError(const std::string& topic);
    void Dispatch(const Message& message);

    Services::Database::Database& database;
    HandlerId lastId = 0;
    std::map<HandlerId, MessageHandler> messageHandlers;
    std::map<HandlerId, TokenHandler> tokenHandlers;
    std::map<std::string, Topic> topics;
    // Lets an answer still on its way find out that this client is gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace Services::Messaging
