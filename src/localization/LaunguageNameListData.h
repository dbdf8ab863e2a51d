#pragma once
// The language record, stored as JSON under "playerdata_key":
// {"launguageName":"Chinese"}. The default names neither language, so until the
// player chooses one every text keeps the wording it was authored with.

#include <string>

namespace gr {

struct LaunguageNameListData {
    static constexpr const char* kDefaultName = "English_txt.json";

    std::string launguageName = kDefaultName;

    LaunguageNameListData() = default;
    explicit LaunguageNameListData(std::string str) : launguageName(std::move(str)) {}
};

}  // namespace gr
