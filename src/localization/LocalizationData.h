#pragma once
// One row of the string table "ChangeLaunuage_text": id,key,English,Chinese.

#include <string>

namespace gr {

struct LocalizationData {
    int id = 0;  // 0 when the first column is not an integer
    std::string key;
    std::string lug_en;
    std::string lug_zh;
};

}  // namespace gr
