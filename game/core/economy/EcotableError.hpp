#pragma once
#include <stdexcept>
#include <string>

namespace qf {

// A fault in the economy data file; the message names the file, and the sheet, row and field
// when the fault is in one.
class EcotableError : public std::runtime_error {
public:
    explicit EcotableError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace qf
