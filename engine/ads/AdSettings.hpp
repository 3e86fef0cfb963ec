#pragma once
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

// The advertisement settings: the three ad unit identifiers, the store-page link and how the
// local simulated service behaves. Defaults here; a settings file and then the environment
// may override them. Every value is checked, so an outside value cannot smuggle anything into
// the link the game opens.
struct AdSettings {
    std::string bannerUnitId = "quayforge-sim/banner";
    std::string interstitialUnitId = "quayforge-sim/interstitial";
    std::string rewardedUnitId = "quayforge-sim/rewarded";
    std::string storeUrl = "https://quayforge.example/store";

    // The simulated service: seconds until a load ends, the share of loads (and shows) that
    // fail, the countdowns before the close button, and the seed of its own random generator.
    float loadDelaySeconds = 1.5f;
    float loadFailureRate = 0.1f;
    float showFailureRate = 0.0f;
    float rewardedCountdownSeconds = 5.0f;
    float interstitialCountdownSeconds = 3.0f;
    uint64_t seed = 1;
    // Closes a placeholder by itself when its countdown ends (headless runs, the simulator).
    bool autoClose = false;

    using Lookup = std::function<const char*(const char*)>;

    // Defaults, then the file when it exists (an empty path skips it), then the environment.
    // Throws std::runtime_error naming the file or variable and the key on a bad value.
    static AdSettings Load(const std::string& path, const Lookup& environment);

    // Applies the "ads" object and the "storeUrl" of a JSON settings text; other top-level
    // keys belong to other settings and are left alone. source names the text in errors.
    void ApplyJson(std::string_view text, const std::string& source);
    // Every setting as the JSON ApplyJson reads (the "storeUrl" and the whole "ads" object),
    // so that applied to the defaults it gives these settings again exactly.
    nlohmann::json ToJson() const;
    // Applies QF_AD_BANNER_UNIT, QF_AD_INTERSTITIAL_UNIT, QF_AD_REWARDED_UNIT, QF_STORE_URL,
    // QF_AD_LOAD_DELAY, QF_AD_FAILURE_RATE, QF_AD_SEED and QF_AD_AUTO_CLOSE when set.
    void ApplyEnvironment(const Lookup& environment);

    // 1 to 128 characters of letters, digits and . _ - : / ~
    static bool IsSafeUnitId(std::string_view id);
    // An https link without spaces, quotes, backslashes, control characters or shell marks.
    static bool IsSafeStoreUrl(std::string_view url);

private:
    void ApplyAdsKey(const std::string& key, const nlohmann::json& value, const std::string& source,
                     const std::string& name);
};

}  // namespace eng
