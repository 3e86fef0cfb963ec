/*
 * Assembles a quay from boxes and cylinders into one cached mesh: the slab, its concrete face and
 * kerb, then evenly spaced bollards with a tyre between neighbours. Width, depth and height fix
 * the whole layout, so they alone make up the cache key.
 */
#include "content/models/QuayModel.hpp"

#include "content/models/ModelShapes.hpp"
#include "engine/gfx/MeshBuilder.hpp"

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

std::shared_ptr<eng::Mesh> QuayModel::Mesh(float width, float depth, float height) {
    return ModelShapes::Shared(
        fmt::format("quay:{},{},{}", width, depth, height), [&](eng::MeshBuilder& b) {
            const float bottom = -1.0f;  // reaches under the water line
            // Centre and size together make the box span bottom to height: at height 0.6 it is 1.6
            // tall about y = -0.2, so it runs from -1 to 0.6.
            b.Box({0.0f, (height + bottom) * 0.5f, 0.0f}, {width, height - bottom, depth},
                  ModelColors::kSand);
            // The concrete face towards the water and the kerb on top of it.
            b.Box({0.0f, (height + bottom) * 0.5f, depth * 0.5f - 0.2f},
                  {width + 0.02f, height - bottom, 0.42f}, ModelColors::kConcrete);
            b.BevelledBox({0.0f, height + 0.06f, depth * 0.5f - 0.18f}, {width, 0.14f, 0.36f},
                          0.04f, ModelColors::kConcrete);
            // One post per full 4 units and at least one: a width of 10 gives 2 posts, at x = -2.5
            // and 2.5, with the tyre midway at x = 0.
            const int posts = std::max(1, static_cast<int>(width / 4.0f));
            for (int i = 0; i < posts; ++i) {
                const float x = -width * 0.5f +
                                width * (static_cast<float>(i) + 0.5f) / static_cast<float>(posts);
                b.Cylinder({x, height + 0.12f, depth * 0.5f - 0.5f}, 0.14f, 0.3f, 8,
                           ModelColors::kDark);
                b.Cylinder({x, height + 0.4f, depth * 0.5f - 0.5f}, 0.19f, 0.06f, 8,
                           ModelColors::kDark);
                // A tyre hung on the face between posts.
                b.Push(glm::translate(glm::mat4(1.0f),
                                      glm::vec3(x + width / static_cast<float>(posts) * 0.5f,
                                                height * 0.4f, depth * 0.5f + 0.02f)) *
                       glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), glm::vec3(1, 0, 0)));
                // The last post has no neighbour, and its tyre would hang at the slab's very end,
                // x = width / 2. Pop stays outside the test so that it matches Push on every pass.
                if (i + 1 < posts) {
                    b.Cylinder({0.0f, 0.0f, 0.0f}, 0.25f, 0.16f, 8, ModelColors::kDark);
                }
                b.Pop();
            }
        });
}

}  // namespace qf
