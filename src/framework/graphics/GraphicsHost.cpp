/*
 * Keeps the process-wide graphics host in an atomic pointer; readers get the installed host, or
 * one lazily built SoftwareGraphicsHost while none is set.
 */
#include "framework/graphics/GraphicsHost.h"

#include <atomic>

#include "framework/graphics/SoftwareGraphicsHost.h"

namespace Quib {

namespace {

std::atomic<GraphicsHost*> gGraphicsHost{nullptr};

SoftwareGraphicsHost& GetStandIn() {
    static SoftwareGraphicsHost standIn;
    return standIn;
}

} // namespace

GraphicsHost* GetGraphicsHost() {
    // Acquire pairs with the release store in SetGraphicsHost, so a host installed on another
    // thread is seen fully built.
    GraphicsHost* host = gGraphicsHost.load(std::memory_order_acquire);
    return host ? host : &GetStandIn();
}

void SetGraphicsHost(GraphicsHost* host) {
    gGraphicsHost.store(host, std::memory_order_release);
}

} // namespace Quib
