#pragma once
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace qf {

// Reads the fields of one row of an economy sheet, checking each one's presence, type and range,
// and throws an EcotableError naming the file, sheet, row and field on the first fault.
class EcotableRowReader {
public:
    EcotableRowReader(const nlohmann::json& row, std::string_view source, std::string_view sheet,
                      size_t rowIndex);

    // A whole number in [min, max].
    int Int(const char* field, int min, int max);
    // A number in [min, max], kept as a 32-bit float.
    float Float(const char* field, float min, float max);
    std::string String(const char* field, bool allowEmpty);
    // The row's descriptive number (level, zone, map, id) must be its position in the sheet.
    int RowNumber(const char* field);
    // Rejects fields the row type does not have (a misspelt name would otherwise go unnoticed).
    void Finish() const;

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const;

private:
    const nlohmann::json& Field(const char* field);

    const nlohmann::json& row;
    std::string_view source;
    std::string_view sheet;
    size_t rowIndex;
    std::vector<std::string> seen;
};

}  // namespace qf
