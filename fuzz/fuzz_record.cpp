// The language record stored under "playerdata_key".
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "localization/PlayerConfig.h"
#include "platform/core/JsonRecord.h"
#include "platform/settings/SqliteSettings.h"

// Runs each input down two paths: through the flat-record parser, where anything accepted must
// survive a write and a second parse, and then through GetLaunguageNameData, which runs with the
// raw text stored, accepted or not. The in-memory store is shared by all inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static gr::SqliteSettings store(":memory:");
    gr::Engine& e = gr::fuzz::engine();
    e.setSettings(&store);
    std::string text(reinterpret_cast<const char*>(data), size);
    nlohmann::json record;
    std::string error;
    if (gr::parseFlatRecord(text, record, error)) {
        std::string again = gr::writeFlatRecord(record);
        nlohmann::json back;
        if (!gr::parseFlatRecord(again, back, error)) __builtin_trap();  // what we write we can read
    }
    store.setString("playerdata_key", text);
    (void)gr::PlayerConfig::GetLaunguageNameData();
    return 0;
}
