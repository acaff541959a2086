/*
 * Keeps the enabled lights of all worlds in one list, in the order they were enabled; Main returns
 * the first that belongs to the given world, and TintOf falls back to white.
 */
#include "engine/render/GlobalLight.hpp"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
std::vector<GlobalLight*>& Enabled() {
    static std::vector<GlobalLight*> lights;
    return lights;
}
}  // namespace

void GlobalLight::OnEnable() {
    Enabled().push_back(this);
}
// A disabled light must leave the list, or Main could return it.
void GlobalLight::OnDisable() {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

GlobalLight* GlobalLight::Main(const World& world) {
    for (auto* l : Enabled())
        if (&l->world() == &world) return l;
    return nullptr;
}

glm::vec3 GlobalLight::TintOf(const World& world) {
    const GlobalLight* l = Main(world);
    return l ? l->tint() : glm::vec3(1.f);
}

}  // namespace eng
