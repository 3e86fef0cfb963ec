#pragma once
#include <string_view>

namespace eng {
class KeyValueStore;
}  // namespace eng

namespace qf {

class SavedValueReader;

// An amount of money saved twice: exactly, as the shortest text that reads back as the same
// double (under the key with "Exact" added), and as the 32-bit float that older games read and
// write under the key itself. When the two disagree an older game wrote the float after the
// exact text, so the float holds.
class SavedMoney {
public:
    static double Read(SavedValueReader& read, const eng::KeyValueStore& store,
                       std::string_view key, double def, double hi);
    static void Write(eng::KeyValueStore& store, std::string_view key, double money);
};

}  // namespace qf
