// A conversation: each dialogue entry shows the speaker's picture in the
// scene picture's place, the words in the speech box above it, and one to
// three answer buttons under it that take the picture's left edge and width.
// An answer hides the words and the buttons and hands its action code on;
// which code that is for the player's state the age's rules say.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/scene_tables.h"
#include "platform/window.h"

namespace vaskar {

class ResourceStore;
class ScenePresenter;
class System;
struct GameEvents;

class Conversation {
public:
    // Adds the speech box and the three answer buttons to `window`.
    Conversation(Window& window, const SceneTables& tables, ScenePresenter& presenter, const ResourceStore& store,
                 System& system, const GameEvents& events, std::function<void(std::int16_t)> onAnswer);

    // Shows entry d; a number the current table lacks does nothing.
    void Open(int d);
    // Hides the words and every answer button.
    void Hide();

    const Control& speechBox() const { return speechBox_; }
    std::array<const Control*, kMaxAnswers> answerButtons() const;

private:
    void Answer(std::size_t i);

    Control& speechBox_;
    std::array<Control*, kMaxAnswers> answerButtons_{};
    Window& window_;
    const SceneTables& tables_;
    ScenePresenter& presenter_;
    const ResourceStore& store_;
    System& system_;
    const GameEvents& events_;
    std::function<void(std::int16_t)> onAnswer_;
    int entry_ = -1;
};

}  // namespace vaskar
