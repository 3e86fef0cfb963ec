#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <memory>

namespace eng {
class AudioSource;
class Text;
}  // namespace eng

namespace content {

// The demo yard's button: each tap counts, relabels the button and clicks through the
// effects source.
class DemoTapCounter : public eng::Component {
public:
    eng::WeakRef<eng::Text> label;
    eng::WeakRef<eng::AudioSource> effects;
    std::shared_ptr<const eng::AudioClip> clickSound;

    // The button's click listener.
    void OnClickTap();
    int Taps() const { return taps; }

private:
    int taps = 0;
};

}  // namespace content
