#include "engine/render/WorldBatcher.hpp"

#include <glm/common.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

// Clamping keeps a channel from spilling into its neighbour's byte, and the added half rounds
// instead of truncating: 0.5 becomes 127.5 + 0.5 = 128, while 1.0 becomes 255.5 and is cut to 255.
uint32_t PackColor(const glm::vec4& color) {
    const glm::vec4 c = glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f;
    return static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
           (static_cast<uint32_t>(c.b) << 16) | (static_cast<uint32_t>(c.a) << 24);
}

namespace {

// The inverse transpose keeps normals perpendicular to the surface under uneven scaling, where the
// model matrix itself would tilt them.
MeshInstance MakeInstance(const MeshDraw& draw) {
    MeshInstance inst;
    inst.model = draw.world;
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(draw.world)));
    inst.normal0 = normal[0];
    inst.normal1 = normal[1];
    inst.normal2 = normal[2];
    inst.tint = draw.tint;
    return inst;
}

// Adds a soft dark ellipse on the ground under the mesh's world bounds, larger than its
// footprint so it shows round the object. It stays centred under it: with the sun behind the
// camera a shadow that followed the sun would hide behind what casts it.
void AddShadow(const MeshDraw& draw, const Lighting& light, std::vector<SpriteVertex>& out) {
    const glm::vec3 lo = draw.mesh->BoundsMin();
    const glm::vec3 hi = draw.mesh->BoundsMax();
    // Starts inside out so that the first corner replaces both bounds.
    glm::vec3 wlo(1e30f);
    glm::vec3 whi(-1e30f);
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i each choose low or high on one axis, giving all eight corners.
        // All are needed because a rotation can make any of them the outermost.
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 w = glm::vec3(draw.world * glm::vec4(corner, 1.0f));
        wlo = glm::min(wlo, w);
        whi = glm::max(whi, w);
    }
    const glm::vec2 centre = glm::vec2(wlo.x + whi.x, wlo.z + whi.z) * 0.5f;
    // Half the extent would just touch the bounds; 0.8 reaches beyond them. A mesh 2 units wide
    // gets a radius of 2 * 0.8 + 0.1 = 1.7 instead of 1, and a flat one still gets 0.1.
    const glm::vec2 radius = glm::vec2(whi.x - wlo.x, whi.z - wlo.z) * 0.8f + 0.1f;
    const float y = wlo.y + 0.02f;  // just above the ground the mesh stands on
    // Scaling by the tint's alpha makes the shadow fade together with its mesh.
    const uint32_t color = PackColor({0.0f, 0.0f, 0.0f, light.shadowStrength * draw.tint.a});
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
        out.push_back(
            {{centre.x + c.x * radius.x, y, centre.y + c.y * radius.y}, c, color, 2.0f, 0.0f});
    }
}

// Whether a box of local bounds under `toClip` (projection * view * model) lies wholly outside
// one side of the view volume: then none of it can reach a pixel.
bool OutsideView(const glm::mat4& toClip, const glm::vec3& lo, const glm::vec3& hi) {
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 p = toClip * glm::vec4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y,
                                               (i & 4) ? hi.z : lo.z, 1.0f);
        outside[0] += p.x < -p.w;
        outside[1] += p.x > p.w;
        outside[2] += p.y < -p.w;
        outside[3] += p.y > p.w;
        outside[4] += p.z < -p.w;
        outside[5] += p.z > p.w;
    }
    for (int n : outside) {
        if (n == 8) {
            return true;
        }
    }
    return false;
}

// Whether the last shadow quad added lies wholly off screen.
bool ShadowOutsideView(const glm::mat4& viewProjection, const std::vector<SpriteVertex>& quads) {
    const SpriteVertex* q = &quads[quads.size() - 4];
    return OutsideView(viewProjection, glm::min(q[0].position, q[2].position),
                       glm::max(q[0].position, q[2].position));
}

}  // namespace

void WorldBatcher::Build(const DrawList& list) {
    instances.clear();
    opaqueRuns.clear();
    transparentRuns.clear();
    shadowVertices.clear();
    particleVertices.clear();
    opaque.clear();
    transparent.clear();
    particleOrder.clear();

    // A plain right-handed camera's projection flips z into clip space, so the product of the two
    // determinants is negative; positive means the picture is mirrored.
    viewMirrored =
        glm::determinant(glm::mat3(list.projection)) * glm::determinant(glm::mat3(list.view)) >
        0.0f;
    // Distance along the view direction: larger is farther from the camera.
    const glm::vec3 viewForward(-list.view[0][2], -list.view[1][2], -list.view[2][2]);
    const glm::mat4 viewProjection = list.projection * list.view;
    culled = 0;
    for (uint32_t i = 0; i < list.meshes.size(); ++i) {
        const MeshDraw& d = list.meshes[i];
        if (d.mesh == nullptr || d.mesh->Empty() || d.tint.a <= 0.0f) {
            continue;
        }
        // A shadow reaches past what casts it, so it is placed (and kept if seen) either way.
        if (d.castShadow && list.light.shadowStrength > 0.0f) {
            AddShadow(d, list.light, shadowVertices);
            if (ShadowOutsideView(viewProjection, shadowVertices)) {
                shadowVertices.resize(shadowVertices.size() - 4);
            }
        }
        // Off screen: the rasteriser would transform and clip it for nothing.
        if (OutsideView(viewProjection * d.world, d.mesh->BoundsMin(), d.mesh->BoundsMax())) {
            ++culled;
            continue;
        }
        const bool mirrored = glm::determinant(glm::mat3(d.world)) < 0.0f;
        if (d.tint.a < 1.0f) {
            const float depth = glm::dot(glm::vec3(d.world[3]), viewForward);
            transparent.push_back({depth, d.layer, d.mesh->Id(), i, mirrored});
        } else {
            opaque.push_back({0.0f, d.layer, d.mesh->Id(), i, mirrored});
        }
    }
    std::sort(opaque.begin(), opaque.end(), [](const SortItem& a, const SortItem& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.meshId != b.meshId) {
            return a.meshId < b.meshId;
        }
        if (a.mirrored != b.mirrored) {
            return b.mirrored;
        }
        return a.index < b.index;
    });
    std::sort(transparent.begin(), transparent.end(), [](const SortItem& a, const SortItem& b) {
        if (a.layer != b.layer) {
            return a.layer < b.layer;
        }
        if (a.key != b.key) {
            return a.key > b.key;
        }
        return a.index < b.index;
    });
    instances.reserve(opaque.size() + transparent.size());
    for (const SortItem& item : opaque) {
        const MeshDraw& d = list.meshes[item.index];
        if (opaqueRuns.empty() || opaqueRuns.back().mesh != d.mesh ||
            opaqueRuns.back().mirrored != item.mirrored) {
            opaqueRuns.push_back(
                {d.mesh, static_cast<uint32_t>(instances.size()), 0, item.mirrored});
        }
        ++opaqueRuns.back().instanceCount;
        instances.push_back(MakeInstance(d));
    }
    for (const SortItem& item : transparent) {
        const MeshDraw& d = list.meshes[item.index];
        transparentRuns.push_back(
            {d.mesh, static_cast<uint32_t>(instances.size()), 1, item.mirrored});
        instances.push_back(MakeInstance(d));
    }

    // Camera-facing particles, farthest first so their blending reads right.
    const glm::vec3 right(list.view[0][0], list.view[1][0], list.view[2][0]);
    const glm::vec3 up(list.view[0][1], list.view[1][1], list.view[2][1]);
    for (uint32_t i = 0; i < list.particles.size(); ++i) {
        particleOrder.push_back(
            {glm::dot(list.particles[i].position, viewForward), 0, 0, i, false});
    }
    std::sort(particleOrder.begin(), particleOrder.end(), [](const SortItem& a, const SortItem& b) {
        return a.key != b.key ? a.key > b.key : a.index < b.index;
    });
    particleVertices.reserve(particleOrder.size() * 4);
    for (const SortItem& item : particleOrder) {
        const ParticleDraw& p = list.particles[item.index];
        const float half = p.size * 0.5f;
        const float angle = glm::radians(p.rotationDegrees);
        const float c = std::cos(angle) * half;
        const float s = std::sin(angle) * half;
        const glm::vec3 axisX = (right * c + up * s) * p.squash;
        const glm::vec3 axisY = up * c - right * s;
        const uint32_t color = PackColor(p.colour);
        const float shape = p.round ? 0.0f : 1.0f;
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& k : corners) {
            particleVertices.push_back(
                {p.position + axisX * k.x + axisY * k.y, k, color, shape, 0.0f});
        }
    }
}

}  // namespace eng
