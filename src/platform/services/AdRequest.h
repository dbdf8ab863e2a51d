#pragma once
// What a load asks an ad network for. The game always sends the default
// request: no keywords, no test devices, no extras.

#include <map>
#include <string>
#include <vector>

namespace gr {

struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    std::map<std::string, std::string> extras;

    static AdRequest defaults() { return AdRequest{}; }
    bool isDefault() const { return keywords.empty() && testDevices.empty() && extras.empty(); }
};

}  // namespace gr
