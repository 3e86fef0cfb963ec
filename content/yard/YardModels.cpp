/*
 * Builds the yard's models out of boxes, limbs, cylinders and spheres written into an
 * eng::MeshBuilder. Many shapes come as a pair: a Draw method that adds geometry at the builder's
 * current placement, and a partner that passes it to YardLook::Shared under a string key and
 * returns the shared mesh. The crane parts and workshops are written straight into that callback.
 * Scenery reuses the Draw methods under pushed transforms, so a whole map's still geometry lands
 * in one mesh. The callbacks that take parameters capture them by reference, so they have to run
 * before the Shared call returns.
 */
#include "content/yard/YardModels.hpp"

#include "content/yard/YardLook.hpp"
#include "engine/gfx/Mesh.hpp"
#include "engine/gfx/MeshBuilder.hpp"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qf {

namespace {

glm::vec4 C(glm::vec3 c) {
    return glm::vec4(c, 1.0f);
}

// Makes a mesh key from a name and a colour, so "tree" with 0.2, 0.5, 0.25 gives
// "tree:0.200,0.500,0.250". Colours that agree to three decimals get the same key and therefore
// the same mesh.
std::string Tag(const char* name, glm::vec3 c) {
    return fmt::format("{}:{:.3f},{:.3f},{:.3f}", name, c.r, c.g, c.b);
}

const glm::vec4 kDark{0.22f, 0.23f, 0.26f, 1.0f};
const glm::vec4 kGlass{0.55f, 0.80f, 0.95f, 1.0f};
const glm::vec4 kTyre{0.12f, 0.12f, 0.14f, 1.0f};

// A wheel lying on its side along x.
void Wheel(eng::MeshBuilder& b, glm::vec3 centre, float radius, float width) {
    // The rotation is applied first, about the wheel's own centre, and the translation second;
    // swapped, the centre itself would swing round the origin. The turn about z lays the
    // cylinder's y axis along x.
    b.Push(glm::translate(glm::mat4(1.0f), centre) *
           glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // A cylinder grows upwards from its base point, so starting half a width below zero centres
    // it: a width of 0.3 runs from -0.15 to 0.15.
    b.Cylinder({0.0f, -width * 0.5f, 0.0f}, radius, width, 8, kTyre);
    b.Pop();
}

// A pitched roof over a w × d footprint whose eaves sit at height y.
void Roof(eng::MeshBuilder& b, float w, float d, float y, float rise, glm::vec4 color) {
    // The eaves overhang the walls by 0.2 on each side, and the top narrows to a 0.15 deep ridge
    // along x. The shed's 4.0 by 3.2 footprint gets 4.4 by 3.6 eaves at 2.2 and a ridge at 3.2.
    b.TaperedBox({0.0f, y, 0.0f}, {w + 0.4f, d + 0.4f}, {w + 0.4f, 0.15f}, rise, color);
}

}  // namespace

// Boxes are placed by their centres, so each wall box sits at half its height to stand on y 0, and
// the roof starts at the full height. Changing a wall's height means moving its centre, its roof
// and whatever is fixed to its front.
std::vector<std::shared_ptr<eng::Mesh>> YardModels::WorkshopLooks(const YardPalette& p) {
    const glm::vec4 wall = C(p.workshopWall);
    const glm::vec4 roof = C(p.workshopRoof);
    const glm::vec4 trim = C(p.hardHat);
    std::vector<std::shared_ptr<eng::Mesh>> looks;
    // A timber shed with one door.
    looks.push_back(YardLook::Shared(Tag("workshop0", p.workshopWall), [&](eng::MeshBuilder& b) {
        // The fourth factor is 1 so that the tint leaves the alpha as it was.
        b.Box({0.0f, 1.1f, 0.0f}, {4.0f, 2.2f, 3.2f}, wall * glm::vec4(0.9f, 0.85f, 0.8f, 1.0f));
        Roof(b, 4.0f, 3.2f, 2.2f, 1.0f, roof);
        // The wall's front face is at z 1.6. A 0.05 thick door centred at 1.61 reaches 1.635, so
        // it stands just proud of the wall instead of sharing its plane and flickering. The other
        // doors and windows use the same 0.01 offset.
        b.Box({0.0f, 0.8f, 1.61f}, {1.4f, 1.6f, 0.05f}, kDark);
    }));
    // A brick workshop with windows, a chimney and a sign.
    looks.push_back(YardLook::Shared(Tag("workshop1", p.workshopWall), [&](eng::MeshBuilder& b) {
        b.Box({0.0f, 1.5f, 0.0f}, {5.0f, 3.0f, 3.6f}, wall);
        Roof(b, 5.0f, 3.6f, 3.0f, 1.2f, roof);
        b.Box({0.0f, 1.1f, 1.81f}, {2.0f, 2.2f, 0.05f}, kDark);
        for (float x : {-1.8f, 1.8f}) {
            b.Box({x, 1.8f, 1.81f}, {0.8f, 0.7f, 0.05f}, kGlass);
        }
        // The chimney spans y 3.2 to 4.8: its foot is buried in the roof's slope, so no gap shows,
        // and its top clears the 4.2 ridge by 0.6.
        b.Box({1.6f, 4.0f, -0.6f}, {0.5f, 1.6f, 0.5f}, kDark);
        b.Box({0.0f, 3.25f, 1.95f}, {2.4f, 0.5f, 0.1f}, trim);
    }));
    // A great hall: two storeys, a glazed front, twin chimneys and a flag.
    looks.push_back(YardLook::Shared(Tag("workshop2", p.workshopWall), [&](eng::MeshBuilder& b) {
        b.Box({0.0f, 1.9f, 0.0f}, {6.2f, 3.8f, 4.0f}, wall);
        b.Box({0.0f, 0.35f, 0.0f}, {6.4f, 0.7f, 4.2f}, roof * 0.8f);
        Roof(b, 6.2f, 4.0f, 3.8f, 1.4f, roof);
        b.Box({0.0f, 1.3f, 2.01f}, {2.6f, 2.6f, 0.05f}, kDark);
        for (float x : {-2.2f, 2.2f}) {
            b.Box({x, 1.6f, 2.01f}, {1.0f, 1.0f, 0.05f}, kGlass);
            b.Box({x, 3.0f, 2.01f}, {1.0f, 0.8f, 0.05f}, kGlass);
        }
        b.Box({0.0f, 3.1f, 2.01f}, {2.6f, 0.6f, 0.05f}, kGlass);
        for (float x : {-2.0f, 2.0f}) {
            b.Box({x, 5.0f, -1.0f}, {0.6f, 2.0f, 0.6f}, kDark);
        }
        b.Box({0.0f, 4.1f, 2.2f}, {3.2f, 0.6f, 0.12f}, trim);
        b.Limb({2.9f, 3.8f, 1.8f}, {2.9f, 7.0f, 1.8f}, 0.08f, kDark);
        // The flag is 0.8 wide and centred at x 3.3, which puts its near edge at 2.9, on the
        // pole's axis.
        b.Box({3.3f, 6.6f, 1.8f}, {0.8f, 0.5f, 0.04f}, C(p.crane));
    }));
    return looks;
}

// The origin is on the ground midway between the four legs, and the boom reaches out along +z, so
// a placement's yaw decides which way the crane faces.
void YardModels::DrawGantryCrane(eng::MeshBuilder& b, glm::vec3 color) {
    const glm::vec4 c = C(color);
    for (float x : {-2.2f, 2.2f}) {
        for (float z : {-1.6f, 1.6f}) {
            b.Limb({x, 0.0f, z}, {x, 8.0f, z}, 0.35f, c);
        }
        b.Box({x, 8.0f, 0.0f}, {0.4f, 0.5f, 3.6f}, c);
        b.Box({x, 0.25f, 0.0f}, {0.6f, 0.5f, 4.2f}, kDark);
    }
    // The boom over the water: two lattice girders, tied across, with a trolley and its hook.
    const float back = -5.0f;
    const float front = 9.0f;
    for (float x : {-2.0f, 2.0f}) {
        b.Box({x, 8.35f, (back + front) * 0.5f}, {0.3f, 0.3f, front - back}, c);
        b.Box({x, 9.55f, (back + front) * 0.5f}, {0.22f, 0.22f, front - back}, c);
        // Each 1.75 bay is one limb up and one down, meeting at its middle. The 14 long boom takes
        // eight bays, and the 0.1 slack keeps a step that lands on the front end from starting a
        // ninth beyond it.
        for (float z = back; z < front - 0.1f; z += 1.75f) {
            b.Limb({x, 8.4f, z}, {x, 9.5f, z + 0.875f}, 0.09f, c);
            b.Limb({x, 9.5f, z + 0.875f}, {x, 8.4f, z + 1.75f}, 0.09f, c);
        }
    }
    // Here the slack works the other way and lets the last tie in at the front end: z takes -5,
    // -1.5, 2, 5.5 and 9.
    for (float z = back; z <= front + 0.01f; z += 3.5f) {
        b.Box({0.0f, 8.35f, z}, {4.2f, 0.2f, 0.2f}, c * 0.85f);
    }
    b.Box({0.0f, 8.1f, 6.0f}, {1.6f, 0.5f, 1.2f}, kDark);
    // The rope joins the trolley's underside at 7.85 (8.1 less half of 0.5) to the hook block's
    // top at 4.6, so moving either one means changing this limb too.
    b.Limb({0.0f, 7.85f, 6.0f}, {0.0f, 4.6f, 6.0f}, 0.05f, kDark);
    b.Box({0.0f, 4.4f, 6.0f}, {0.5f, 0.4f, 0.5f}, C({0.98f, 0.80f, 0.10f}));
    b.Box({0.0f, 7.6f, 0.0f}, {1.4f, 1.0f, 1.4f}, kGlass);
    b.Limb({0.0f, 9.6f, -1.6f}, {0.0f, 11.0f, 0.0f}, 0.2f, c);
    b.Limb({0.0f, 11.0f, 0.0f}, {0.0f, 9.6f, 8.5f}, 0.15f, c);
}

std::shared_ptr<eng::Mesh> YardModels::GantryCrane(glm::vec3 color) {
    return YardLook::Shared(Tag("gantry", color),
                            [&](eng::MeshBuilder& b) { DrawGantryCrane(b, color); });
}

// The truck faces +z. Cab and bed meet at z 0.9, and the wheels' centres sit one radius up, at
// 0.35, so that they touch the ground.
void YardModels::DrawTruck(eng::MeshBuilder& b, glm::vec3 color) {
    b.Box({0.0f, 1.0f, 1.5f}, {1.6f, 1.3f, 1.2f}, C(color));
    b.Box({0.0f, 1.35f, 2.11f}, {1.3f, 0.5f, 0.05f}, kGlass);
    b.Box({0.0f, 0.7f, -0.6f}, {1.7f, 0.3f, 3.0f}, kDark);
    b.Box({0.0f, 1.0f, -0.6f}, {1.7f, 0.3f, 3.0f}, C(color) * 0.75f);
    for (float z : {1.4f, -0.2f, -1.4f}) {
        Wheel(b, {-0.8f, 0.35f, z}, 0.35f, 0.3f);
        Wheel(b, {0.8f, 0.35f, z}, 0.35f, 0.3f);
    }
}

std::shared_ptr<eng::Mesh> YardModels::Truck(glm::vec3 color) {
    return YardLook::Shared(Tag("truck", color), [&](eng::MeshBuilder& b) { DrawTruck(b, color); });
}

void YardModels::DrawContainers(eng::MeshBuilder& b, glm::vec3 color) {
    const glm::vec4 shades[] = {C(color), C(color) * 0.8f, C({0.95f, 0.95f, 0.92f}),
                                C(color) * 0.9f};
    int k = 0;
    for (int level = 0; level < 2; ++level) {
        for (float x : {-0.7f, 0.7f}) {
            // The upper level holds just the container at x -0.7, so the stack is two below and
            // one above.
            if (level == 1 && x > 0.0f) {
                continue;
            }
            // Levels are 1.3 apart and containers 1.25 tall, which leaves a 0.05 seam between
            // them. The shade index moves on only when a box is drawn, so the skipped place uses
            // up no shade.
            b.Box({x, 0.65f + 1.3f * static_cast<float>(level), 0.0f}, {1.3f, 1.25f, 3.0f},
                  shades[k++ % 4]);
        }
    }
}

std::shared_ptr<eng::Mesh> YardModels::Containers(glm::vec3 color) {
    return YardLook::Shared(Tag("containers", color),
                            [&](eng::MeshBuilder& b) { DrawContainers(b, color); });
}

void YardModels::DrawBollard(eng::MeshBuilder& b) {
    b.Cylinder({0.0f, 0.0f, 0.0f}, 0.22f, 0.45f, 8, kDark);
    b.Cylinder({0.0f, 0.45f, 0.0f}, 0.3f, 0.1f, 8, kDark);
}

std::shared_ptr<eng::Mesh> YardModels::Bollard() {
    return YardLook::Shared("bollard", [&](eng::MeshBuilder& b) { DrawBollard(b); });
}

void YardModels::DrawTree(eng::MeshBuilder& b, glm::vec3 color) {
    b.Cylinder({0.0f, 0.0f, 0.0f}, 0.15f, 2.2f, 6, {0.50f, 0.34f, 0.20f, 1.0f});
    // The crown reaches down to 1.7, below the trunk's top at 2.2, so the trunk ends inside the
    // leaves.
    b.Sphere({0.0f, 2.6f, 0.0f}, 0.9f, 0, C(color));
    b.Sphere({0.5f, 2.2f, 0.2f}, 0.55f, 0, C(color) * 0.85f);
}

std::shared_ptr<eng::Mesh> YardModels::Tree(glm::vec3 color) {
    return YardLook::Shared(Tag("tree", color), [&](eng::MeshBuilder& b) { DrawTree(b, color); });
}

// The arm and head point along +z, so the yaw of a placed lamp chooses what it hangs over.
void YardModels::DrawLamp(eng::MeshBuilder& b) {
    b.Limb({0.0f, 0.0f, 0.0f}, {0.0f, 3.2f, 0.0f}, 0.12f, kDark);
    b.Limb({0.0f, 3.2f, 0.0f}, {0.0f, 3.2f, 0.6f}, 0.1f, kDark);
    b.Box({0.0f, 3.1f, 0.7f}, {0.35f, 0.15f, 0.45f}, {1.0f, 0.95f, 0.70f, 1.0f});
}

std::shared_ptr<eng::Mesh> YardModels::Lamp() {
    return YardLook::Shared("lamp", [&](eng::MeshBuilder& b) { DrawLamp(b); });
}

void YardModels::DrawSaleHouse(eng::MeshBuilder& b, const YardPalette& p) {
    // Walls and roof of the map's own buildings, so each map's sale house belongs to its yard.
    b.Box({0.0f, 1.4f, 0.0f}, {5.0f, 2.8f, 3.4f}, C(p.workshopWall));
    Roof(b, 5.0f, 3.4f, 2.8f, 1.0f, C(p.workshopRoof));
    b.Box({0.0f, 1.0f, 1.71f}, {1.4f, 2.0f, 0.05f}, kGlass);
    // The awning is 1.0 deep about z 2.2, so its back edge meets the wall's front at 1.7, and its
    // underside at 2.2 clears the top of the door at 2.0.
    b.TaperedBox({0.0f, 2.2f, 2.2f}, {4.6f, 1.0f}, {4.6f, 0.2f}, 0.4f, C(p.crane));
    b.Box({0.0f, 4.3f, 0.0f}, {2.6f, 0.7f, 0.12f}, C(p.hardHat));
}

std::shared_ptr<eng::Mesh> YardModels::SaleHouse(const YardPalette& p) {
    return YardLook::Shared(Tag("salehouse", p.workshopRoof) + Tag("", p.workshopWall),
                            [&](eng::MeshBuilder& b) { DrawSaleHouse(b, p); });
}

std::shared_ptr<eng::Mesh> YardModels::CraneBase(glm::vec3 color, float height) {
    // The height goes into the key with two decimals, as in "cranebase7.50:", so bases of
    // different heights get separate meshes. The formatted temporary lives until the whole
    // expression ends, which keeps c_str() valid while Tag reads it.
    return YardLook::Shared(Tag(fmt::format("cranebase{:.2f}", height).c_str(), color),
                            [&](eng::MeshBuilder& b) {
                                const glm::vec4 c = C(color);
                                // The legs stop 0.3 short of the height to leave room for the cap.
                                // At 7.5 they end at 7.2 and the cap covers 7.15 to 7.45.
                                const float top = height - 0.3f;
                                b.Box({0.0f, 0.3f, 0.0f}, {2.2f, 0.6f, 2.2f}, kDark);
                                for (float x : {-0.3f, 0.3f}) {
                                    for (float z : {-0.3f, 0.3f}) {
                                        b.Limb({x, 0.6f, z}, {x, top, z}, 0.12f, c);
                                    }
                                }
                                // A brace is added only if its upper end stays below the legs'
                                // top. With top at 7.2 the last one starts at 6 and ends at 6.9; a
                                // very low base gets none.
                                for (int i = 1; static_cast<float>(i) + 0.9f < top; ++i) {
                                    float y = static_cast<float>(i);
                                    b.Limb({-0.3f, y, 0.3f}, {0.3f, y + 0.9f, 0.3f}, 0.06f, c);
                                    b.Limb({-0.3f, y, -0.3f}, {0.3f, y + 0.9f, -0.3f}, 0.06f, c);
                                }
                                b.Box({0.0f, top + 0.1f, 0.0f}, {0.9f, 0.3f, 0.9f}, c);
                            });
}

// The origin is the slewing axis, so turning the object about y swings the jib round its mast. The
// long arm runs to x 7.6, the short one to -2.0 under the counterweight, and both stays end on the
// arm's upper face at y 0.4.
std::shared_ptr<eng::Mesh> YardModels::CraneJib(glm::vec3 color) {
    return YardLook::Shared(Tag("cranejib", color), [&](eng::MeshBuilder& b) {
        const glm::vec4 c = C(color);
        b.Box({2.8f, 0.2f, 0.0f}, {9.6f, 0.4f, 0.5f}, c);
        b.Box({-1.6f, 0.0f, 0.0f}, {1.2f, 0.8f, 0.9f}, {0.55f, 0.56f, 0.58f, 1.0f});
        b.Box({0.0f, 0.7f, 0.0f}, {0.8f, 0.9f, 0.8f}, kGlass);
        b.Limb({0.0f, 0.4f, 0.0f}, {0.0f, 2.0f, 0.0f}, 0.12f, c);
        b.Limb({0.0f, 2.0f, 0.0f}, {7.5f, 0.4f, 0.0f}, 0.06f, c);
        b.Limb({0.0f, 2.0f, 0.0f}, {-2.0f, 0.4f, 0.0f}, 0.06f, c);
    });
}

std::shared_ptr<eng::Mesh> YardModels::CraneTrolley() {
    return YardLook::Shared("cranetrolley", [](eng::MeshBuilder& b) {
        b.Box({0.0f, -0.1f, 0.0f}, {0.6f, 0.25f, 0.7f}, kDark);
    });
}

std::shared_ptr<eng::Mesh> YardModels::CraneHook() {
    return YardLook::Shared("cranehook", [](eng::MeshBuilder& b) {
        b.Box({0.0f, 0.0f, 0.0f}, {0.5f, 0.35f, 0.3f}, {0.98f, 0.80f, 0.10f, 1.0f});
        b.Limb({0.0f, -0.15f, 0.0f}, {0.0f, -0.45f, 0.0f}, 0.07f, kDark);
        b.Limb({0.0f, -0.45f, 0.0f}, {0.15f, -0.35f, 0.0f}, 0.06f, kDark);
    });
}

// The top is at y 0 and the strands hang to -length. Scaling on y therefore moves only the lower
// end: a factor of 2 puts it at -2 * length while the top stays on the trolley.
std::shared_ptr<eng::Mesh> YardModels::CraneRope(float length) {
    return YardLook::Shared(fmt::format("cranerope:{:.3f}", length), [&](eng::MeshBuilder& b) {
        for (float x : {-0.07f, 0.07f}) {
            b.Box({x, -length * 0.5f, 0.0f}, {0.035f, length, 0.035f}, kDark);
        }
    });
}

void YardModels::DrawRails(eng::MeshBuilder& b, float length) {
    for (float x : {-0.8f, 0.8f}) {
        b.Box({x, 0.03f, 0.0f}, {0.12f, 0.06f, length}, {0.55f, 0.55f, 0.58f, 1.0f});
    }
    // Sleepers start at one end and follow every 0.8, so the last may stop short of the other end:
    // a length of 10 gives 13, from -5 to 4.6.
    for (float z = -length * 0.5f; z <= length * 0.5f; z += 0.8f) {
        b.Box({0.0f, 0.01f, z}, {2.0f, 0.03f, 0.25f}, {0.45f, 0.36f, 0.26f, 1.0f});
    }
}

std::shared_ptr<eng::Mesh> YardModels::Rails(float length) {
    return YardLook::Shared(fmt::format("rails:{:.2f}", length),
                            [&](eng::MeshBuilder& b) { DrawRails(b, length); });
}

void YardModels::DrawFence(eng::MeshBuilder& b, float width, float depth) {
    const glm::vec4 post{0.95f, 0.95f, 0.95f, 1.0f};
    const glm::vec4 bar{0.92f, 0.25f, 0.20f, 1.0f};
    const float hw = width * 0.5f;
    const float hd = depth * 0.5f;
    b.Box({0.0f, 0.6f, -hd}, {width, 0.15f, 0.08f}, bar);
    b.Box({0.0f, 0.6f, hd}, {width, 0.15f, 0.08f}, bar);
    b.Box({-hw, 0.6f, 0.0f}, {0.08f, 0.15f, depth}, bar);
    b.Box({hw, 0.6f, 0.0f}, {0.08f, 0.15f, depth}, bar);
    // Puts five posts on the front and the back, at -4, -2, 0, 2 and 4 for a width of 8; the slack
    // keeps rounding from dropping the last corner. The width must be above zero, since a step of
    // zero would never end the loop.
    for (float x = -hw; x <= hw + 0.01f; x += width / 4.0f) {
        b.Box({x, 0.45f, -hd}, {0.12f, 0.9f, 0.12f}, post);
        b.Box({x, 0.45f, hd}, {0.12f, 0.9f, 0.12f}, post);
    }
}

std::shared_ptr<eng::Mesh> YardModels::Fence(float width, float depth) {
    return YardLook::Shared(fmt::format("fence:{:.2f}x{:.2f}", width, depth),
                            [&](eng::MeshBuilder& b) { DrawFence(b, width, depth); });
}

// The origin is the middle of the body, not its foot. The shackle's legs start at 0.6, inside the
// body's top at 0.65, and the keyhole is on the +z face alone.
void YardModels::DrawPadlock(eng::MeshBuilder& b) {
    const glm::vec4 gold{0.98f, 0.78f, 0.15f, 1.0f};
    const glm::vec4 steel{0.75f, 0.76f, 0.80f, 1.0f};
    b.Box({0.0f, 0.0f, 0.0f}, {1.6f, 1.3f, 0.5f}, gold);
    b.Limb({-0.5f, 0.6f, 0.0f}, {-0.5f, 1.3f, 0.0f}, 0.2f, steel);
    b.Limb({0.5f, 0.6f, 0.0f}, {0.5f, 1.3f, 0.0f}, 0.2f, steel);
    b.Limb({-0.5f, 1.3f, 0.0f}, {0.5f, 1.3f, 0.0f}, 0.2f, steel);
    b.Box({0.0f, 0.0f, 0.26f}, {0.25f, 0.45f, 0.02f}, kDark);
}

std::shared_ptr<eng::Mesh> YardModels::Padlock() {
    return YardLook::Shared("padlock", [](eng::MeshBuilder& b) { DrawPadlock(b); });
}

void YardModels::DrawCrates(eng::MeshBuilder& b) {
    b.Box({0.0f, 0.06f, 0.0f}, {1.4f, 0.12f, 1.4f}, {0.62f, 0.46f, 0.28f, 1.0f});
    b.Box({-0.3f, 0.45f, 0.0f}, {0.7f, 0.65f, 0.9f}, {0.78f, 0.58f, 0.34f, 1.0f});
    b.Box({0.35f, 0.4f, 0.2f}, {0.55f, 0.55f, 0.55f}, {0.70f, 0.52f, 0.30f, 1.0f});
}

std::shared_ptr<eng::Mesh> YardModels::Crates() {
    return YardLook::Shared("crates", [](eng::MeshBuilder& b) { DrawCrates(b); });
}

void YardModels::DrawBuoy(eng::MeshBuilder& b) {
    // The float reaches 0.2 below the origin, so a buoy placed with its origin at the water's
    // surface sits partly sunk. The cone starts where the float ends, at 0.3.
    b.Cylinder({0.0f, -0.2f, 0.0f}, 0.45f, 0.5f, 8, {0.95f, 0.30f, 0.15f, 1.0f});
    b.Cone({0.0f, 0.3f, 0.0f}, 0.3f, 0.6f, 8, {0.98f, 0.95f, 0.90f, 1.0f});
}

std::shared_ptr<eng::Mesh> YardModels::Buoy() {
    return YardLook::Shared("buoy", [](eng::MeshBuilder& b) { DrawBuoy(b); });
}

// The thickness grows downwards, so changing it leaves the surface where it was: a top of 0 and a
// thickness of 0.6 fill -0.6 to 0.
void YardModels::DrawPatch(eng::MeshBuilder& b, const GroundRect& r, float top, float thickness) {
    glm::vec3 size{r.maxX - r.minX, thickness, r.maxZ - r.minZ};
    b.Box({(r.minX + r.maxX) * 0.5f, top - thickness * 0.5f, (r.minZ + r.maxZ) * 0.5f}, size,
          C(r.color));
}

void YardModels::DrawWater(eng::MeshBuilder& b, const GroundRect& r, float top) {
    // Facets of a few shades of the water's colour, so the sea never reads as one flat sheet;
    // the same for the same rectangle.
    const glm::vec3 light = glm::mix(r.color, glm::vec3(0.62f, 0.86f, 1.0f), 0.22f);
    const glm::vec3 dark = r.color * 0.95f;
    // Rounding up keeps cells no larger than kWaterCell, and they are then stretched to fit the
    // rectangle exactly: 12 across gives three cells of 4. The minimum of one avoids a division by
    // zero for an empty rectangle.
    const int nx = std::max(1, static_cast<int>(std::ceil((r.maxX - r.minX) / kWaterCell)));
    const int nz = std::max(1, static_cast<int>(std::ceil((r.maxZ - r.minZ) / kWaterCell)));
    const float cx = (r.maxX - r.minX) / static_cast<float>(nx);
    const float cz = (r.maxZ - r.minZ) / static_cast<float>(nz);
    for (int j = 0; j < nz; ++j) {
        for (int i = 0; i < nx; ++i) {
            // A hash of the cell's indices stands in for random numbers, so rebuilding gives the
            // same pattern. The products are unsigned because they are meant to wrap, which would
            // be undefined for signed integers.
            const uint32_t h =
                static_cast<uint32_t>(i) * 73856093u ^ static_cast<uint32_t>(j) * 19349663u;
            // The remainder runs from 0 to 96, so shade covers 0 to 1 inclusive. Cell (1, 0)
            // leaves 66, a shade of 0.6875, and its two triangles mix at 0.4125 and 0.6125.
            const float shade = static_cast<float>((h >> 4) % 97u) / 96.0f;
            const float x0 = r.minX + cx * static_cast<float>(i);
            const float z0 = r.minZ + cz * static_cast<float>(j);
            const glm::vec3 a{x0, top, z0};
            const glm::vec3 c{x0 + cx, top, z0};
            const glm::vec3 d{x0 + cx, top, z0 + cz};
            const glm::vec3 e{x0, top, z0 + cz};
            const glm::vec3 one = glm::mix(dark, light, shade * 0.6f);
            const glm::vec3 two = glm::mix(dark, light, 0.2f + shade * 0.6f);
            // The two triangles share the diagonal from a to d, and both wind counter-clockwise
            // seen from above, so they face up. Reordering the corners of one would turn it face
            // down.
            b.Triangle(a, e, d, C(one));
            b.Triangle(a, d, c, C(two));
        }
    }
}

std::shared_ptr<eng::Mesh> YardModels::Scenery(const YardLayout& y) {
    // The key is the map's name alone, so two different layouts must not carry the same name, or
    // the second would be given the first one's mesh.
    return YardLook::Shared(fmt::format("scenery:{}", y.name), [&](eng::MeshBuilder& b) {
        // Places what is drawn next, turned about its own origin and then moved. Each call needs a
        // matching Pop, or later pieces would be placed relative to this one.
        auto at = [&b](glm::vec3 position, float yaw) {
            b.Push(glm::translate(glm::mat4(1.0f), position) *
                   glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0, 1, 0)));
        };
        // Each further rectangle lies 0.003 higher, at -0.35, -0.347 and so on, so overlapping
        // ones don't flicker and the later one shows.
        float step = 0.0f;
        for (const GroundRect& r : y.water) {
            DrawWater(b, r, -0.35f + step);
            step += 0.003f;
        }
        step = 0.0f;
        for (const GroundRect& r : y.ground) {
            // List order decides what shows where patches overlap, as each lies 0.002 above the
            // one before. At 0.6 thick their sides reach below the water's surface, so no gap
            // opens along the quay's edge.
            DrawPatch(b, r, step, 0.6f);
            step += 0.002f;
        }
        for (const ZoneLayout& zone : y.zones) {
            // The rails take x from the crane's home but z from the ship, so they run the ship's
            // length and 2 beyond at each end. Their height of 0.036 is above the first 18 ground
            // patches, the last of which tops out at 0.034.
            at({zone.craneHome.x, 0.012f * 3.0f, zone.shipPosition.z}, 0.0f);
            DrawRails(b, zone.ship.length + 4.0f);
            b.Pop();
        }
        for (const PropPlacement& p : y.props) {
            at(p.position, p.yaw);
            // A new kind needs a case here; without one it draws nothing, though the Push and Pop
            // still balance.
            switch (p.kind) {
                case PropPlacement::Kind::GantryCrane:
                    DrawGantryCrane(b, p.color);
                    break;
                case PropPlacement::Kind::Truck:
                    DrawTruck(b, p.color);
                    break;
                case PropPlacement::Kind::Containers:
                    DrawContainers(b, p.color);
                    break;
                case PropPlacement::Kind::Bollard:
                    DrawBollard(b);
                    break;
                case PropPlacement::Kind::Tree:
                    DrawTree(b, p.color);
                    break;
                case PropPlacement::Kind::Lamp:
                    DrawLamp(b);
                    break;
            }
            b.Pop();
        }
    });
}

}  // namespace qf
