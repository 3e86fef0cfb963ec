#include "content/yard/YardLook.hpp"

namespace qf {

void YardLook::Box(eng::GameObject*, glm::vec3, glm::vec3) {}
void YardLook::Ramp(eng::GameObject*, glm::vec3, glm::vec3) {}
void YardLook::Shadow(eng::GameObject*) {}

}  // namespace qf
