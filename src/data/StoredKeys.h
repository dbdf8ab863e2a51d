#pragma once
// Every key of the stored settings, spelt once. Types: see the comments; the
// truck locked flags are "playertruck_<n>locked" (string "yes"/"no").

#include <string>

namespace gr::keys {

inline constexpr const char* totalcash = "totalcash";                // int: spendable cash
inline constexpr const char* totalearning = "totalearning";          // int: cash earned in total
inline constexpr const char* totalexpense = "totalexpense";          // int: cash spent in total
inline constexpr const char* trucksunlocked = "trucksunlocked";      // int: trucks owned
inline constexpr const char* totalfights = "totalfights";            // int: runs played (kept at 0)
inline constexpr const char* enemiesdestroyed = "enemiesdestroyed";  // int: police cars destroyed
inline constexpr const char* longestfight = "longestfight";          // float: longest run, nautical miles
inline constexpr const char* achievement_cash = "achievement_cash";  // int: cash collected in runs lost
inline constexpr const char* gameLevel = "gameLevel";                // int: last chosen level
inline constexpr const char* GameSound = "GameSound";                // int: 1 on, 0 off
inline constexpr const char* StartMessage = "StartMessage";          // int: main-menu first-start message seen
inline constexpr const char* StartMessageTruck = "StartMessageTruck";  // int: truck-selection message seen
inline constexpr const char* StoryPlayed = "StoryPlayed";            // int: story intro shown
inline constexpr const char* GameStart = "GameStart";                // int: first start done
inline constexpr const char* playerdata_key = "playerdata_key";      // string: the language record (JSON)
inline constexpr const char* bullets = "bullets";                    // int: bullet-gun stock (MG, TG, SG)
inline constexpr const char* grenades = "grenades";                  // int: grenade stock
inline constexpr const char* rockets = "rockets";                    // int: rocket stock
inline constexpr const char* missiles = "missiles";                  // int: missile stock

// "playertruck_<n>locked"
std::string truckLocked(int n);

// The statistics written together at first start, in this order.
inline constexpr const char* kFirstStartStatistics[6] = {longestfight, enemiesdestroyed, trucksunlocked,
                                                         totalfights,  totalearning,     totalexpense};
// Writes them with their starting values (the main menu does, when "longestfight" is missing).
void writeFirstStartStatistics();

}  // namespace gr::keys
