#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Services/Messaging/Message.h"

namespace Services::Messaging {

// Push messages sent to topics the device subscribed to. Same threading rules as the database: call
// it from the main thread; handlers run on the main thread, from the main-thread queue, and never
// after they were removed or the messaging client was destroyed.
class Messaging {
public:
    using MessageHandler = std::function<void(const Message&)>;
    using TokenHandler = std::function<void(const std::string& token)>;
    // Whether the subscription was accepted.
    using SubscribeHandler = std::function<void(bool subscribed)>;
    // 0 is never handed out.
    using HandlerId = std::uint64_t;

    virtual ~Messaging() = default;

    virtual HandlerId AddMessageReceived(MessageHandler handler) = 0;
    virtual void RemoveMessageReceived(HandlerId id) = 0;
    // The token addresses this device for direct messages, where the service issues one.
    virtual HandlerId AddTokenReceived(TokenHandler handler) = 0;
    virtual void RemoveTokenReceived(HandlerId id) = 0;

    // `topic` is written "/topics/<name>". `onDone` may be empty.
    virtual void SubscribeToTopic(std::string_view topic, SubscribeHandler onDone) = 0;
};

}  // namespace Services::Messaging
