/*
 * Checks how advertisement settings are put together and what input they refuse. Values start from
 * built-in defaults, a JSON file may replace them, and environment variables may replace those in
 * turn. Both sources are fed with bad values as well, and each error has to say which key or
 * variable caused it. The environment is passed in as a lookup function, so the tests never touch
 * the real one.
 */
#include "engine/ads/AdSettings.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using eng::AdSettings;

AdSettings::Lookup From(const std::map<std::string, std::string>& vars) {
    // The map is captured by value: the returned pointers refer to strings inside the lookup, so
    // they stay valid as long as it lives, even when the argument was a temporary. A missing name
    // gives null, which differs from a variable set to an empty string.
    return [vars](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(AdSettingsTest, AFileOverridesTheDefaultsAndTheEnvironmentOverridesTheFile) {
    std::string path = ::testing::TempDir() + "qf_ad_settings.json";
    {
        // The inner block closes the stream, so the text is fully written before Load opens the
        // file.
        std::ofstream out(path);
        // The audio section belongs to no advertisement setting and must be passed over without an
        // error.
        out << R"({"storeUrl": "https://store.example/app?id=7", "audio": {"x": 1},
                   "ads": {"rewardedUnitId": "file/rewarded", "loadFailureRate": 0.25,
                           "seed": 99, "autoClose": true}})";
    }
    // The rewarded unit is in both sources, so it shows which one wins; the load delay is set only
    // here, and the failure rate only in the file.
    AdSettings s = AdSettings::Load(path, From({{"QF_AD_REWARDED_UNIT", "env/rewarded"},
                                                {"QF_AD_LOAD_DELAY", "0.5"},
                                                {"QF_AD_BANNER_UNIT", ""}}));
    AdSettings defaults;
    EXPECT_EQ(s.rewardedUnitId, "env/rewarded");
    EXPECT_EQ(s.bannerUnitId, defaults.bannerUnitId);  // an empty variable changes nothing
    EXPECT_EQ(s.interstitialUnitId, defaults.interstitialUnitId);
    EXPECT_EQ(s.storeUrl, "https://store.example/app?id=7");
    EXPECT_FLOAT_EQ(s.loadFailureRate, 0.25f);
    EXPECT_FLOAT_EQ(s.loadDelaySeconds, 0.5f);
    EXPECT_EQ(s.seed, 99u);
    EXPECT_TRUE(s.autoClose);
    // Removed at this point because the next Load uses the same path to stand for a missing file.
    std::remove(path.c_str());

    AdSettings missing = AdSettings::Load(path, From({}));  // no file: the defaults
    EXPECT_EQ(missing.rewardedUnitId, defaults.rewardedUnitId);
    EXPECT_TRUE(AdSettings::IsSafeStoreUrl(defaults.storeUrl));
}

TEST(AdSettingsTest, BadValuesNameTheirSourceAndKeyAndChangeNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Messages are matched as fragments, so a row may give just the start of one. The javascript
    // row uses the raw string delimiter j because its text contains a bracket followed by a quote,
    // which would end a plain raw string early.
    const Case cases[] = {
        {"[1, 2]", "settings.json: not a JSON object"},
        {"{\"ads\": {", "settings.json: not a JSON object"},
        {R"({"ads": {"bannerUnitId": "a b"}})", "'ads.bannerUnitId' is not a valid ad unit"},
        {R"({"ads": {"bannerUnitId": 5}})", "'ads.bannerUnitId' has the wrong type"},
        {R"({"ads": {"loadFailureRate": 1.5}})", "'ads.loadFailureRate' must be between 0 and 1"},
        {R"({"ads": {"loadDelaySeconds": -1}})", "'ads.loadDelaySeconds' must be between"},
        {R"({"ads": {"seed": -3}})", "'ads.seed' must be a whole number"},
        {R"({"ads": {"rewardUnit": "x"}})", "'ads.rewardUnit' is not an advertisement setting"},
        {R"({"ads": 3})", "'ads' must be an object"},
        {R"j({"storeUrl": "javascript:alert(1)"})j", "'storeUrl' is not a safe https link"},
        {R"({"storeUrl": "https://x.example/\"; rm -rf ~"})", "'storeUrl' is not a safe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh settings for each row, so one bad value cannot affect the check of the next.
        AdSettings s;
        try {
            s.ApplyJson(c.json, "settings.json");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so the message
            // must begin with the source name.
            EXPECT_EQ(std::string(e.what()).rfind("settings.json", 0), 0u) << e.what();
        }
        // Compared with newly built defaults: the refused value must not have been stored before
        // the error was thrown.
        EXPECT_EQ(s.storeUrl, AdSettings().storeUrl);
        EXPECT_EQ(s.bannerUnitId, AdSettings().bannerUnitId);
    }
}

TEST(AdSettingsTest, TheEnvironmentIsCheckedLikeTheFile) {
    // One variable per map, since the loop takes the first key as the name the error must contain.
    // The rows cover a link without https, shell characters, a line break in an id, and text that
    // is no number or no yes-or-no value; 12x shows that a number followed by letters is refused
    // too.
    const std::map<std::string, std::string> bad[] = {
        {{"QF_STORE_URL", "http://plain.example/"}},
        {{"QF_STORE_URL", "https://x.example/$(reboot)"}},
        {{"QF_AD_REWARDED_UNIT", "unit\nid"}},
        {{"QF_AD_FAILURE_RATE", "lots"}},
        {{"QF_AD_SEED", "12x"}},
        {{"QF_AD_AUTO_CLOSE", "maybe"}},
    };
    for (const auto& vars : bad) {
        SCOPED_TRACE(vars.begin()->first);
        AdSettings s;
        try {
            s.ApplyEnvironment(From(vars));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(vars.begin()->first), std::string::npos);
        }
    }
    // The right scheme is not enough: these two links have no host.
    EXPECT_FALSE(AdSettings::IsSafeStoreUrl("https://"));
    EXPECT_FALSE(AdSettings::IsSafeStoreUrl("https:///path"));
    EXPECT_TRUE(AdSettings::IsSafeStoreUrl("https://store.example/details?id=a.b&hl=en"));
    // Each letter is allowed in an id, so it is the length of 129 that is refused.
    EXPECT_FALSE(AdSettings::IsSafeUnitId(std::string(129, 'a')));
}

}  // namespace
