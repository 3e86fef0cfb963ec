/*
 * Checks one JSON row field by field. Int, Float and String fetch their value through Field, which
 * also notes the name in seen, and Finish later holds the row's keys against those notes. Failures
 * go through Fail, which always throws, so the code after a check can rely on it. The reader keeps
 * only a reference and views, so the row and both names must outlive it.
 */
#include "game/core/economy/EcotableRowReader.hpp"

#include "game/core/economy/EcotableError.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace qf {

EcotableRowReader::EcotableRowReader(const nlohmann::json& row, std::string_view source,
                                     std::string_view sheet, size_t rowIndex)
    : row(row), source(source), sheet(sheet), rowIndex(rowIndex) {
    // Fail uses the members, which the initialiser list has already set by now.
    if (!row.is_object()) {
        Fail({}, "is not an object of fields");
    }
}

void EcotableRowReader::Fail(std::string_view field, std::string_view problem) const {
    // An empty field name marks a fault of the whole row. Rows are counted from 0 in both
    // messages.
    if (field.empty()) {
        throw EcotableError(
            fmt::format("{}: sheet {} row {}: {}", source, sheet, rowIndex, problem));
    }
    throw EcotableError(
        fmt::format("{}: sheet {} row {}: field '{}' {}", source, sheet, rowIndex, field, problem));
}

const nlohmann::json& EcotableRowReader::Field(const char* field) {
    auto it = row.find(field);
    if (it == row.end()) {
        Fail(field, "is missing");
    }
    seen.emplace_back(field);
    return *it;
}

int EcotableRowReader::Int(const char* field, int min, int max) {
    const nlohmann::json& value = Field(field);
    // Goes by how the number is written: 5 passes, while 5.0 is stored as floating point and
    // refused.
    if (!value.is_number_integer()) {
        Fail(field, "is not a whole number");
    }
    // Compared wide first so a value beyond 32 bits is reported rather than wrapped.
    bool inRange = false;
    // The parser stores non-negative integers as unsigned. Testing max >= 0 first matters because
    // a negative max cast to unsigned would become huge. 4294967297, which would wrap to 1 in 32
    // bits, is refused here.
    if (value.is_number_unsigned()) {
        unsigned long long number = value.get<unsigned long long>();
        inRange = max >= 0 && number <= static_cast<unsigned long long>(max) &&
                  static_cast<long long>(number) >= min;
    } else {
        long long number = value.get<long long>();
        inRange = number >= min && number <= max;
    }
    if (!inRange) {
        Fail(field, fmt::format("is {}, outside [{}, {}]", value.dump(), min, max));
    }
    return static_cast<int>(value.get<long long>());
}

float EcotableRowReader::Float(const char* field, float min, float max) {
    const nlohmann::json& value = Field(field);
    if (!value.is_number()) {
        Fail(field, "is not a number");
    }
    double number = value.get<double>();
    // Compared as double, before narrowing can lose the excess. The negated form also refuses NaN,
    // for which both comparisons are false.
    if (!(number >= static_cast<double>(min) && number <= static_cast<double>(max))) {
        Fail(field, fmt::format("is {}, outside [{}, {}]", value.dump(), min, max));
    }
    return static_cast<float>(number);
}

std::string EcotableRowReader::String(const char* field, bool allowEmpty) {
    const nlohmann::json& value = Field(field);
    if (!value.is_string()) {
        Fail(field, "is not a text");
    }
    std::string text = value.get<std::string>();
    if (!allowEmpty && text.empty()) {
        Fail(field, "is empty");
    }
    return text;
}

int EcotableRowReader::RowNumber(const char* field) {
    int number = Int(field, 0, std::numeric_limits<int>::max());
    // Makes position and number interchangeable for later lookups: a third row numbered 3 fails
    // because its index is 2, so gaps, duplicates and swapped rows are all caught.
    if (static_cast<size_t>(number) != rowIndex) {
        Fail(field, fmt::format("is {} but the row is {}", number, rowIndex));
    }
    return number;
}

void EcotableRowReader::Finish() const {
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (std::find(seen.begin(), seen.end(), it.key()) == seen.end()) {
            Fail({}, fmt::format("unknown field '{}'", it.key()));
        }
    }
}

}  // namespace qf
