/*
 * Describes how to make one yard worker, as a prefab whose lambda builds the whole object tree
 * each time it runs. The root carries WorkerController, the shadow and the animator; a child
 * figure carries the mesh and is what the animator moves. Three effect children start switched off
 * and are handed to the controller along with the animator.
 */
#include "content/yard/WorkerTemplate.hpp"

#include <fmt/format.h>

#include "content/yard/YardLook.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/WorkerController.hpp"

namespace qf {

namespace {

// Positions the effect in its parent's frame and leaves it inactive, so a new worker shows no
// sparks or trail until its object is switched on.
eng::GameObject* Effect(eng::Engine& e, eng::Transform* parent, const char* name, glm::vec3 at,
                        const eng::ParticleSettings& look) {
    eng::GameObject* o = e.CreateGameObject(name, parent);
    o->transform.localPosition = at;
    o->AddComponent<eng::ParticleEffect>(look);
    o->SetActive(false);
    return o;
}

}  // namespace

// The palette is captured by value, since the lambda runs whenever a worker is made, long after
// the caller's reference may have ended.
eng::Prefab WorkerTemplate::Make(const YardPalette& palette) {
    return eng::Prefab{
        "Worker", [palette](eng::Engine& e) {
            eng::GameObject* root = e.CreateGameObject("Worker");
            auto* worker = root->AddComponent<WorkerController>();

            // The figure is a child so the animator's sway never fights the walk's position.
            eng::GameObject* figure = e.CreateGameObject("Figure", &root->transform);
            const glm::vec4 suit(palette.workerSuit, 1.0f);
            // The legs take the suit colour at 80 percent, so a channel of 0.5 becomes 0.4 and the
            // trousers stand out from the jacket.
            const glm::vec4 legs(palette.workerSuit * 0.8f, 1.0f);
            const glm::vec4 hat(palette.hardHat, 1.0f);
            const glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
            // The mesh builder captures the local colours by reference, so it has to run within
            // this call and must not be kept for later.
            YardLook::Show(
                figure,
                YardLook::Shared(fmt::format("worker:{:.3f},{:.3f},{:.3f}", palette.workerSuit.r,
                                             palette.workerSuit.g, palette.workerSuit.b),
                                 [&](eng::MeshBuilder& b) {
                                     // Boxes are given by centre and full size, with the ground at
                                     // y 0. The legs, centred at 0.22 and 0.44 high, run from 0 to
                                     // 0.44; the body runs from 0.43 to 0.89, overlapping them
                                     // slightly so no gap shows at the waist.
                                     b.Box({0.0f, 0.66f, 0.0f}, {0.46f, 0.46f, 0.28f}, suit);
                                     b.Box({-0.11f, 0.22f, 0.0f}, {0.16f, 0.44f, 0.18f}, legs);
                                     b.Box({0.11f, 0.22f, 0.0f}, {0.16f, 0.44f, 0.18f}, legs);
                                     b.Box({0.0f, 0.04f, 0.03f}, {0.42f, 0.08f, 0.26f},
                                           {0.25f, 0.20f, 0.18f, 1.0f});
                                     b.Box({0.0f, 0.68f, 0.15f}, {0.40f, 0.30f, 0.02f},
                                           {0.98f, 0.60f, 0.10f, 1.0f});
                                     b.Box({-0.30f, 0.64f, 0.0f}, {0.12f, 0.40f, 0.14f}, suit);
                                     b.Box({0.30f, 0.64f, 0.0f}, {0.12f, 0.40f, 0.14f}, suit);
                                     b.Box({0.0f, 1.03f, 0.0f}, {0.26f, 0.26f, 0.26f}, skin);
                                     b.Box({0.0f, 1.19f, 0.0f}, {0.34f, 0.12f, 0.34f}, hat);
                                     // The brim is pushed forward to z 0.08, which with the chest
                                     // panel at z 0.15 makes +z the figure's front. The work
                                     // effects sit on that side.
                                     b.Box({0.0f, 1.14f, 0.08f}, {0.36f, 0.03f, 0.30f}, hat);
                                 }));
            YardLook::Shadow(root);

            auto* anim = root->AddComponent<eng::Animator>();
            // The animator lives on the root but moves the figure, so all three clips leave the
            // root's position to the controller.
            anim->SetTarget(figure);
            anim->AddState("worker2move", eng::ClipLibrary::WalkSway(7.0f, 0.05f, 0.35f));
            anim->AddState("worker2working", eng::ClipLibrary::Nod(10.0f, 0.45f));
            anim->AddState("appear", eng::ClipLibrary::Appear(0.5f));
            worker->anim = anim;

            // Starts from the one-shot style preset and makes it loop, so sparks keep coming for
            // as long as the object stays active, with at most 24 particles alive.
            eng::ParticleSettings hammer = eng::ParticlePresets::Sparks(5);
            hammer.loop = true;
            hammer.duration = 0.5f;
            hammer.maxParticles = 24;
            worker->effectObject =
                Effect(e, &root->transform, "HammerSparks", {0.0f, 0.8f, 0.45f}, hammer);
            // Welding repeats twice as fast as hammering, 0.25 against 0.5 seconds, and swaps the
            // preset's colours for pale blue and white so the two jobs look different.
            eng::ParticleSettings weld = eng::ParticlePresets::Sparks(6);
            weld.loop = true;
            weld.duration = 0.25f;
            weld.maxParticles = 30;
            weld.palette = {{0.70f, 0.90f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
            worker->effectObject2 =
                Effect(e, &root->transform, "WeldSparks", {0.0f, 0.5f, 0.5f}, weld);
            // Placed slightly behind the root's centre, at z -0.1, so the trail starts at the
            // worker's back.
            worker->trail = Effect(e, &root->transform, "Trail", {0.0f, 0.3f, -0.1f},
                                   eng::ParticlePresets::Trail({1.0f, 0.9f, 0.3f, 0.8f}));
            return root;
        }};
}

}  // namespace qf
