#pragma once

#include <string_view>

#include "Services/Messaging/Messaging.h"

namespace Src::Framework::LoaderSystem::Testing {

// Messaging that never brings a message; the start-up tests do not need one.
class SilentMessaging final : public Services::Messaging::Messaging {
public:
    HandlerId AddMessageReceived(MessageHandler) override { return ++lastId; }
    void RemoveMessageReceived(HandlerId) override {}
    HandlerId AddTokenReceived(TokenHandler) override { return ++lastId; }
    void RemoveTokenReceived(HandlerId) override {}
    void SubscribeToTopic(std::string_view, SubscribeHandler) override {}

private:
    HandlerId lastId = 0;
};

}  // namespace Src::Framework::LoaderSystem::Testing
