/*
 * Keeps one process-wide copy of the service pointers; installing again overwrites the whole set.
 */
#include "engine/Services.h"

namespace engine {

namespace {
Services g_services;
}

const Services& services() {
    return g_services;
}

void installServices(const Services& s) {
    g_services = s;
}

}  // namespace engine
