#include "engine/conversation.h"

#include "engine/game_events.h"
#include "engine/game_state.h"
#include "engine/scene_presenter.h"
#include "media/resource_picture.h"

namespace vaskar {

namespace {
constexpr int kAnswerTops[kMaxAnswers] = {4800, 5280, 5760};
constexpr int kAnswerHeight = 495;
}  // namespace

std::int16_t AnswerCode(std::int16_t target, std::int16_t hasKey) {
    if ((target == 964 || target == 965) && hasKey == -1) return static_cast<std::int16_t>(target + 3);
    return target;
}

Conversation::Conversation(Window& form, const SceneTables& tables, ScenePresenter& presenter,
                           const ResourceStore& store, System& system, const GameState& state,
                           const GameEvents& events, std::function<void(std::int16_t)> onAnswer)
    : speechBox(form.Add(ControlKind::TextBox, "speechBox")),
      form_(form),
      tables_(tables),
      presenter_(presenter),
      store_(store),
      system_(system),
      state_(state),
      events_(events),
      onAnswer_(std::move(onAnswer)) {
    speechBox.Move(2040, 0, 5535, 1215);
    speechBox.style = TextStyle{{255, 255, 255}, {0, 0, 0}, true, 8.25};
    speechBox.enabled = false;  // takes neither focus nor clicks
    for (std::size_t i = 0; i < answerButtons.size(); ++i) {
        Control& button = form.Add(ControlKind::PictureButton, "answerButton(" + std::to_string(i) + ")");
        button.Move(2040, kAnswerTops[i], 5415, kAnswerHeight);
        button.handPointer = true;
        button.onClick = [this, i] { Answer(i); };
        answerButtons[i] = &button;
    }
}

void Conversation::Open(int d) {
    if (!tables_.HasDialogue(d)) return;
    const DialogueEntry& entry = tables_.dialogueTable[static_cast<std::size_t>(d)];
    presenter_.keyPicture.visible = false;
    entry_ = d;
    form_.Tag = std::to_string(d);
    presenter_.HideHotspots();
    presenter_.ShowInPlace(entry.pictureName);
    if (events_.dialogueShown) events_.dialogueShown(d, entry.pictureName);

    speechBox.text = entry.text;
    speechBox.visible = true;
    form_.BringToFront(speechBox);
    const Control& picture = presenter_.scenePicture;
    for (std::size_t i = 0; i <= entry.lastAnswer && i < answerButtons.size(); ++i) {
        Control& button = *answerButtons[i];
        button.picture = LoadResourcePicture(store_, system_, entry.answerPicture[i]);
        button.left = picture.left;
        button.width = picture.width;
        button.visible = true;
        form_.BringToFront(button);
    }
}

void Conversation::Hide() {
    speechBox.visible = false;
    for (Control* button : answerButtons) button->visible = false;
}

void Conversation::Answer(std::size_t i) {
    if (!tables_.HasDialogue(entry_)) return;
    const std::int16_t target = tables_.dialogueTable[static_cast<std::size_t>(entry_)].answerTarget[i];
    Hide();
    onAnswer_(AnswerCode(target, state_.hasKey));
}

}  // namespace vaskar
