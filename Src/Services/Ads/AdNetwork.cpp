/*
 * Keeps a bare pointer to the plugged-in network and falls back to a house network built on first
 * need.
 */
#include "Services/Ads/AdNetwork.h"

#include "Services/Ads/HouseAdNetwork.h"

namespace Services::Ads {

namespace {

AdNetwork* plugged = nullptr;

}  // namespace

AdNetwork& AdNetwork::Current() {
    if (plugged != nullptr) return *plugged;
    static HouseAdNetwork house;
    return house;
}

void AdNetwork::SetCurrent(AdNetwork* network) { plugged = network; }

}  // namespace Services::Ads
