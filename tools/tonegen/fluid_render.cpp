/*
 * Turns an arrangement into samples: one synthesizer is set up, controller moves and notes are
 * merged into a single list of events sorted by frame, and rendering up to the next event
 * alternates with sending it. Channels are prepared first, because the events play on the programs
 * and controller values set there. The rendering runs on past the arrangement's end; folding that
 * surplus back onto the start is a separate step for sounds that loop.
 */
#include "tools/tonegen/fluid_render.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fluidsynth.h>

namespace vaskar::tonegen {

namespace {

struct SettingsDelete {
    void operator()(fluid_settings_t* settings) const { delete_fluid_settings(settings); }
};
struct SynthDelete {
    void operator()(fluid_synth_t* synth) const { delete_fluid_synth(synth); }
};

struct Event {
    std::size_t frame;
    int order;  // controllers, then note-offs, then note-ons at the same frame
    int channel;
    int key;       // or the controller's number
    int velocity;  // or the controller's value
};

}  // namespace

Stereo RenderArrangement(const std::filesystem::path& soundfont, const Arrangement& arrangement, const Hall& hall,
                         double tailSeconds) {
    // Declared before the synth so that it is destroyed after it: the synth needs its settings for
    // as long as it lives.
    std::unique_ptr<fluid_settings_t, SettingsDelete> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kStereoRate);
    fluid_settings_setint(settings.get(), "synth.polyphony", 512);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", hall.room);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", hall.level);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.35);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.9);
    fluid_settings_setnum(settings.get(), "synth.chorus.depth", 6.0);
    fluid_settings_setnum(settings.get(), "synth.chorus.level", 1.2);
    fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    std::unique_ptr<fluid_synth_t, SynthDelete> synth(new_fluid_synth(settings.get()));
    if (!synth) {
        throw std::runtime_error("FluidSynth could not start");
    }
    const int font = fluid_synth_sfload(synth.get(), soundfont.c_str(), 0);
    if (font == FLUID_FAILED) {
        throw std::runtime_error(soundfont.string() + ": FluidSynth could not load the SoundFont");
    }
    for (const auto& setup : arrangement.channels) {
        if (setup.bank == 128) {
            fluid_synth_set_channel_type(synth.get(), setup.channel, CHANNEL_TYPE_DRUM);
        }
        fluid_synth_program_select(synth.get(), setup.channel, font, setup.bank, setup.program);
        fluid_synth_cc(synth.get(), setup.channel, 7, setup.volume);
        fluid_synth_cc(synth.get(), setup.channel, 10, setup.pan);
        fluid_synth_cc(synth.get(), setup.channel, 91, setup.reverb);
        fluid_synth_cc(synth.get(), setup.channel, 93, setup.chorus);
        // 1200 timecents double the release time and -1200 halve it; 0 leaves the preset as it is.
        if (setup.releaseCents != 0) {
            fluid_synth_set_gen(synth.get(), setup.channel, GEN_VOLENVRELEASE, static_cast<float>(setup.releaseCents));
        }
    }

    std::vector<Event> events;
    for (const auto& control : arrangement.controls) {
        events.push_back({FramesFor(control.at), -1, control.channel, control.controller, control.value});
    }
    for (const auto& note : arrangement.notes) {
        const std::size_t on = FramesFor(note.start);
        // The off comes at least one frame after the on. A note of length 0 at frame 100 ends at
        // 101; with both at 100, the off would sort first and the note would hang.
        const std::size_t off = std::max(on + 1, FramesFor(note.start + note.length));
        events.push_back({on, 1, note.channel, note.key, note.velocity});
        events.push_back({off, 0, note.channel, note.key, 0});
    }
    // With offs ahead of ons, a key struck again on the frame where it ends is released and then
    // restarted, not silenced at once. Controllers come first, so a new note starts at the new
    // value. Full ties keep the order they were added in.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
    });

    // The buffer reaches one frame past the last event, so a note that outlasts the tail still
    // gets its off and no event asks for frames beyond the end.
    const std::size_t total =
        std::max(FramesFor(arrangement.seconds + tailSeconds), events.empty() ? 0 : events.back().frame + 1);
    Stereo out;
    out.samples.resize(total * 2);
    std::size_t done = 0;
    // Renders from `done` up to `frame`, interleaved: both channels share one buffer, at offsets 0
    // and 1 with a stride of 2. From 0 to 10000 the blocks are 4096, 4096 and 1808. For events on
    // the same frame it renders nothing.
    auto RunTo = [&](std::size_t frame) {
        while (done < frame) {
            const int block = static_cast<int>(std::min<std::size_t>(frame - done, 4096));
            float* at = out.samples.data() + done * 2;
            fluid_synth_write_float(synth.get(), block, at, 0, 2, at, 1, 2);
            done += static_cast<std::size_t>(block);
        }
    };
    for (const auto& event : events) {
        RunTo(event.frame);
        if (event.order == -1) {
            fluid_synth_cc(synth.get(), event.channel, event.key, event.velocity);
        } else if (event.order == 1) {
            fluid_synth_noteon(synth.get(), event.channel, event.key, event.velocity);
        } else {
            fluid_synth_noteoff(synth.get(), event.channel, event.key);
        }
    }
    RunTo(total);
    return out;
}

Stereo FoldIntoLoop(const Stereo& rendered, std::size_t loopFrames) {
    if (rendered.frames() < loopFrames) {
        throw std::logic_error("fold_into_loop: the rendering is shorter than the loop");
    }
    Stereo loop;
    loop.samples.assign(rendered.samples.begin(),
                        rendered.samples.begin() + static_cast<std::ptrdiff_t>(loopFrames * 2));
    // The tail may be longer than the loop itself; it wraps round as often
    // as it must.
    for (std::size_t i = loopFrames * 2; i < rendered.samples.size(); ++i) {
        // The modulus is even, so left stays on left. In a loop of 1000 frames, sample 4001 lands
        // on sample 1, a right one.
        loop.samples[i % (loopFrames * 2)] += rendered.samples[i];
    }
    return loop;
}

}  // namespace vaskar::tonegen
