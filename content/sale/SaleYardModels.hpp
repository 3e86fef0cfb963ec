#pragma once
#include "content/yard/YardLayout.hpp"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace eng {
class Mesh;
class MeshBuilder;
}  // namespace eng

namespace qf {

// The sale yard's low-poly looks: the berth and boardwalks, launch platforms, gates, bars, the
// inspection glass and board, the push boat and the sale house's arrow.
class SaleYardModels {
public:
    // The berth's jetties, the boardwalks out to them and the buoys of the waiting points.
    static std::shared_ptr<eng::Mesh> Waterfront(const YardLayout& layout);
    // A pontoon a ship rests on at its waiting point, its top at the origin.
    static std::shared_ptr<eng::Mesh> LaunchPlatform(float width, float length);
    // The gate's two posts, `width` apart, standing at the origin.
    static std::shared_ptr<eng::Mesh> GatePosts(float width, glm::vec3 color);
    // The boom from its hinge at the origin along +x.
    static std::shared_ptr<eng::Mesh> GateBoom(float length);
    // A bar's frame `length` long, centred on the origin, and its one-unit fill.
    static std::shared_ptr<eng::Mesh> BarFrame(float length);
    static std::shared_ptr<eng::Mesh> BarFill(glm::vec4 color);
    static std::shared_ptr<eng::Mesh> MagnifyingGlass();
    static std::shared_ptr<eng::Mesh> CheckBoard();
    static std::shared_ptr<eng::Mesh> CheckMark();
    // A little tug, its bow to +z.
    static std::shared_ptr<eng::Mesh> PushBoat();
    static std::shared_ptr<eng::Mesh> Arrow();
};

}  // namespace qf
