#pragma once

namespace eng {
class Engine;
}

namespace qf {
class GameManager;
class GameUIManager;
class TutorialManager;
struct YardObjects;
}  // namespace qf

namespace content {

// Builds the first-run lesson: its panels, hints, pointers and hand on a canvas above the HUD,
// the lessons' camera views, and the manager wired to the yard, the workshop and the captains.
class TutorialBuilder {
public:
    static qf::TutorialManager* Build(eng::Engine& engine, const qf::YardObjects& yard,
                                      qf::GameUIManager* ui, qf::GameManager* game);
};

}  // namespace content
