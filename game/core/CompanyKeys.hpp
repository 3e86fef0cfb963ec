#pragma once

namespace eng {
class KeyValueStore;
}  // namespace eng

namespace qf {

struct CompanyState;
class SavedValueReader;

// The saved keys of the company's shares and the Shop's levels. Every key is new with a
// default of nothing sold and nothing bought, so an older save loads as a company never sold.
class CompanyKeys {
public:
    static void Read(SavedValueReader& read, const eng::KeyValueStore& store,
                     CompanyState& company);
    static void Write(eng::KeyValueStore& store, const CompanyState& company);
};

}  // namespace qf
