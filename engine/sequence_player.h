// Timed sequences: the frames of one sequence of the current age, one a
// second in place of the scene picture, then the sequence's next node. No
// hotspot shows while it runs; keys go on working.
//
// With F frames, started at time 0: second 1 shows frame 0 (and its sound),
// seconds 2..F the frames 1..F-1, second F+1 the next node.
#pragma once

#include <cstdint>

#include "platform/timer.h"

namespace vaskar {

class ScenePresenter;
class SoundManager;
class System;
struct GameEvents;
struct SceneTables;

class SequencePlayer {
public:
    static constexpr int kFrameMs = 1000;

    SequencePlayer(System& system, const SceneTables& tables, ScenePresenter& presenter, SoundManager& sound,
                   const GameEvents& events);

    // Starts sequence s; a number the current table lacks does nothing.
    void Start(int s);
    // Stops at once, without presenting the next node.
    void Stop();

    bool Running() const { return timer_.Enabled(); }
    // The sequence started last.
    int sequence() const { return sequence_; }
    // Frames of the running sequence shown so far; 0 when none runs.
    std::int16_t frameCounter() const { return frameCounter_; }

private:
    void Tick();

    Timer timer_;
    const SceneTables& tables_;
    ScenePresenter& presenter_;
    SoundManager& sound_;
    const GameEvents& events_;
    int sequence_ = 0;
    std::int16_t frameCounter_ = 0;
};

}  // namespace vaskar
