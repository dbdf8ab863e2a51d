#pragma once
// Small value types of the ad networks.

#include <string>

namespace gr {

// Banner size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize banner() { return {320, 50}; }  // the standard banner
};

enum class AdPosition { Top, Bottom };

// What a watched rewarded video grants.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// How a load ends, as the network decides it.
struct AdOutcome {
    bool loaded = true;
    std::string message;  // why it failed
};

}  // namespace gr
