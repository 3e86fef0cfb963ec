#pragma once
#include "engine/scene/Component.hpp"

#include <string>

namespace qf {

// The rate button: opens the game's store page, a link taken from the settings.
class PopupRate : public eng::Component {
public:
    void OnClickRate();
    // The store link of the settings; empty when it is missing or not a plain https link.
    std::string StoreUrl() const;
};

}  // namespace qf
