/*
 * Turns store entries into JSON text. Lines sorts its own copy of the entries and passes each to
 * Line, which formats the value by the type it holds and sends keys and strings through Quote.
 * Non-finite floats come out quoted like strings, so the type field is what tells them apart.
 */
#include "engine/platform/SavePrinter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace eng {

std::string SavePrinter::Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below.
        auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20 || u == 0x7f) {
                    out += fmt::format("\\u{:04x}", u);
                } else {
                    out += c;  // UTF-8 passes through as it is
                }
        }
    }
    out += '"';
    return out;
}

std::string SavePrinter::Line(const StoreEntry& entry) {
    std::string value;
    if (const int* i = std::get_if<int>(&entry.value)) {
        value = fmt::format("{}", *i);
    } else if (const float* f = std::get_if<float>(&entry.value)) {
        if (std::isnan(*f)) {
            value = "\"NaN\"";
        } else if (std::isinf(*f)) {
            value = *f > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        } else {
            // {fmt} writes a float's shortest round-trip form, not the longer double's.
            value = fmt::format("{}", *f);
        }
    } else {
        // The last type left: std::get throws if the value holds anything but a string here.
        value = Quote(std::get<std::string>(entry.value));
    }
    return fmt::format("{{\"key\": {}, \"type\": \"{}\", \"value\": {}}}", Quote(entry.key),
                       entry.TypeName(), value);
}

std::string SavePrinter::Lines(std::vector<StoreEntry> entries) {
    // Keys compare character by character, so a key ending in 10 comes before the same key ending
    // in 2.
    std::sort(entries.begin(), entries.end(),
              [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
    std::string out;
    for (const StoreEntry& e : entries) {
        out += Line(e);
        out += '\n';
    }
    return out;
}

}  // namespace eng
