/*
 * Keeps the truck catalogue in one string map and answers questions about trucks and weapon codes
 * from it. The constant rows are copied into the map at first use; lookups build a key with
 * truckKey and read the map. Changes go to the map and to the stored settings, while a reset
 * refills the map only. Weapon codes yield a two-letter kind, which then selects the ammunition
 * names.
 */
#include "data/CommonFunctions.h"

#include <charconv>

#include "data/StoredSettings.h"

namespace gr {

namespace {

// Position is the only link between a value and its field, so this order and kFields must change
// together. In the truck 4 row, index 6 is "50" and lands under "playertruck_4ammos2". An absent
// second weapon is the text "null", not a null pointer.
struct TruckRow {
    const char* values[8];  // in the order of CommonFunctions::kFields
};

// The truck catalogue. Only truck 0 starts unlocked; prices rise by 1000 from 2000.
constexpr TruckRow kCatalogue[CommonFunctions::totalPlayerTrucks] = {
    {{"Mafia - Clinton", "3", "no", "MCMG001", "null", "100", "null", "0"}},
    {{"Mafia - Franklin", "3", "yes", "MFTG002", "null", "100", "null", "2000"}},
    {{"Mafia - Greenville", "3", "yes", "MGSG003", "null", "100", "null", "3000"}},
    {{"Mobster - Firview", "5", "yes", "MFTG004", "null", "100", "null", "4000"}},
    {{"Mobster - Marion", "5", "yes", "MMMG005", "MMGL005", "100", "50", "5000"}},
    {{"Mobster - Salem", "6", "yes", "MSMG006", "MSRL006", "100", "30", "6000"}},
    {{"Bandit - Jackson", "6", "yes", "BJTG007", "BJGL007", "100", "50", "7000"}},
    {{"Bandit - Lexington", "7", "yes", "BLTG008", "BLRL008", "100", "30", "8000"}},
    {{"Bandit - Milton", "7", "yes", "BMSG009", "BMGL009", "100", "50", "9000"}},
    {{"Robber - Centerville", "7", "yes", "RCTG010", "RCML010", "100", "20", "10000"}},
    {{"Robber - Hudson", "8", "yes", "RHTG011", "RHRL011", "100", "30", "11000"}},
    {{"Robber - Kingston", "10", "yes", "RKSG012", "RKML012", "100", "20", "12000"}},
};

// Clearing first also drops keys added later through changeGameDictionary.
void fill(std::unordered_map<std::string, std::string>& d) {
    d.clear();
    for (int n = 0; n < CommonFunctions::totalPlayerTrucks; ++n)
        for (int f = 0; f < 8; ++f) d[CommonFunctions::truckKey(n, CommonFunctions::kFields[f])] = kCatalogue[n].values[f];
}

}  // namespace

std::unordered_map<std::string, std::string>& CommonFunctions::gameDictionary() {
    static std::unordered_map<std::string, std::string> d = [] {
        std::unordered_map<std::string, std::string> m;
        // Room for the 12 x 8 = 96 entries, so filling causes no rehash.
        m.reserve(128);
        fill(m);
        return m;
    }();
    return d;
}

void CommonFunctions::resetGameDictionary() { fill(gameDictionary()); }

std::size_t CommonFunctions::dictionarySize() { return gameDictionary().size(); }

std::string CommonFunctions::getGameDictionaryData(const std::string& levelKey) {
    auto& d = gameDictionary();
    // find, because operator[] would insert an empty entry for an unknown key instead of reporting
    // it.
    auto it = d.find(levelKey);
    if (it == d.end()) throw KeyNotFoundException(levelKey);
    return it->second;
}

void CommonFunctions::changeGameDictionary(const std::string& key, const std::string& val) {
    auto& d = gameDictionary();
    // emplace leaves an existing entry untouched, so without the erase the map would keep the old
    // value while the settings took the new one.
    d.erase(key);
    d.emplace(key, val);
    StoredSettings::SetString(key, val);
}

std::string CommonFunctions::truckKey(int n, std::string_view field) {
    std::string k = "playertruck_";
    k += std::to_string(n);
    k += field;
    return k;
}

int CommonFunctions::truckInt(int n, std::string_view field) {
    std::string key = truckKey(n, field);
    std::string v = getGameDictionaryData(key);
    int out = 0;
    // from_chars stops at the first character it can't use, so the end pointer is checked too:
    // "30x" would give 30 but is rejected. Empty text and values beyond int set the error code and
    // throw as well.
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || p != v.data() + v.size()) throw std::invalid_argument("not an integer: " + key + " = " + v);
    return out;
}

// A code shorter than two characters makes substr throw std::out_of_range.
std::string CommonFunctions::weaponKind(const std::string& weaponCode) { return weaponCode.substr(2, 2); }

bool CommonFunctions::isBulletGun(std::string_view kind) { return kind == "MG" || kind == "TG" || kind == "SG"; }

const char* CommonFunctions::ammoKeyForKind(std::string_view kind) {
    // The three bullet guns draw on one stock, though their pickups have separate templates.
    if (isBulletGun(kind)) return "bullets";
    if (kind == "GL") return "grenades";
    if (kind == "RL") return "rockets";
    if (kind == "ML") return "missiles";
    return "";
}

const char* CommonFunctions::ammoPickupForKind(std::string_view kind) {
    if (kind == "MG") return "ammo_bullet_MG";
    if (kind == "TG") return "ammo_bullet_TG";
    if (kind == "SG") return "ammo_bullet_SG";
    if (kind == "GL") return "ammo_grenade";
    if (kind == "RL") return "ammo_rocket";
    if (kind == "ML") return "ammo_missile";
    return "";
}

}  // namespace gr
