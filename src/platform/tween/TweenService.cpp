/*
 * Keeps the one live tween service reachable through a static pointer, set on construction and
 * null again after destruction.
 */
#include "platform/tween/TweenService.h"

#include <cassert>

namespace gr {

namespace {
TweenService* g_current = nullptr;
}

TweenService::TweenService() {
    assert(!g_current && "one tween service at a time");
    g_current = this;
}

TweenService::~TweenService() {
    if (g_current == this) g_current = nullptr;
}

TweenService* TweenService::current() { return g_current; }

}  // namespace gr
