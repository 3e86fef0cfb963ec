#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace content {

// The save notice: a small banner under the top bar, hidden until saving has news.
class SaveNoticeBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* canvas);
};

}  // namespace content
