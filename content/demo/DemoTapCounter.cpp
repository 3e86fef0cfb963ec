/*
 * Counts taps, shows the total in a label and plays a click; counting goes on when the label or
 * sound is missing.
 */
#include "content/demo/DemoTapCounter.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Text.hpp"

#include <fmt/format.h>

namespace content {

void DemoTapCounter::OnClickTap() {
    ++taps;
    if (eng::Text* text = label.Get()) {
        text->text = fmt::format("Tapped {}x", taps);
    }
    if (eng::AudioSource* source = effects.Get(); source && clickSound) {
        source->PlayOneShot(clickSound);
    }
}

}  // namespace content
