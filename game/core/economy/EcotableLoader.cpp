/*
 * Turns economy JSON into a filled table, or throws at the first fault so that no half-read table
 * gets out. Load reads the file and hands its text to Parse, Parse builds the JSON document and
 * hands it to FromJson, and FromJson refuses unknown sheet names before it runs each sheet through
 * ReadSheet. ReadSheet gives each row its own EcotableRowReader and passes that to a small
 * function per record type, which names the fields and their ranges. A new column therefore needs
 * both a record field and a read in that function.
 */
#include "game/core/economy/EcotableLoader.hpp"

#include "game/core/economy/EcotableError.hpp"
#include "game/core/economy/EcotableRowReader.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cfloat>
#include <fstream>
#include <sstream>

namespace qf {
namespace {

// The largest finite float, so an amount such as 1e39, valid as a double, is refused before it is
// narrowed.
constexpr float kMaxMoney = FLT_MAX;
// Thirty days, 2592000 seconds.
constexpr int kMaxSeconds = 30 * 86400;
// The largest size_t, which no row count exceeds, so the upper size check never fires for sheets
// that pass it.
constexpr size_t kAnyCount = static_cast<size_t>(-1);

// Must agree with the sheets FromJson reads: a sheet read there but absent here would be refused
// as unknown, and a name listed here but not read there would be accepted and ignored.
constexpr std::array<const char*, 11> kSheets = {
    "Upgrade_Speed",      "Upgrade_Income",      "Upgrade_Worker", "Upgrade_Slot",
    "Upgrade_Speed_Test", "Upgrade_Income_Test", "Captain_Data",   "Unlock_Data",
    "Unlock_Map",         "Session_Reward",      "Constant"};

// Reads one sheet of rows with `read`, after checking that it exists and its size.
template <class Record, class ReadRow>
std::vector<Record> ReadSheet(const nlohmann::json& document, std::string_view source,
                              const char* sheet, size_t minRows, size_t maxRows, ReadRow read) {
    // A lookup by find lets a missing sheet be reported; operator[] on a const document requires
    // the key to exist.
    auto it = document.find(sheet);
    if (it == document.end()) {
        throw EcotableError(fmt::format("{}: sheet {} is missing", source, sheet));
    }
    if (!it->is_array()) {
        throw EcotableError(fmt::format("{}: sheet {} is not a list of rows", source, sheet));
    }
    size_t count = it->size();
    if (count < minRows) {
        throw EcotableError(fmt::format("{}: sheet {} has {} rows, needs at least {}", source,
                                        sheet, count, minRows));
    }
    if (count > maxRows) {
        throw EcotableError(fmt::format("{}: sheet {} has {} rows, allows at most {}", source,
                                        sheet, count, maxRows));
    }
    std::vector<Record> rows;
    rows.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // A fresh reader for each row, because it remembers which fields were asked for; a shared
        // one would carry names over from earlier rows.
        EcotableRowReader reader((*it)[i], source, sheet, i);
        rows.push_back(read(reader));
        // Has to follow the read: it compares the row's keys with the fields already asked for, so
        // called first it would refuse every field.
        reader.Finish();
    }
    return rows;
}

// Zero is a valid amount; a negative one is refused.
float Money(EcotableRowReader& r, const char* field) {
    return r.Float(field, 0.0f, kMaxMoney);
}

// The price of a level in each of the six zones, columns cost1 to cost6.
template <class Row>
void ReadZoneCosts(EcotableRowReader& r, Row& row) {
    row.cost1 = Money(r, "cost1");
    row.cost2 = Money(r, "cost2");
    row.cost3 = Money(r, "cost3");
    row.cost4 = Money(r, "cost4");
    row.cost5 = Money(r, "cost5");
    row.cost6 = Money(r, "cost6");
}

UpgradeSpeed ReadUpgradeSpeed(EcotableRowReader& r) {
    UpgradeSpeed row;
    row.level = r.RowNumber("level");
    // Zero is refused because GetFormulaIncome multiplies by the speed, and the zone would earn
    // nothing. A 0.01 in the file still passes: as a float the bound is slightly below the double
    // 0.01.
    row.speed = r.Float("speed", 0.01f, 1000.0f);
    ReadZoneCosts(r, row);
    return row;
}

UpgradeIncome ReadUpgradeIncome(EcotableRowReader& r) {
    UpgradeIncome row;
    row.level = r.RowNumber("level");
    row.income1 = Money(r, "income1");
    row.income2 = Money(r, "income2");
    row.income3 = Money(r, "income3");
    row.income4 = Money(r, "income4");
    row.income5 = Money(r, "income5");
    row.income6 = Money(r, "income6");
    ReadZoneCosts(r, row);
    return row;
}

UpgradeWorker ReadUpgradeWorker(EcotableRowReader& r) {
    UpgradeWorker row;
    row.level = r.RowNumber("level");
    // The fraction is kept here and dropped only in GetFormulaIncome, where 2.5 workers earn as 2
    // and anything below 1 earns nothing.
    row.worker = r.Float("worker", 0.0f, 1000.0f);
    ReadZoneCosts(r, row);
    return row;
}

UpgradeSlot ReadUpgradeSlot(EcotableRowReader& r) {
    UpgradeSlot row;
    row.level = r.RowNumber("level");
    row.slot = r.Float("slot", 0.0f, 1000.0f);
    row.cost = Money(r, "cost");
    return row;
}

UpgradeSpeedTest ReadUpgradeSpeedTest(EcotableRowReader& r) {
    UpgradeSpeedTest row;
    row.level = r.RowNumber("level");
    row.speed = r.Float("speed", 0.01f, 1000.0f);
    row.cost1 = Money(r, "cost1");
    row.cost2 = Money(r, "cost2");
    return row;
}

UpgradeIncomeTest ReadUpgradeIncomeTest(EcotableRowReader& r) {
    UpgradeIncomeTest row;
    // Fields are looked up by name, so neither the order of these reads nor the order in the file
    // matters.
    row.level = r.RowNumber("level");
    row.income1 = Money(r, "income1");
    row.cost1 = Money(r, "cost1");
    row.income2 = Money(r, "income2");
    row.cost2 = Money(r, "cost2");
    return row;
}

CaptainData ReadCaptainData(EcotableRowReader& r) {
    CaptainData row;
    row.id = r.RowNumber("id");
    row.type = r.Int("type", 0, 1);
    row.name = r.String("name", false);
    row.boost = r.Float("boost", 0.0f, 100.0f);
    return row;
}

UnlockData ReadUnlockData(EcotableRowReader& r) {
    UnlockData row;
    row.zone = r.RowNumber("zone");
    row.cost = Money(r, "cost");
    return row;
}

UnlockMap ReadUnlockMap(EcotableRowReader& r) {
    UnlockMap row;
    row.map = r.RowNumber("map");
    row.cost = Money(r, "cost");
    row.time_unlock = r.Int("time_unlock", 0, kMaxSeconds);
    row.time_ads = r.Int("time_ads", 0, kMaxSeconds);
    return row;
}

SessionRewardData ReadSessionRewardData(EcotableRowReader& r) {
    SessionRewardData row;
    // The record has no number of its own to check against the row, so a reward's place in the
    // list is simply its place in the file.
    row.time = r.Int("time", 1, kMaxSeconds);
    row.reward = Money(r, "reward");
    return row;
}

Constant ReadConstant(EcotableRowReader& r) {
    Constant row;
    row.testing_time = r.Int("testing_time", 1, 86400);
    return row;
}

// Strips the library's exception tag so the message reads as plain text.
std::string ParseProblem(const nlohmann::json::parse_error& error) {
    // The library's text starts with a bracketed tag such as "[json.exception.parse_error.101] ";
    // what follows the first "] " is kept, or the whole text if there is no such mark.
    std::string text = error.what();
    size_t tagEnd = text.find("] ");
    return tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
}

}  // namespace

quayForge_Ecotable EcotableLoader::Load(const std::string& path) {
    // Binary mode keeps the bytes as stored, so positions in parse messages match the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw EcotableError(fmt::format("{}: cannot be opened", path));
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        throw EcotableError(fmt::format("{}: cannot be read", path));
    }
    // An empty file arrives here as empty text, which Parse reports as invalid JSON.
    return Parse(text.str(), path);
}

quayForge_Ecotable EcotableLoader::Parse(std::string_view text, std::string_view source) {
    nlohmann::json document;
    // parse_error derives from the library's general exception, so its handler has to come first;
    // in the other order the general one would catch syntax errors too.
    try {
        document = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& error) {
        throw EcotableError(fmt::format("{}: not valid JSON: {}", source, ParseProblem(error)));
    } catch (const nlohmann::json::exception& error) {
        // A number too large for a double, and the like.
        throw EcotableError(fmt::format("{}: not usable JSON: {}", source, error.what()));
    }
    return FromJson(document, source);
}

quayForge_Ecotable EcotableLoader::FromJson(const nlohmann::json& document,
                                            std::string_view source) {
    // Must precede the loop below, since key() on an iterator throws when the document is an array
    // or a plain value.
    if (!document.is_object()) {
        throw EcotableError(fmt::format("{}: the top level is not an object of sheets", source));
    }
    // Checked before any sheet is read, so a misspelt name is reported as itself rather than as
    // the absence of the sheet it was meant to be.
    for (auto it = document.begin(); it != document.end(); ++it) {
        bool known = false;
        for (const char* sheet : kSheets) {
            known = known || it.key() == sheet;
        }
        if (!known) {
            throw EcotableError(fmt::format("{}: unknown sheet '{}'", source, it.key()));
        }
    }

    // Zone tables need row 0 and the starting level 1; the saved claims know three time-online
    // rewards; each map's four captain slots can each hold a different captain.
    quayForge_Ecotable table;
    // Sheets are read in this order, so when several have faults the earliest one here is
    // reported.
    table.Upgrade_Speed =
        ReadSheet<UpgradeSpeed>(document, source, "Upgrade_Speed", 2, kAnyCount, ReadUpgradeSpeed);
    table.Upgrade_Income = ReadSheet<UpgradeIncome>(document, source, "Upgrade_Income", 2,
                                                    kAnyCount, ReadUpgradeIncome);
    table.Upgrade_Worker = ReadSheet<UpgradeWorker>(document, source, "Upgrade_Worker", 2,
                                                    kAnyCount, ReadUpgradeWorker);
    // May be an empty list, but the sheet itself must still be present.
    table.Upgrade_Slot =
        ReadSheet<UpgradeSlot>(document, source, "Upgrade_Slot", 0, kAnyCount, ReadUpgradeSlot);
    table.Upgrade_Speed_Test = ReadSheet<UpgradeSpeedTest>(document, source, "Upgrade_Speed_Test",
                                                           2, kAnyCount, ReadUpgradeSpeedTest);
    table.Upgrade_Income_Test = ReadSheet<UpgradeIncomeTest>(
        document, source, "Upgrade_Income_Test", 2, kAnyCount, ReadUpgradeIncomeTest);
    table.Captain_Data =
        ReadSheet<CaptainData>(document, source, "Captain_Data", 4, kAnyCount, ReadCaptainData);
    // Six rows cover global zones 0 to 5, three zones on each of two maps.
    table.Unlock_Data =
        ReadSheet<UnlockData>(document, source, "Unlock_Data", 6, kAnyCount, ReadUnlockData);
    table.Unlock_Map =
        ReadSheet<UnlockMap>(document, source, "Unlock_Map", 2, kAnyCount, ReadUnlockMap);
    // Minimum and maximum are equal, so a fourth reward is refused just as a missing third is.
    table.Session_Reward = ReadSheet<SessionRewardData>(document, source, "Session_Reward", 3, 3,
                                                        ReadSessionRewardData);
    // Exactly one row, so the single record can be read at index 0.
    table.Constant = ReadSheet<Constant>(document, source, "Constant", 1, 1, ReadConstant);
    return table;
}

}  // namespace qf
