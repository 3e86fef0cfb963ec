#pragma once
#include <type_traits>

namespace eng {

class Component;

namespace frame_hooks {
// A hook of U's own, not the component base's empty default. A hook that cannot be named from
// here (hidden or overloaded) counts as its own.
template <class U>
constexpr bool OwnUpdate(decltype(&U::Update)) {
    return !std::is_same_v<decltype(&U::Update), void (Component::*)()>;
}
template <class U>
constexpr bool OwnUpdate(...) {
    return true;
}
template <class U>
constexpr bool OwnLateUpdate(decltype(&U::LateUpdate)) {
    return !std::is_same_v<decltype(&U::LateUpdate), void (Component::*)()>;
}
template <class U>
constexpr bool OwnLateUpdate(...) {
    return true;
}
}  // namespace frame_hooks

// Which per-frame hooks a component type overrides, read from its type when it is added, so the
// frame loop visits only the components that have an Update or LateUpdate of their own.
template <class T>
struct FrameHooks {
    static constexpr bool update = frame_hooks::OwnUpdate<T>(nullptr);
    static constexpr bool lateUpdate = frame_hooks::OwnLateUpdate<T>(nullptr);
};

}  // namespace eng
