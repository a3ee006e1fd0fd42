// A conversation: each dialogue entry shows the speaker's picture in the
// scene picture's place, the words in the speech box above it, and one to
// three answer buttons under it that take the picture's left edge and width.
// An answer hides the words and the buttons and hands its action code on.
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
struct GameState;

// The code an answer leads to: the two answers written for a player without
// the key lead to their with-key twins (964 → 967, 965 → 968) when the
// player holds it.
std::int16_t AnswerCode(std::int16_t target, std::int16_t hasKey);

class Conversation {
public:
    // Adds the speech box and the three answer buttons to `form`.
    Conversation(Window& form, const SceneTables& tables, ScenePresenter& presenter, const ResourceStore& store,
                 System& system, const GameState& state, const GameEvents& events,
                 std::function<void(std::int16_t)> onAnswer);

    // Shows entry d; a number the current table lacks does nothing.
    void Open(int d);
    // Hides the words and every answer button.
    void Hide();

    Control& speechBox;
    std::array<Control*, kMaxAnswers> answerButtons{};

private:
    void Answer(std::size_t i);

    Window& form_;
    const SceneTables& tables_;
    ScenePresenter& presenter_;
    const ResourceStore& store_;
    System& system_;
    const GameState& state_;
    const GameEvents& events_;
    std::function<void(std::int16_t)> onAnswer_;
    int entry_ = -1;
};

}  // namespace vaskar
