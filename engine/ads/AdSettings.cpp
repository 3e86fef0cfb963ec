/*
 * Builds the advertisement settings in layers: the member defaults, then a JSON file, then
 * environment variables, each layer overwriting only what it names. Identifiers, the store link,
 * seconds and rates from both outside layers pass through the same Set helpers, which check a
 * value before they store it. A bad value throws with its source and key, and values applied
 * before the throw stay in the object, so a caller of ApplyJson or ApplyEnvironment must not count
 * on all or nothing. ToJson writes the same shape that ApplyJson reads.
 */
#include "engine/ads/AdSettings.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace eng {

namespace {
std::runtime_error Bad(const std::string& source, const std::string& key, const std::string& why) {
    return std::runtime_error(source + ": '" + key + "' " + why);
}

// The check runs before the assignment, so a refused value leaves the field as the earlier layer
// set it. The same holds for the other Set helpers.
void SetUnitId(std::string& field, const std::string& value, const std::string& source,
               const std::string& key) {
    if (!AdSettings::IsSafeUnitId(value)) {
        throw Bad(source, key, "is not a valid ad unit identifier");
    }
    field = value;
}

void SetStoreUrl(std::string& field, const std::string& value, const std::string& source,
                 const std::string& key) {
    if (!AdSettings::IsSafeStoreUrl(value)) {
        throw Bad(source, key, "is not a safe https link");
    }
    field = value;
}

void SetSeconds(float& field, double value, const std::string& source, const std::string& key) {
    // NaN compares false with both bounds, so the range tests alone would let it through. The
    // bounds themselves, 0 and 3600, are accepted.
    if (!std::isfinite(value) || value < 0.0 || value > 3600.0) {
        throw Bad(source, key, "must be between 0 and 3600 seconds");
    }
    field = static_cast<float>(value);
}

void SetRate(float& field, double value, const std::string& source, const std::string& key) {
    if (!std::isfinite(value) || value < 0.0 || value > 1.0) {
        throw Bad(source, key, "must be between 0 and 1");
    }
    field = static_cast<float>(value);
}

double ParseNumber(const char* text, const std::string& source, const std::string& key) {
    char* end = nullptr;
    double value = std::strtod(text, &end);
    // The whole text must be one number: "abc" leaves end at the start, and "1.5s" stops at the
    // 's'. strtod also reads "nan" and "inf", which the finite checks in SetSeconds and SetRate
    // then refuse.
    if (end == text || *end != '\0') {
        throw Bad(source, key, "is not a number");
    }
    return value;
}

// The match is exact, so "TRUE" or "yes" throws instead of counting as false.
bool ParseFlag(const std::string& text, const std::string& source, const std::string& key) {
    if (text == "1" || text == "true") {
        return true;
    }
    if (text == "0" || text == "false") {
        return false;
    }
    throw Bad(source, key, "must be 1, 0, true or false");
}
}  // namespace

// Works on a local object, so when either layer throws, the caller gets no half-applied settings.
AdSettings AdSettings::Load(const std::string& path, const Lookup& environment) {
    AdSettings settings;
    if (!path.empty()) {
        std::ifstream file(path, std::ios::binary);
        // A file that does not open leaves the defaults in place. One that opens but is empty
        // still reaches ApplyJson and throws, because empty text is not JSON.
        if (file) {
            std::ostringstream text;
            text << file.rdbuf();
            settings.ApplyJson(text.str(), path);
        }
    }
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (environment) {
        settings.ApplyEnvironment(environment);
    }
    return settings;
}

void AdSettings::ApplyJson(std::string_view text, const std::string& source) {
    // The false argument makes a syntax error come back as a discarded value instead of an
    // exception, so the error thrown below can name the source.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw std::runtime_error(source + ": not a JSON object");
    }
    if (root.contains("storeUrl")) {
        const nlohmann::json& url = root.at("storeUrl");
        // This type test stands outside the try block further down; without it, a number here
        // would escape as a json exception that names neither source nor key.
        if (!url.is_string()) {
            throw Bad(source, "storeUrl", "must be a text");
        }
        SetStoreUrl(storeUrl, url.get<std::string>(), source, "storeUrl");
    }
    // Without "ads" the settings are still valid, and a storeUrl applied above is kept.
    if (!root.contains("ads")) {
        return;
    }
    const nlohmann::json& ads = root.at("ads");
    if (!ads.is_object()) {
        throw Bad(source, "ads", "must be an object");
    }
    for (const auto& [key, value] : ads.items()) {
        const std::string name = "ads." + key;
        // Only json exceptions, such as those get<T>() throws on a type mismatch, are reworded
        // here. Bad returns a std::runtime_error, which is no json exception, so a range error
        // from a Set helper passes through with its own reason.
        try {
            ApplyAdsKey(key, value, source, name);
        } catch (const nlohmann::json::exception&) {
            // A value of the wrong type.
            throw Bad(source, name, "has the wrong type");
        }
    }
}

// A brace list whose entries are all pairs starting with a string becomes a JSON object, which is
// why the nesting matters. As an example of the round trip, 0.1f is written as 0.10000000149011612
// and narrows back to the same float. A new setting needs an entry here and a branch in
// ApplyAdsKey.
nlohmann::json AdSettings::ToJson() const {
    // Floats widen to doubles exactly, and the shortest text of a double reads back the same.
    return {{"storeUrl", storeUrl},
            {"ads",
             {{"bannerUnitId", bannerUnitId},
              {"interstitialUnitId", interstitialUnitId},
              {"rewardedUnitId", rewardedUnitId},
              {"loadDelaySeconds", loadDelaySeconds},
              {"loadFailureRate", loadFailureRate},
              {"showFailureRate", showFailureRate},
              {"rewardedCountdownSeconds", rewardedCountdownSeconds},
              {"interstitialCountdownSeconds", interstitialCountdownSeconds},
              {"seed", seed},
              {"autoClose", autoClose}}}};
}

// Stores one entry of the "ads" object. key picks the field, while name is the longer form for
// errors, such as "ads.seed". An unknown key throws, so a misspelt setting is reported instead of
// being silently ignored.
void AdSettings::ApplyAdsKey(const std::string& key, const nlohmann::json& value,
                             const std::string& source, const std::string& name) {
    if (key == "bannerUnitId") {
        SetUnitId(bannerUnitId, value.get<std::string>(), source, name);
    } else if (key == "interstitialUnitId") {
        SetUnitId(interstitialUnitId, value.get<std::string>(), source, name);
    } else if (key == "rewardedUnitId") {
        SetUnitId(rewardedUnitId, value.get<std::string>(), source, name);
    } else if (key == "loadDelaySeconds") {
        // get<double>() also takes whole numbers, so 2 reads as 2.0, while a string throws the
        // json exception that ApplyJson rewords.
        SetSeconds(loadDelaySeconds, value.get<double>(), source, name);
    } else if (key == "loadFailureRate") {
        SetRate(loadFailureRate, value.get<double>(), source, name);
    } else if (key == "showFailureRate") {
        SetRate(showFailureRate, value.get<double>(), source, name);
    } else if (key == "rewardedCountdownSeconds") {
        SetSeconds(rewardedCountdownSeconds, value.get<double>(), source, name);
    } else if (key == "interstitialCountdownSeconds") {
        SetSeconds(interstitialCountdownSeconds, value.get<double>(), source, name);
    } else if (key == "seed") {
        // get<uint64_t>() would convert other numbers silently, turning 2.5 into 2 and wrapping -1
        // to a huge value, so the stored number type is tested first. Even 2.0 is refused, since
        // it parses as a floating-point number.
        if (!value.is_number_unsigned()) {
            throw Bad(source, name, "must be a whole number of 0 or more");
        }
        seed = value.get<uint64_t>();
    } else if (key == "autoClose") {
        // Takes only JSON true or false; a 1 throws here, although ParseFlag accepts "1" from the
        // environment.
        autoClose = value.get<bool>();
    } else {
        throw Bad(source, name, "is not an advertisement setting");
    }
}

void AdSettings::ApplyEnvironment(const Lookup& environment) {
    // An unset variable and an empty one both give nullptr, so setting a variable to nothing keeps
    // the earlier value instead of failing its check.
    auto get = [&](const char* name) -> const char* {
        const char* value = environment(name);
        return value && *value ? value : nullptr;
    };
    const std::string source = "environment";
    if (const char* v = get("QF_AD_BANNER_UNIT")) {
        SetUnitId(bannerUnitId, v, source, "QF_AD_BANNER_UNIT");
    }
    if (const char* v = get("QF_AD_INTERSTITIAL_UNIT")) {
        SetUnitId(interstitialUnitId, v, source, "QF_AD_INTERSTITIAL_UNIT");
    }
    if (const char* v = get("QF_AD_REWARDED_UNIT")) {
        SetUnitId(rewardedUnitId, v, source, "QF_AD_REWARDED_UNIT");
    }
    if (const char* v = get("QF_STORE_URL")) {
        SetStoreUrl(storeUrl, v, source, "QF_STORE_URL");
    }
    if (const char* v = get("QF_AD_LOAD_DELAY")) {
        SetSeconds(loadDelaySeconds, ParseNumber(v, source, "QF_AD_LOAD_DELAY"), source,
                   "QF_AD_LOAD_DELAY");
    }
    // This variable changes the load failure rate only; showFailureRate and the two countdowns can
    // be set from the JSON but not from here.
    if (const char* v = get("QF_AD_FAILURE_RATE")) {
        SetRate(loadFailureRate, ParseNumber(v, source, "QF_AD_FAILURE_RATE"), source,
                "QF_AD_FAILURE_RATE");
    }
    if (const char* v = get("QF_AD_SEED")) {
        char* end = nullptr;
        unsigned long long value = std::strtoull(v, &end, 10);
        if (end == v || *end != '\0') {
            throw Bad(source, "QF_AD_SEED", "is not a whole number");
        }
        seed = value;
    }
    if (const char* v = get("QF_AD_AUTO_CLOSE")) {
        autoClose = ParseFlag(v, source, "QF_AD_AUTO_CLOSE");
    }
}

bool AdSettings::IsSafeUnitId(std::string_view id) {
    if (id.empty() || id.size() > 128) {
        return false;
    }
    for (char c : id) {
        // Plain range tests do not depend on the locale, and a byte of a non-ASCII character
        // matches none of them.
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-' || c == ':' || c == '/' || c == '~';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool AdSettings::IsSafeStoreUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size() || url.size() > 2048 ||
        url.substr(0, kScheme.size()) != kScheme) {
        return false;
    }
    // The host must not be empty.
    char first = url[kScheme.size()];
    if (first == '/' || first == '?' || first == '#') {
        return false;
    }
    // Runs over the whole link, and a character outside the list refuses it. Spaces and non-ASCII
    // characters must therefore arrive percent-encoded, a space as %20.
    for (char c : url) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  std::string_view("-._~:/?#[]@!&*+,;=%").find(c) != std::string_view::npos;
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace eng
