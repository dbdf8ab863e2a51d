/*
 * Publishes the UI tween service through a static pointer for its lifetime; UiTween's calls get
 * null outside it.
 */
#include "platform/tween/UiTweenService.h"

#include <cassert>

namespace gr {

namespace {
UiTweenService* g_current = nullptr;
}

UiTweenService::UiTweenService() {
    assert(!g_current && "one UI tween service at a time");
    g_current = this;
}

UiTweenService::~UiTweenService() {
    if (g_current == this) g_current = nullptr;
}

UiTweenService* UiTweenService::current() { return g_current; }

}  // namespace gr
