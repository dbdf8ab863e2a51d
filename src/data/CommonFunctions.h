#pragma once
// The game dictionary: the fixed facts about the twelve player trucks, in one
// string-to-string table keyed "playertruck_<n><field>". Built once per
// process on first use and never freed; a truck's locked flag is the one value
// the player changes, and it is written through to stored settings.
// The same class carries the advertising and game-services operations
// (src/services/CommonFunctionsAds.cpp, CommonFunctionsServices.cpp) and two
// general helpers (src/services/CommonFunctionsHelpers.cpp).

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace gr {

class BannerView;
class GameObject;
class InterstitialAd;

// A lookup of a key the dictionary does not hold; the asking operation is abandoned.
struct KeyNotFoundException : std::out_of_range {
    explicit KeyNotFoundException(const std::string& key) : std::out_of_range("key not found: " + key) {}
};

class CommonFunctions {
public:
    static constexpr int totalPlayerTrucks = 12;

    // The eight fields of a truck, in the order the dictionary is filled.
    static constexpr const char* kFields[8] = {"name", "resistance", "locked", "weapon1",
                                               "weapon2", "ammos1", "ammos2", "unlockvalue"};

    // The value under the key; throws KeyNotFoundException for an absent key.
    static std::string getGameDictionaryData(const std::string& levelKey);
    // Replaces (or adds) the entry and writes the value to stored settings as a string.
    static void changeGameDictionary(const std::string& key, const std::string& val);

    // "playertruck_" + n in decimal (never padded) + field.
    static std::string truckKey(int n, std::string_view field);
    // Reads a truck field and parses it as an integer (plain parse: "null" throws).
    static int truckInt(int n, std::string_view field);

    // The two characters at zero-based index 2 of a weapon code ("MFTG004" -> "TG").
    // The caller compares a second weapon with "null" first; "null" never reaches here.
    static std::string weaponKind(const std::string& weaponCode);
    // True for the bullet-gun kinds MG, TG and SG.
    static bool isBulletGun(std::string_view kind);
    // The stored ammunition key of a weapon kind ("bullets", "grenades", "rockets",
    // "missiles"); "" for an unknown kind.
    static const char* ammoKeyForKind(std::string_view kind);
    // The ammunition pickup template name of a weapon kind ("ammo_bullet_MG" ...).
    static const char* ammoPickupForKind(std::string_view kind);

    // Entries in the dictionary (96 when untouched).
    static std::size_t dictionarySize();
    // Back to the catalogue's defaults (a new process; tests).
    static void resetGameDictionary();

    // Advertising ---------------------------------------------------------------
    // Account settings of the first ad network: its three unit identifiers.
    static std::string AdMobBannerId;
    static std::string AdMobInterstitialId;
    static std::string AdMobRewardId;
    static std::shared_ptr<InterstitialAd> interstitial;  // the current one; replaced by every load
    static std::shared_ptr<BannerView> bannerView;        // the current one; replaced by every banner load

    // Main menu, first frame (Android only): interstitial, banner, and the second network primed.
    static void initAds();
    // Game over (Android only): the ready interstitial, else the second network's.
    static void showTurnAds();
    static void LoadFullScreenAdFunction();
    static void showBannerAds();
    static void LoadBannerAdFunction();

    // Banner handlers: log only.
    static void HandleOnAdLoaded();
    static void HandleOnAdFailedToLoad(const std::string& message);
    static void HandleOnAdOpened();
    static void HandleOnAdClosed();
    // Interstitial handlers: the same lines; opening mutes, closing restores the sound and loads the next.
    static void HandleInterstitialLoaded();
    static void HandleInterstitialFailedToLoad(const std::string& message);
    static void HandleInterstitialOpened();
    static void HandleInterstitialClosed();
    // After a full-screen ad: the master volume the player chose ("GameSound" 1 or 0; 1 when unset).
    static void RestoreMasterVolume();

    // Game services --------------------------------------------------------------
    static std::string HighScoresId;  // the leaderboard's identifier on the service

    // Main menu, first frame: sign the local player in; the answer is only logged.
    static void AuthenticateLocalUser();
    static void HandleAuthenticated(bool success);
    // Game over: on Android with the internet reachable, report the whole part of the displayed distance.
    static void ReportScore(float dispMiles);
    // The whole part of the displayed distance, held at 0 and the 64-bit range.
    static std::int64_t ScoreOf(float dispMiles);
    static void HandleScoreReported(bool success);
    // The leaderboard display, with no check of the sign-in state.
    static void ShowLeaderboard();

    // General helpers --------------------------------------------------------------
    // Shows the loading overlay and hides goToHide when one is given.
    static void ShowLoading(GameObject* goLoading, GameObject* goToHide);
    // True when the device reports the internet reachable by any network.
    static bool CheckInternetConnection();

private:
    static std::unordered_map<std::string, std::string>& gameDictionary();
};

}  // namespace gr
