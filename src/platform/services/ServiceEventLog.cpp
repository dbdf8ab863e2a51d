/*
 * Keeps the newest service events in a list of bounded length, stamped with engine time and frame,
 * for counting and for the report. When the list is full the oldest entry makes room and a counter
 * remembers the loss.
 */
#include "platform/services/ServiceEventLog.h"

#include "platform/core/Engine.h"

namespace gr {

void ServiceEventLog::add(std::string_view source, std::string_view event, std::string_view unit, std::string_view detail) {
    if (events_.size() == kMaxEvents) {
        events_.pop_front();
        ++dropped_;
    }
    ServiceEvent e;
    // Without an engine the event is still kept, with the default time and frame.
    if (Engine* engine = Engine::currentOrNull()) {
        e.time = engine->time().unscaledTime;
        e.frame = engine->time().frameCount;
    }
    e.source.assign(source);
    e.event.assign(event);
    e.unit.assign(unit);
    e.detail.assign(detail);
    events_.push_back(std::move(e));
}

// Counts only events still held; dropped ones are not included.
std::size_t ServiceEventLog::count(std::string_view source, std::string_view event) const {
    std::size_t n = 0;
    for (const ServiceEvent& e : events_)
        if (e.source == source && e.event == event) ++n;
    return n;
}

void ServiceEventLog::clear() {
    events_.clear();
    dropped_ = 0;
}

nlohmann::json ServiceEventLog::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const ServiceEvent& e : events_) {
        nlohmann::json j = {{"time", e.time}, {"frame", e.frame}, {"source", e.source}, {"event", e.event}};
        // Empty unit and detail are left out, so readers must treat both keys as optional.
        if (!e.unit.empty()) j["unit"] = e.unit;
        if (!e.detail.empty()) j["detail"] = e.detail;
        list.push_back(std::move(j));
    }
    return list;
}

}  // namespace gr
