/*
 * Checks that loading an economy table either yields its values in place or stops with an
 * EcotableError that says where the fault lies. Load takes a path, while Parse takes the text and
 * a name to put in front of its messages, so file faults are tested with fixtures and rule faults
 * with edited copies of the minimal table in memory. ErrorOf turns either outcome into a string
 * that the failure tests compare. The shipped table is also held to limits narrower than the
 * loader's own.
 */
#include "game/core/economy/EcotableError.hpp"
#include "game/core/economy/EcotableLoader.hpp"

#include "unit/economy/EconomyTestData.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

using qf::EcotableError;
using qf::EcotableLoader;
using qf::test::EconomyFixture;
using qf::test::ShippedEcotable;

// Runs the load and returns the message of its EcotableError, or a fixed text if nothing was
// thrown, so a missing error shows up as an ordinary mismatch. An exception of another type is not
// caught here and fails the test, which is how an error of the JSON library that slips through the
// loader is noticed.
std::string ErrorOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const EcotableError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(EcotableLoaderTest, ShippedTableLoadsAndMeetsTheDesignedSizes) {
    const qf::quayForge_Ecotable table = EcotableLoader::Load(ShippedEcotable());

    EXPECT_GE(table.Upgrade_Income.size(), 200u);
    EXPECT_GE(table.Upgrade_Income_Test.size(), 200u);
    EXPECT_GE(table.Upgrade_Speed.size(), 100u);
    EXPECT_GE(table.Upgrade_Worker.size(), 100u);
    // Exact where the loader only sets a minimum: it accepts six zones or more, but the shipped
    // game has two maps of three zones each.
    EXPECT_EQ(table.Unlock_Data.size(), 6u);
    EXPECT_EQ(table.Unlock_Map.size(), 2u);
    EXPECT_EQ(table.Session_Reward.size(), 3u);
    EXPECT_EQ(table.Constant.size(), 1u);
    EXPECT_GE(table.Constant[0].testing_time, 15);
    EXPECT_LE(table.Constant[0].testing_time, 30);

    // Crew from one worker at level 1 to at least twelve, in fractional steps that never fall.
    EXPECT_FLOAT_EQ(table.Upgrade_Worker[1].worker, 1.0f);
    EXPECT_GE(table.Upgrade_Worker.back().worker, 12.0f);
    bool fractional = false;
    // Starts at 2 so that the first pair compared is levels 1 and 2; row 0 lies below the first
    // level and takes no part.
    for (size_t l = 2; l < table.Upgrade_Worker.size(); ++l) {
        EXPECT_GE(table.Upgrade_Worker[l].worker, table.Upgrade_Worker[l - 1].worker) << l;
        // True once some level has a crew that is not a whole number. Without this, a table of
        // whole steps would pass the check above, since that only asks that the crew never falls.
        fractional = fractional ||
                     std::floor(table.Upgrade_Worker[l].worker) != table.Upgrade_Worker[l].worker;
    }
    EXPECT_TRUE(fractional);

    // Every earning level pays more in every zone than the one before.
    for (size_t l = 2; l < table.Upgrade_Income.size(); ++l) {
        // Strict, unlike the crew check: two neighbouring levels with the same income fail here.
        EXPECT_GT(table.Upgrade_Income[l].income1, table.Upgrade_Income[l - 1].income1) << l;
        EXPECT_GT(table.Upgrade_Income[l].income6, table.Upgrade_Income[l - 1].income6) << l;
    }

    ASSERT_EQ(table.Captain_Data.size(), 12u);
    for (const qf::CaptainData& captain : table.Captain_Data) {
        EXPECT_FALSE(captain.name.empty());
        // The loader takes a boost from 0 to 100; the shipped captains must stay within 5 to 50.
        EXPECT_GE(captain.boost, 5.0f) << captain.name;
        EXPECT_LE(captain.boost, 50.0f) << captain.name;
    }

    // The first zone of each map is open from the start; the others cost more in turn.
    EXPECT_EQ(table.Unlock_Data[0].cost, 0.0f);
    // Zones are numbered across the maps, so indices 0 to 2 belong to the first map and 3 to 5 to
    // the second, whose first zone is index 3.
    EXPECT_EQ(table.Unlock_Data[3].cost, 0.0f);
    EXPECT_LT(table.Unlock_Data[1].cost, table.Unlock_Data[2].cost);
    EXPECT_LT(table.Unlock_Data[4].cost, table.Unlock_Data[5].cost);
    EXPECT_GT(table.Unlock_Map[1].cost, 0.0f);
    EXPECT_GT(table.Unlock_Map[1].time_unlock, 0);
}

// Reads single values from different sheets, rows and columns. The fixture's numbers differ along
// a row, so a field filled from its neighbour is noticed: row 2 of the speed costs runs 12, 22,
// 32, 42, 52, 62, and only cost6 may give 62.
TEST(EcotableLoaderTest, MinimalFixtureKeepsEveryFieldInPlace) {
    const qf::quayForge_Ecotable table = EcotableLoader::Load(EconomyFixture("minimal.json"));
    EXPECT_FLOAT_EQ(table.Upgrade_Speed[2].speed, 1.5f);
    EXPECT_FLOAT_EQ(table.Upgrade_Speed[2].cost6, 62.0f);
    EXPECT_FLOAT_EQ(table.Upgrade_Income[1].cost1, 1.5f);
    EXPECT_FLOAT_EQ(table.Upgrade_Income[2].income4, 440.0f);
    EXPECT_FLOAT_EQ(table.Upgrade_Worker[2].worker, 2.9f);
    EXPECT_FLOAT_EQ(table.Upgrade_Slot[0].cost, 100.0f);
    EXPECT_FLOAT_EQ(table.Upgrade_Speed_Test[1].cost2, 600.0f);
    // This sheet alternates income and cost for each map, so the second map's income of 2200 and
    // the first map's cost of 80 are checked in the same row.
    EXPECT_FLOAT_EQ(table.Upgrade_Income_Test[1].income2, 2200.0f);
    EXPECT_FLOAT_EQ(table.Upgrade_Income_Test[1].cost1, 80.0f);
    EXPECT_EQ(table.Captain_Data[1].name, "Bram Keel");
    EXPECT_EQ(table.Captain_Data[1].type, 1);
    EXPECT_FLOAT_EQ(table.Captain_Data[1].boost, 12.5f);
    EXPECT_FLOAT_EQ(table.Unlock_Data[5].cost, 4000000.0f);
    EXPECT_EQ(table.Unlock_Map[1].time_unlock, 3600);
    EXPECT_EQ(table.Unlock_Map[1].time_ads, 600);
    EXPECT_EQ(table.Session_Reward[2].time, 1800);
    EXPECT_EQ(table.Constant[0].testing_time, 20);
}

struct FileCase {
    const char* file;
    const char* message;  // after the file's path
};

TEST(EcotableLoaderTest, ANumberTooLargeForADoubleIsRefusedNotThrownThrough) {
    // Found by fuzzing: the JSON library's overflow error used to escape the loader uncaught.
    const std::string message = ErrorOf(
        [] { EcotableLoader::Parse(R"({"Constant": [{"testing_time": 6.71e7780}]})", "t.json"); });
    // Searching backwards from position 0 can only match at the very start, so a result of 0 means
    // the message begins with this text. The number is well-formed JSON but far above the largest
    // double, about 1.8e308, hence "not usable" here and "not valid" for broken syntax. The other
    // sheets are absent too, yet the number is reported first.
    EXPECT_EQ(message.rfind("t.json: not usable JSON: ", 0), 0u) << message;
    EXPECT_NE(message.find("number overflow"), std::string::npos) << message;
}

TEST(EcotableLoaderTest, MalformedFilesNameFileSheetRowAndField) {
    // Between them the cases cover a wrong field, an absent sheet, broken syntax and a file that
    // cannot be read.
    const FileCase cases[] = {
        {"income_not_a_number.json",
         ": sheet Upgrade_Income row 2: field 'income1' is not a number"},
        {"missing_constant.json", ": sheet Constant is missing"},
        {"truncated.json", ": not valid JSON: parse error at line 13, column 42"},
        {"no_such_file.json", ": cannot be opened"},
    };
    for (const FileCase& c : cases) {
        const std::string path = EconomyFixture(c.file);
        const std::string message = ErrorOf([&] { EcotableLoader::Load(path); });
        // Only the beginning is compared, so whatever detail follows, such as the JSON library's
        // own explanation of a parse error, may vary.
        EXPECT_EQ(message.rfind(path + c.message, 0), 0u) << message;
    }
}

// One fault each, made in a copy of the minimal table.
struct EditCase {
    const char* what;
    // Changes the parsed table in place and may even replace it as a whole, as the case with an
    // array at the top level does.
    std::function<void(nlohmann::json&)> edit;
    const char* message;
};

TEST(EcotableLoaderTest, EachRuleNamesItsFault) {
    std::ifstream file(EconomyFixture("minimal.json"));
    std::stringstream text;
    text << file.rdbuf();
    // Parsed once and kept const; each case below starts from it.
    const nlohmann::json minimal = nlohmann::json::parse(text.str());

    // Rows are counted from 0 in the messages. A range fault quotes the value as it stood in the
    // text: 1e39 fits a double but not a float, whose largest value is 3.4028235e+38, and
    // 5000000000 is shown whole where a 32-bit wrap would have given 705032704. So the range must
    // be tested before the value is narrowed to the field's type.
    const EditCase cases[] = {
        {"missing field", [](nlohmann::json& t) { t["Upgrade_Speed"][1].erase("cost3"); },
         "t.json: sheet Upgrade_Speed row 1: field 'cost3' is missing"},
        {"misspelt field", [](nlohmann::json& t) { t["Unlock_Data"][2]["cots"] = 1; },
         "t.json: sheet Unlock_Data row 2: unknown field 'cots'"},
        {"fraction for a whole number",
         [](nlohmann::json& t) { t["Constant"][0]["testing_time"] = 20.5; },
         "t.json: sheet Constant row 0: field 'testing_time' is not a whole number"},
        {"number for a name", [](nlohmann::json& t) { t["Captain_Data"][3]["name"] = 7; },
         "t.json: sheet Captain_Data row 3: field 'name' is not a text"},
        {"empty name", [](nlohmann::json& t) { t["Captain_Data"][0]["name"] = ""; },
         "t.json: sheet Captain_Data row 0: field 'name' is empty"},
        {"negative price", [](nlohmann::json& t) { t["Upgrade_Worker"][3]["cost2"] = -1; },
         "t.json: sheet Upgrade_Worker row 3: field 'cost2' is -1, outside [0, 3.4028235e+38]"},
        {"price beyond a float", [](nlohmann::json& t) { t["Upgrade_Income"][0]["cost1"] = 1e39; },
         "t.json: sheet Upgrade_Income row 0: field 'cost1' is 1e+39, outside [0, 3.4028235e+38]"},
        {"zero speed", [](nlohmann::json& t) { t["Upgrade_Speed_Test"][1]["speed"] = 0; },
         "t.json: sheet Upgrade_Speed_Test row 1: field 'speed' is 0, outside [0.01, 1000]"},
        {"unknown boost type", [](nlohmann::json& t) { t["Captain_Data"][2]["type"] = 2; },
         "t.json: sheet Captain_Data row 2: field 'type' is 2, outside [0, 1]"},
        {"boost over 100 %", [](nlohmann::json& t) { t["Captain_Data"][2]["boost"] = 150; },
         "t.json: sheet Captain_Data row 2: field 'boost' is 150, outside [0, 100]"},
        {"int beyond 32 bits",
         [](nlohmann::json& t) { t["Unlock_Map"][1]["time_ads"] = 5000000000ull; },
         "t.json: sheet Unlock_Map row 1: field 'time_ads' is 5000000000, outside [0, 2592000]"},
        {"row label out of place", [](nlohmann::json& t) { t["Upgrade_Income"][2]["level"] = 3; },
         "t.json: sheet Upgrade_Income row 2: field 'level' is 3 but the row is 2"},
        {"row not an object", [](nlohmann::json& t) { t["Unlock_Map"][0] = 5; },
         "t.json: sheet Unlock_Map row 0: is not an object of fields"},
        {"sheet not a list",
         [](nlohmann::json& t) { t["Upgrade_Slot"] = nlohmann::json::object(); },
         "t.json: sheet Upgrade_Slot is not a list of rows"},
        {"zone table too short",
         [](nlohmann::json& t) { t["Upgrade_Worker"] = {t["Upgrade_Worker"][0]}; },
         "t.json: sheet Upgrade_Worker has 1 rows, needs at least 2"},
        {"five zones", [](nlohmann::json& t) { t["Unlock_Data"].erase(5); },
         "t.json: sheet Unlock_Data has 5 rows, needs at least 6"},
        {"three captains", [](nlohmann::json& t) { t["Captain_Data"].erase(3); },
         "t.json: sheet Captain_Data has 3 rows, needs at least 4"},
        {"a fourth reward",
         [](nlohmann::json& t) { t["Session_Reward"].push_back(t["Session_Reward"][0]); },
         "t.json: sheet Session_Reward has 4 rows, allows at most 3"},
        // Sheets carry the table's field names; a record type's name is not one of them.
        {"record name for a sheet",
         [](nlohmann::json& t) { t["UpgradeSpeed"] = t["Upgrade_Speed"]; },
         "t.json: unknown sheet 'UpgradeSpeed'"},
        {"not an object", [](nlohmann::json& t) { t = nlohmann::json::array(); },
         "t.json: the top level is not an object of sheets"},
    };
    for (const EditCase& c : cases) {
        // A fresh copy for each case, so that one fault cannot hide or cause the next.
        nlohmann::json table = minimal;
        c.edit(table);
        // The edited table goes back to text because Parse takes text. The whole message is
        // compared, so a change to a limit or to the wording in the loader has to be repeated in
        // the table above.
        EXPECT_EQ(ErrorOf([&] { EcotableLoader::Parse(table.dump(), "t.json"); }), c.message)
            << c.what;
    }
    // The counterpart to the cases: the unedited table passes the same way through dump and Parse,
    // so each error above comes from its edit and not from the fixture.
    EXPECT_NO_THROW(EcotableLoader::Parse(minimal.dump(), "t.json"));
}

}  // namespace
