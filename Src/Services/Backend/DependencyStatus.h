#pragma once

namespace Services::Backend {

// What the start-up dependency check found. Only Available lets messaging start; the database and
// analytics are set up whatever the status.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

}  // namespace Services::Backend
