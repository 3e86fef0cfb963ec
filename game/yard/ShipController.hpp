#pragma once
#include "engine/scene/Component.hpp"

#include <vector>

namespace eng {
class GameObject;
}

namespace qf {

// The ship under construction in one zone: its parts in build order, the claimed and built
// counters, the thresholds that give each part its kind, and every waypoint list its workers walk.
// The object is reused for every hull of the zone.
class ShipController : public eng::Component {
public:
    eng::GameObject* posNear = nullptr;
    eng::GameObject* posFar = nullptr;
    std::vector<eng::GameObject*> listPillarObject;
    std::vector<eng::GameObject*> listWorkingPillarPos;
    std::vector<eng::GameObject*> listWorkingPillarPos2;
    std::vector<eng::GameObject*> listReturnPillarPos;
    std::vector<eng::GameObject*> listReturnPillarPos2;
    eng::GameObject* highPathObject = nullptr;
    std::vector<eng::GameObject*> listHighWorkingPos;
    std::vector<eng::GameObject*> listHighReturnPos;
    std::vector<eng::GameObject*> listHighWorkingPos2;
    std::vector<eng::GameObject*> listHighReturnPos2;
    std::vector<eng::GameObject*> listPosCelebWork;
    std::vector<eng::GameObject*> listPosCelebReturn;
    std::vector<eng::GameObject*> listPosLanding;
    int numPartTransported = 0;
    int numPartCompleted = 0;
    int numFinishSanGoLow = 0;
    int numFinishSanGoHigh = 0;
    int numFinishVoTauLow = 0;
    int numFinishVoTauHigh = 0;
    int numFinishSanTau = 0;

    int PartCount() const { return static_cast<int>(listPillarObject.size()); }
    bool AllPartsClaimed() const { return numPartTransported >= PartCount(); }
    // Parts shown on the hull right now (built parts; a restart may reorder them).
    int VisiblePartCount() const;
    // Hides every part and the raised walkway, as on a new hull.
    void HideAllParts();
    // Shows the parts below count, as a restored hull does.
    void ShowPartsBelow(int count);
};

}  // namespace qf
