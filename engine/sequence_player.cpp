/*
 * Steps through a sequence on timer ticks, holding only its number and a count of frames shown.
 * Start resets the count and enables the timer; each Tick looks the sequence up afresh and shows
 * one frame, or ends the run.
 */
#include "engine/sequence_player.h"

#include "engine/game_events.h"
#include "engine/scene_presenter.h"
#include "engine/scene_tables.h"
#include "engine/sound_manager.h"

namespace vaskar {

SequencePlayer::SequencePlayer(System& system, const SceneTables& tables, ScenePresenter& presenter,
                               SoundManager& sound, const GameEvents& events)
    : timer_(system, kFrameMs), tables_(tables), presenter_(presenter), sound_(sound), events_(events) {
    timer_.onTick = [this] { Tick(); };
}

void SequencePlayer::Start(int s) {
    if (!tables_.HasSequence(s)) return;
    presenter_.HideHotspots();
    sequence_ = s;
    frameCounter_ = 0;
    timer_.SetEnabled(true);
}

void SequencePlayer::Stop() {
    timer_.SetEnabled(false);
    frameCounter_ = 0;
}

void SequencePlayer::Tick() {
    // The table may have been rebuilt since the start; never read past it.
    if (!tables_.HasSequence(sequence_)) {
        Stop();
        return;
    }
    const AnimationSequence& sequence = tables_.animationTable[static_cast<std::size_t>(sequence_)];
    // With lastFrame 2, ticks 1 to 3 show frames 0 to 2 and leave the count at 3; tick 4 finds 3 -
    // 1 == 2 and ends.
    if (frameCounter_ - 1 == sequence.lastFrame) {
        // Stopping first means a sequence started from the nodeShown event is not cancelled here.
        Stop();
        presenter_.ShowNode(sequence.nextNode);
        return;
    }
    ++frameCounter_;
    const auto k = static_cast<std::size_t>(frameCounter_ - 1);
    if (sequence.frameSound[k] != 0) sound_.PlaySound(sequence.frameSound[k]);
    presenter_.ShowInPlace(sequence.framePicture[k]);
    if (events_.frameShown) events_.frameShown(sequence_, static_cast<int>(k), sequence.framePicture[k]);
}

}  // namespace vaskar
