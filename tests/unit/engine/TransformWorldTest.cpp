/*
 * Checks that world-space queries on a transform stay right when it or an ancestor changes. A list
 * of edits is applied one after another to a small hierarchy, with world values read before each
 * edit so that anything kept from earlier would show. Afterwards the leaf's matrix, points,
 * rotation and position are compared with values multiplied afresh from the local ones. The edits
 * build on each other, so their order matters.
 */
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::GameObject;
using eng::Transform;

// The world matrix as a fresh product of the local matrices up the chain.
glm::mat4 FreshWorld(const Transform& t) {
    glm::mat4 m = t.LocalMatrix();
    for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) {
        // Parents multiply from the left, so a point passes through the leaf's own matrix first
        // and the root's last.
        m = p->LocalMatrix() * m;
    }
    return m;
}

// The world rotation as a fresh product of the local rotations from the root down.
glm::quat FreshRotation(const Transform& t) {
    // Uses rotations only, so scale on an ancestor doesn't enter the result.
    return t.Parent() ? FreshRotation(*t.Parent()) * t.localRotation : t.localRotation;
}

// Every change below is made after the world was read, so a kept world matrix would be stale.
TEST(TransformWorld, WorldQueriesFollowEveryChangeUpTheChain) {
    eng::Engine engine;
    GameObject* root = engine.CreateGameObject("root");
    GameObject* mid = engine.CreateGameObject("mid", &root->transform);
    GameObject* leaf = engine.CreateGameObject("leaf", &mid->transform);
    GameObject* other = engine.CreateGameObject("other");
    other->transform.localPosition = {-3.0f, 1.0f, 2.0f};
    other->transform.localRotation = glm::angleAxis(0.7f, glm::vec3(1.0f, 0.0f, 0.0f));
    leaf->transform.localPosition = {0.5f, 0.25f, -1.0f};

    // Pairs an edit with the name shown when a check after it fails.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"root moved",
         [&] {
             root->transform.localPosition = {4.0f, 0.0f, -2.0f};
         }},
        {"root turned",
         [&] { root->transform.localRotation = glm::angleAxis(1.1f, glm::vec3(0, 1, 0)); }},
        {"mid scaled",
         [&] {
             mid->transform.localScale = {2.0f, 0.5f, 1.5f};
         }},
        {"leaf moved",
         [&] {
             leaf->transform.localPosition = {1.0f, 2.0f, 3.0f};
         }},
        {"root moved back and forth",
         [&] {
             // Two writes that cancel: x goes from 4 to 5 and back to 4, so the world values must
             // come out as before.
             root->transform.localPosition.x += 1.0f;
             root->transform.localPosition.x -= 1.0f;
         }},
        {"mid under another parent", [&] { mid->transform.SetParent(&other->transform, false); }},
        {"mid kept in place under the first root",
         [&] { mid->transform.SetParent(&root->transform, true); }},
        {"mid set at a world position",
         [&] {
             mid->transform.SetPosition({7.0f, -1.0f, 0.5f});
         }},
        {"mid set to a world rotation",
         [&] { mid->transform.SetRotation(glm::angleAxis(0.9f, glm::vec3(0, 0, 1))); }},
        {"mid on its own", [&] { mid->transform.SetParent(nullptr, false); }},
        {"leaf on its own", [&] { leaf->transform.SetParent(nullptr, false); }},
        {"leaf under the other root", [&] { leaf->transform.SetParent(&other->transform); }},
        {"other root turned",
         [&] { other->transform.localRotation = glm::angleAxis(-0.4f, glm::vec3(0, 0, 1)); }},
    };
    const glm::vec3 probe(0.3f, -0.6f, 1.7f);
    for (const Change& change : changes) {
        // Adds the name of the edit to each failure in this round.
        SCOPED_TRACE(change.what);
        (void)leaf->transform.Position();  // fills whatever the world queries keep
        (void)leaf->transform.InverseTransformPoint(probe);
        // Writing back the current rotation also runs the world-to-local conversion before the
        // edit, so a parent rotation kept for it would be stale afterwards.
        leaf->transform.SetRotation(leaf->transform.Rotation());
        change.apply();
        const glm::mat4 fresh = FreshWorld(leaf->transform);
        // Compared exactly, without tolerance: the query has to multiply in the same order as
        // FreshWorld, since another grouping may round differently.
        EXPECT_EQ(leaf->transform.LocalToWorldMatrix(), fresh);
        EXPECT_EQ(leaf->transform.TransformPoint(probe), glm::vec3(fresh * glm::vec4(probe, 1)));
        EXPECT_EQ(leaf->transform.InverseTransformPoint(probe),
                  glm::vec3(glm::inverse(fresh) * glm::vec4(probe, 1)));
        EXPECT_EQ(leaf->transform.Rotation(), FreshRotation(leaf->transform));
        // Null after the leaf is put on its own; there is then no parent rotation to undo.
        const Transform* parent = leaf->transform.Parent();
        if (parent) {
            const glm::quat turn = glm::angleAxis(0.2f, glm::vec3(0, 1, 0));
            leaf->transform.SetRotation(turn);
            // A world rotation is stored relative to the parent: the inverse of the parent's world
            // rotation times the wanted one.
            EXPECT_EQ(leaf->transform.localRotation, glm::inverse(FreshRotation(*parent)) * turn);
        }
        // The leaf's own rotation and scale don't move its origin, so the parent's matrix and the
        // local position suffice.
        EXPECT_EQ(leaf->transform.Position(),
                  parent
                      ? glm::vec3(FreshWorld(*parent) * glm::vec4(leaf->transform.localPosition, 1))
                      : leaf->transform.localPosition);
    }
}

}  // namespace
