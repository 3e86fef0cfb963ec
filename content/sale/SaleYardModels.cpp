/*
 * Draws the sale yard's meshes out of boxes, limbs, cylinders, a hull and bare triangles. Each
 * public method passes YardLook::Shared a name and a drawing lambda, and a method that takes sizes
 * writes them into that name with two decimals. Lambdas that use the method's parameters capture
 * them by reference, so they have to run before the method returns. Waterfront places its parts
 * from the layout's coordinates; the other models are drawn around a local origin and leave their
 * placement to the caller.
 */
#include "content/sale/SaleYardModels.hpp"

#include "content/models/ModelColors.hpp"
#include "content/yard/YardLook.hpp"
#include "content/yard/YardModels.hpp"
#include "engine/gfx/MeshBuilder.hpp"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

namespace qf {

namespace {

using MC = ModelColors;

constexpr glm::vec4 kTimber{0.74f, 0.58f, 0.40f, 1.0f};
constexpr glm::vec4 kTimberDark{0.55f, 0.40f, 0.26f, 1.0f};
constexpr glm::vec4 kStripeRed{0.90f, 0.16f, 0.14f, 1.0f};
constexpr glm::vec4 kStripeWhite{0.98f, 0.98f, 0.96f, 1.0f};
constexpr glm::vec4 kGreenMark{0.20f, 0.78f, 0.30f, 1.0f};
// The water's surface, under the quay's top at 0.
constexpr float kWaterTop = -0.35f;
constexpr float kDeckThickness = 0.25f;

glm::vec4 C(glm::vec3 c) {
    return {c, 1.0f};
}

// The deck's centre lies half a thickness below 0 so that its top is flush with the quay. The
// piles stand on its two long edges and reach from 0 to -0.7, so their feet are under water.
void Boardwalk(eng::MeshBuilder& b, const GroundRect& r, glm::vec4 color) {
    const glm::vec3 size{r.maxX - r.minX, kDeckThickness, r.maxZ - r.minZ};
    const glm::vec3 centre{(r.minX + r.maxX) * 0.5f, -kDeckThickness * 0.5f,
                           (r.minZ + r.maxZ) * 0.5f};
    b.Box(centre, size, color);
    // Piles every few units along the longer side.
    const bool alongZ = size.z >= size.x;
    const float span = alongZ ? size.z : size.x;
    // Counts rows of two piles, with a row at each end. A span of 14 gives 14 / 3.5 + 1 = 5 rows,
    // 3.5 apart; a span of 3 gives 1, raised to 2 because the step below divides by piles - 1.
    const int piles = std::max(2, static_cast<int>(span / 3.5f) + 1);
    for (int i = 0; i < piles; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(piles - 1);
        for (float side : {-0.5f, 0.5f}) {
            glm::vec3 p = centre;
            if (alongZ) {
                p.x += side * size.x;
                p.z = r.minZ + t * size.z;
            } else {
                p.z += side * size.z;
                p.x = r.minX + t * size.x;
            }
            b.Box({p.x, -0.35f, p.z}, {0.22f, 0.7f, 0.22f}, kTimberDark);
        }
    }
}

}  // namespace

std::shared_ptr<eng::Mesh> SaleYardModels::Waterfront(const YardLayout& y) {
    return YardLook::Shared(fmt::format("salewaterfront:{}", y.name), [&](eng::MeshBuilder& b) {
        const SaleYardLayout& sale = y.saleYard;
        const glm::vec3 berth{sale.testPlace.x, 0.0f, sale.testPlace.z};
        for (float side : {-1.0f, 1.0f}) {
            // The jetties are 1.2 wide and centred berthHalfWidth to each side, so a half width of
            // 4 leaves 8 - 1.2 = 6.8 of open water between them.
            const float x = berth.x + side * sale.berthHalfWidth;
            const GroundRect jetty{x - 0.6f, berth.z - 7.0f, x + 0.6f, berth.z + 7.0f};
            Boardwalk(b, jetty, kTimber);
            // The buoy floats 0.6 past the jetty's +z end. The Pop has to follow, or the parts
            // drawn next would be shifted as well.
            b.Push(glm::translate(glm::mat4(1.0f), {x, kWaterTop, berth.z + 7.6f}));
            YardModels::DrawBuoy(b);
            b.Pop();
        }
        for (const GroundRect& pier : sale.piers) {
            Boardwalk(b, pier, C(pier.color));
        }
        for (size_t z = 0; z < sale.waitingPoints.size(); ++z) {
            const glm::vec3 w = sale.waitingPoints[z];
            for (float side : {-1.0f, 1.0f}) {
                // The two buoys are gateWidth apart with the waiting point midway; the point's own
                // height is ignored in favour of the water's.
                b.Push(glm::translate(glm::mat4(1.0f),
                                      {w.x + side * (sale.gateWidth * 0.5f), kWaterTop, w.z}));
                YardModels::DrawBuoy(b);
                b.Pop();
            }
        }
    });
}

std::shared_ptr<eng::Mesh> SaleYardModels::LaunchPlatform(float width, float length) {
    return YardLook::Shared(
        fmt::format("launchplatform:{:.2f}:{:.2f}", width, length), [&](eng::MeshBuilder& b) {
            b.Box({0.0f, -0.2f, 0.0f}, {width, 0.4f, length}, MC::kSteel);
            // Yellow rails along the edges the ship rests between.
            for (float side : {-1.0f, 1.0f}) {
                // A rail 0.3 wide with its centre 0.15 inside the edge has its outer face flush
                // with the deck: on a width of 4 it covers 1.7 to 2. It rises 0.16, above the 0.1
                // of the end strips it crosses at the corners.
                b.Box({side * (width * 0.5f - 0.15f), 0.08f, 0.0f}, {0.3f, 0.16f, length},
                      MC::kHardHat);
            }
            for (float end : {-1.0f, 1.0f}) {
                b.Box({0.0f, 0.05f, end * (length * 0.5f - 0.2f)}, {width, 0.1f, 0.4f}, MC::kDark);
            }
        });
}

std::shared_ptr<eng::Mesh> SaleYardModels::GatePosts(float width, glm::vec3 color) {
    return YardLook::Shared(
        fmt::format("gateposts:{:.2f}:{:.2f}", width, color.r), [&](eng::MeshBuilder& b) {
            for (float side : {-1.0f, 1.0f}) {
                const float x = side * width * 0.5f;
                // The parts stack without gaps: the foot ends at the water's -0.35, the post
                // starts 0.05 inside it and runs up to 2, and the cap goes on to 2.2.
                b.Box({x, -0.6f, 0.0f}, {0.9f, 0.5f, 0.9f}, MC::kDark);
                b.Box({x, 0.8f, 0.0f}, {0.6f, 2.4f, 0.6f}, C(color));
                b.Box({x, 2.1f, 0.0f}, {0.7f, 0.2f, 0.7f}, MC::kDark);
            }
            // Only the post at -x carries this cube, so the model is not symmetric and a half turn
            // puts the cube on the other side.
            b.Box({-width * 0.5f, 2.35f, 0.0f}, {0.3f, 0.3f, 0.3f}, {1.0f, 0.85f, 0.2f, 1.0f});
        });
}

std::shared_ptr<eng::Mesh> SaleYardModels::GateBoom(float length) {
    return YardLook::Shared(fmt::format("gateboom:{:.2f}", length), [&](eng::MeshBuilder& b) {
        // The count is rounded down and the length divided by it again, so the stripes fill the
        // boom exactly: 5 / 0.9 gives 5 stripes of 1.0. The minimum of 2 keeps a boom shorter than
        // 0.9 from dividing by zero.
        const int stripes = std::max(2, static_cast<int>(length / 0.9f));
        const float step = length / static_cast<float>(stripes);
        for (int i = 0; i < stripes; ++i) {
            b.Box({step * (static_cast<float>(i) + 0.5f), 0.0f, 0.0f}, {step, 0.26f, 0.26f},
                  i % 2 == 0 ? kStripeRed : kStripeWhite);
        }
        b.Box({0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}, MC::kDark);
    });
}

std::shared_ptr<eng::Mesh> SaleYardModels::BarFrame(float length) {
    return YardLook::Shared(fmt::format("barframe:{:.2f}", length), [&](eng::MeshBuilder& b) {
        // The bar faces -z (the camera's side); its fill stands just in front.
        b.Box({0.0f, 0.0f, 0.04f}, {length + 0.3f, 0.75f, 0.08f}, MC::kDark);
        // Its front is at z -0.05, ahead of the dark plate, which shows as a border of 0.15 all
        // round.
        b.Box({0.0f, 0.0f, 0.0f}, {length, 0.45f, 0.1f}, {0.30f, 0.32f, 0.36f, 1.0f});
    });
}

std::shared_ptr<eng::Mesh> SaleYardModels::BarFill(glm::vec4 color) {
    return YardLook::Shared(fmt::format("barfill:{:.2f}:{:.2f}:{:.2f}", color.r, color.g, color.b),
                            [&](eng::MeshBuilder& b) {
                                // Scaling x by a length gives a fill of that length, but both ends
                                // move, so holding one end still also takes a shift. It covers z
                                // -0.1 to -0.04 and dips 0.01 into the frame, which leaves no gap.
                                b.Box({0.0f, 0.0f, -0.07f}, {1.0f, 0.45f, 0.06f}, color);
                            });
}

std::shared_ptr<eng::Mesh> SaleYardModels::MagnifyingGlass() {
    return YardLook::Shared("magnifier", [](eng::MeshBuilder& b) {
        constexpr int kSides = 10;
        const float r = 0.55f;
        for (int i = 0; i < kSides; ++i) {
            const float a0 = glm::two_pi<float>() * static_cast<float>(i) / kSides;
            const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / kSides;
            b.Limb({r * std::cos(a0), r * std::sin(a0), 0.0f},
                   {r * std::cos(a1), r * std::sin(a1), 0.0f}, 0.14f, MC::kDark);
        }
        b.Cylinder({0.0f, 0.0f, -0.02f}, r * 0.92f, 0.04f, kSides, {0.70f, 0.90f, 1.0f, 1.0f});
        // Starting at 0.7 of the radius on both axes is about 0.99 of it from the centre, so the
        // handle grows straight out of the ring.
        b.Limb({r * 0.7f, -r * 0.7f, 0.0f}, {r * 1.5f, -r * 1.5f, 0.0f}, 0.2f,
               {0.55f, 0.35f, 0.20f, 1.0f});
    });
}

std::shared_ptr<eng::Mesh> SaleYardModels::CheckBoard() {
    return YardLook::Shared("checkboard", [](eng::MeshBuilder& b) {
        b.Box({0.0f, 0.0f, 0.0f}, {1.3f, 1.7f, 0.1f}, {0.55f, 0.38f, 0.22f, 1.0f});
        // The layers step towards +z so that no two faces share a plane: the board ends at 0.05,
        // the paper at 0.08, and the rows cover 0.085 to 0.115.
        b.Box({0.0f, 0.0f, 0.06f}, {1.1f, 1.5f, 0.04f}, kStripeWhite);
        b.Box({0.0f, 0.82f, 0.1f}, {0.5f, 0.18f, 0.08f}, MC::kSteel);
        for (int i = 0; i < 3; ++i) {
            const float y = 0.45f - 0.45f * static_cast<float>(i);
            b.Box({-0.32f, y, 0.1f}, {0.26f, 0.26f, 0.03f}, {0.85f, 0.85f, 0.85f, 1.0f});
            b.Box({0.18f, y, 0.1f}, {0.5f, 0.08f, 0.03f}, {0.6f, 0.6f, 0.6f, 1.0f});
        }
    });
}

std::shared_ptr<eng::Mesh> SaleYardModels::CheckMark() {
    return YardLook::Shared("checkmark", [](eng::MeshBuilder& b) {
        // Both strokes meet at (-0.03, -0.12); moving that corner in one means moving it in the
        // other.
        b.Limb({-0.14f, 0.0f, 0.0f}, {-0.03f, -0.12f, 0.0f}, 0.07f, kGreenMark);
        b.Limb({-0.03f, -0.12f, 0.0f}, {0.18f, 0.16f, 0.0f}, 0.07f, kGreenMark);
    });
}

std::shared_ptr<eng::Mesh> SaleYardModels::PushBoat() {
    return YardLook::Shared("pushboat", [](eng::MeshBuilder& b) {
        b.Push(glm::mat4(1.0f));
        b.Hull({0.0f, -0.55f, 0.0f}, 2.6f, 1.3f, 0.9f, 0.8f, MC::kHullRed, MC::kDeck);
        b.Box({0.0f, 0.65f, -0.3f}, {0.9f, 0.8f, 0.9f}, MC::kHullWhite);
        b.Box({0.0f, 0.85f, 0.17f}, {0.8f, 0.3f, 0.04f}, MC::kGlass);
        b.Cylinder({0.0f, 1.05f, -0.45f}, 0.15f, 0.5f, 8, MC::kDark);
        b.Box({0.0f, 0.1f, 1.35f}, {1.0f, 0.45f, 0.3f}, MC::kDark);
        b.Pop();
    });
}

std::shared_ptr<eng::Mesh> SaleYardModels::Arrow() {
    return YardLook::Shared("salearrow", [](eng::MeshBuilder& b) {
        // A thick flat arrow pointing down at the house, its face (-z) turned to the camera so
        // it reads as an arrow from the yard's view: an orange rim behind a yellow face.
        auto arrow = [&b](float grow, float front, float back, glm::vec4 color) {
            // Growing by 0.14 takes the head's half width from 0.95 to 1.09 and the tip from -1.0
            // to -1.196. The neck stays put, so both heads begin at the same height.
            const float shaft = 0.34f + grow;
            const float head = 0.95f + grow;
            const float top = 1.6f + grow;
            const float neck = 0.1f;
            const float tip = -1.0f - grow * 1.4f;
            b.Box({0.0f, (top + neck) * 0.5f, (front + back) * 0.5f},
                  {shaft * 2.0f, top - neck, back - front}, color);
            const glm::vec3 l{-head, neck, 0.0f};
            const glm::vec3 r{head, neck, 0.0f};
            const glm::vec3 t{0.0f, tip, 0.0f};
            const glm::vec3 f{0.0f, 0.0f, front};
            const glm::vec3 k{0.0f, 0.0f, back};
            // The corner order makes the normals point outwards, which is why the front and back
            // triangles run opposite ways round. Reversing one would turn that face inwards.
            b.Triangle(l + f, r + f, t + f, color);
            b.Triangle(r + k, l + k, t + k, color);
            b.Quad(l + k, r + k, r + f, l + f, color);
            b.Quad(r + k, t + k, t + f, r + f, color);
            b.Quad(t + k, l + k, l + f, t + f, color);
        };
        arrow(0.0f, -0.2f, 0.2f, MC::kHardHat);
        // The front of this larger arrow lies 0.08 behind the yellow one, so from the front only
        // its outgrown edge shows.
        arrow(0.14f, -0.12f, 0.26f, MC::kCraneOrange);
    });
}

}  // namespace qf
