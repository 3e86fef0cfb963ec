#include "content/yard/YardLook.hpp"

namespace qf {

// Meshes arrive with the renderer; until then the yard is built without looks.
void YardLook::Box(eng::GameObject* /*object*/, glm::vec3 /*size*/, glm::vec3 /*color*/) {}
void YardLook::Ramp(eng::GameObject* /*object*/, glm::vec3 /*size*/, glm::vec3 /*color*/) {}

}  // namespace qf
