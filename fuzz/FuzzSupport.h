#pragma once
// Shared set-up of the fuzz targets: quiet logs, one registry, one engine per
// target (made on first use, with the resources the target gives).

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace gr::fuzz {

inline Engine& engine(Resources* resources = nullptr) {
    static Engine* e = [resources] {
        Log::setQuiet(true);
        registerAllComponents(TypeRegistry::global());
        EngineDef def;
        def.resources = resources;
        return new Engine(def);
    }();
    Log::clearRecent();
    return *e;
}

}  // namespace gr::fuzz
