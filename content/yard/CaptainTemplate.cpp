/*
 * Describes how a captain's place is built from boxes: a figure in one of several coats for a
 * hired captain, and a chair with a sign for a vacant one. The root holds the controller, the tap
 * box and the main animator, while the visible parts hang under a scaled child. Both groups start
 * hidden, and the controller receives pointers to them, to the list of coats and to the animator.
 */
#include "content/yard/CaptainTemplate.hpp"

#include "content/yard/YardLook.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/crew/CaptainController.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

constexpr glm::vec4 kSkin{0.96f, 0.78f, 0.62f, 1.0f};
constexpr glm::vec4 kTrousers{0.14f, 0.16f, 0.24f, 1.0f};
constexpr glm::vec4 kShoes{0.12f, 0.10f, 0.10f, 1.0f};
constexpr glm::vec4 kCapWhite{0.98f, 0.98f, 0.96f, 1.0f};
constexpr glm::vec4 kCapPeak{0.10f, 0.12f, 0.20f, 1.0f};
constexpr glm::vec4 kGoldTrim{1.0f, 0.80f, 0.16f, 1.0f};
constexpr glm::vec4 kPodium{0.30f, 0.34f, 0.44f, 1.0f};
constexpr glm::vec4 kWood{0.62f, 0.40f, 0.22f, 1.0f};
constexpr glm::vec4 kWoodDark{0.46f, 0.28f, 0.14f, 1.0f};
constexpr glm::vec4 kBoard{0.99f, 0.97f, 0.90f, 1.0f};
constexpr glm::vec4 kSignGreen{0.16f, 0.70f, 0.30f, 1.0f};

// A captain about 1.35 units tall (before the template's scale), facing +z.
void Captain(eng::MeshBuilder& b, const glm::vec4& coat) {
    // The hem's shade is 78% of the coat's colour, with full alpha.
    const glm::vec4 coatDark(glm::vec3(coat) * 0.78f, 1.0f);
    b.Box({0.0f, 0.05f, 0.0f}, {1.0f, 0.10f, 1.0f}, kPodium);
    b.Box({0.0f, 0.03f, 0.0f}, {1.06f, 0.04f, 1.06f}, kGoldTrim);
    b.Box({-0.11f, 0.34f, 0.0f}, {0.16f, 0.44f, 0.18f}, kTrousers);
    b.Box({0.11f, 0.34f, 0.0f}, {0.16f, 0.44f, 0.18f}, kTrousers);
    b.Box({0.0f, 0.15f, 0.04f}, {0.42f, 0.06f, 0.26f}, kShoes);
    // A long coat down past the hips, with gold buttons and shoulder boards.
    b.Box({0.0f, 0.78f, 0.0f}, {0.50f, 0.56f, 0.30f}, coat);
    // The hem is 0.04 wider and 0.02 deeper than the coat, so its faces stand clear of the coat's
    // where the two overlap.
    b.Box({0.0f, 0.52f, 0.0f}, {0.54f, 0.14f, 0.32f}, coatDark);
    // The buttons sit at heights 0.92, 0.78 and 0.64. Centred at z 0.16, they stand half out of
    // the coat's front at 0.15, and the lowest ends at 0.61, just above the hem's top at 0.59.
    for (int i = 0; i < 3; ++i) {
        b.Box({0.0f, 0.92f - 0.14f * static_cast<float>(i), 0.16f}, {0.06f, 0.06f, 0.02f},
              kGoldTrim);
    }
    b.Box({-0.22f, 1.05f, 0.0f}, {0.14f, 0.04f, 0.26f}, kGoldTrim);
    b.Box({0.22f, 1.05f, 0.0f}, {0.14f, 0.04f, 0.26f}, kGoldTrim);
    b.Box({-0.33f, 0.80f, 0.0f}, {0.12f, 0.44f, 0.14f}, coat);
    b.Box({0.33f, 0.80f, 0.0f}, {0.12f, 0.44f, 0.14f}, coat);
    b.Box({-0.33f, 0.56f, 0.0f}, {0.10f, 0.08f, 0.10f}, kSkin);
    b.Box({0.33f, 0.56f, 0.0f}, {0.10f, 0.08f, 0.10f}, kSkin);
    b.Box({0.0f, 1.18f, 0.0f}, {0.26f, 0.26f, 0.26f}, kSkin);
    // The peaked cap: white crown, gold band, dark peak to the front.
    b.Box({0.0f, 1.37f, 0.0f}, {0.38f, 0.08f, 0.38f}, kCapWhite);
    b.Box({0.0f, 1.32f, 0.0f}, {0.30f, 0.04f, 0.30f}, kGoldTrim);
    // The peak reaches z 0.205, a little past the crown's front at 0.19, so it can be seen from
    // the front.
    b.Box({0.0f, 1.315f, 0.17f}, {0.28f, 0.02f, 0.07f}, kCapPeak);
}

// An empty chair, seen from the front.
void Chair(eng::MeshBuilder& b) {
    b.Box({0.0f, 0.40f, 0.0f}, {0.56f, 0.08f, 0.52f}, kWood);
    b.Box({0.0f, 0.78f, -0.24f}, {0.56f, 0.70f, 0.06f}, kWoodDark);
    for (float x : {-0.24f, 0.24f}) {
        for (float z : {-0.22f, 0.22f}) {
            // Each leg runs from the ground to 0.36, the underside of the seat.
            b.Box({x, 0.18f, z}, {0.06f, 0.36f, 0.06f}, kWoodDark);
        }
    }
}

// The "hire" sign: a board on a post with a big green plus.
void Sign(eng::MeshBuilder& b) {
    b.Box({0.0f, 0.55f, 0.0f}, {0.08f, 1.1f, 0.08f}, kWoodDark);
    b.Box({0.0f, 1.25f, 0.0f}, {0.74f, 0.56f, 0.06f}, kSignGreen);
    // Each layer starts where the one behind it ends: the green frame's front is at z 0.03, the
    // board fills 0.03 to 0.04 and the plus 0.04 to 0.05. Faces at the same depth would flicker
    // against each other.
    b.Box({0.0f, 1.25f, 0.035f}, {0.64f, 0.46f, 0.01f}, kBoard);
    b.Box({0.0f, 1.25f, 0.045f}, {0.34f, 0.10f, 0.01f}, kSignGreen);
    b.Box({0.0f, 1.25f, 0.045f}, {0.10f, 0.34f, 0.01f}, kSignGreen);
}

}  // namespace

eng::Prefab CaptainTemplate::Make() {
    return eng::Prefab{
        "Captain", [](eng::Engine& e) {
            eng::GameObject* root = e.CreateGameObject("Captain");
            auto* captain = root->AddComponent<CaptainController>();
            // The tap box stands on the ground in world units; the look is scaled.
            root->AddComponent<eng::BoxCollider>(glm::vec3(0.0f, 1.2f * kScale * 0.5f, 0.0f),
                                                 glm::vec3(1.6f, 1.4f, 1.6f) * kScale)
                ->contacts = false;  // tapped only

            eng::GameObject* look = e.CreateGameObject("Look", &root->transform);
            look->transform.localScale = glm::vec3(kScale);
            YardLook::Shadow(root);

            eng::GameObject* hired = e.CreateGameObject("Hired", &look->transform);
            // One look is made per coat colour, in the order of kCoatColors, so an index into
            // listTypeLooks is also the index of the colour.
            for (size_t type = 0; type < kCoatColors.size(); ++type) {
                eng::GameObject* coat =
                    e.CreateGameObject(fmt::format("Coat{}", type), &hired->transform);
                const glm::vec4 color = kCoatColors[type];
                YardLook::Show(
                    coat, YardLook::Shared(fmt::format("captain:coat{}", type),
                                           [color](eng::MeshBuilder& b) { Captain(b, color); }));
                coat->SetActive(false);
                captain->listTypeLooks.push_back(coat);
            }
            captain->hiredObject = hired;
            // The coats are hidden as well as their group, so a hired captain appears only when
            // both the group and one coat are switched on.
            hired->SetActive(false);

            eng::GameObject* vacant = e.CreateGameObject("Vacant", &look->transform);
            eng::GameObject* chair = e.CreateGameObject("Chair", &vacant->transform);
            // The chair and the sign stand to either side of the centre; these offsets are scaled
            // along with the look.
            chair->transform.localPosition = {-0.3f, 0.0f, 0.0f};
            YardLook::Show(chair, YardLook::Shared("captain:chair", Chair));
            eng::GameObject* sign = e.CreateGameObject("HireSign", &vacant->transform);
            sign->transform.localPosition = {0.45f, 0.0f, 0.1f};
            YardLook::Show(sign, YardLook::Shared("captain:sign", Sign));
            // The sign has its own animator, so it bobs apart from the chair. It is also under the
            // look, which the root's animator moves.
            auto* bob = sign->AddComponent<eng::Animator>();
            bob->AddState("idle", eng::ClipLibrary::Bob(0.08f, 1.2f));
            bob->SetDefaultState("idle");
            captain->unhiredObject = vacant;
            vacant->SetActive(false);

            auto* anim = root->AddComponent<eng::Animator>();
            // The animator sits on the root but moves the look, so the root and its tap box stay
            // still while the captain idles or nods.
            anim->SetTarget(look);
            anim->AddState("idle", eng::ClipLibrary::Idle(0.03f, 2.0f));
            anim->AddState("work", eng::ClipLibrary::Nod(6.0f, 1.1f));
            anim->SetDefaultState("idle");
            captain->anim = anim;
            return root;
        }};
}

}  // namespace qf
