#pragma once
#include <string>
#include <string_view>

namespace eng {
class KeyValueStore;
class Log;
}  // namespace eng

namespace qf {

// Reads stored values of the game state, each checked against what it may hold, so one bad
// value costs that value alone and never the rest of the save. A number stored with the other
// numeric type is taken when it converts exactly (money stored as an int, a level stored as a
// whole float); a text where a number belongs, a NaN or a fraction takes the default; a number
// outside its range is clamped into it, or takes the default where clamping would invent
// something (a flag of 2 is not "on"). Every repair is logged by key; an absent key quietly
// takes its default.
class SavedValueReader {
public:
    enum class OutOfRange { Clamp, Default };

    SavedValueReader(const eng::KeyValueStore& store, eng::Log& log);

    int Int(std::string_view key, int def, int lo, int hi, OutOfRange outside = OutOfRange::Clamp);
    // A 0/1 flag: anything else takes the default.
    int Flag(std::string_view key, int def);
    // NaN and values outside [lo, hi] are repaired; infinities count as outside.
    float Float(std::string_view key, float def, float lo, float hi);

    // How many values were repaired so far.
    int Repairs() const { return repairs; }

private:
    void Report(std::string_view key, const std::string& what, const std::string& used);

    const eng::KeyValueStore& store;
    eng::Log& log;
    int repairs = 0;
};

}  // namespace qf
