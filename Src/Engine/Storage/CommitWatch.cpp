/*
 * Asks the registered counter anew on each call; zero or less means committed.
 */
#include "Engine/Storage/CommitWatch.h"

namespace Engine::Storage {

void CommitWatch::SetPendingCount(PendingCount count) { pendingCount = count; }

bool CommitWatch::AllCommitted() { return pendingCount == nullptr || pendingCount() <= 0; }

}  // namespace Engine::Storage
