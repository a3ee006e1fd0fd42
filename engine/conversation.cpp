/*
 * Shows a dialogue entry and passes on the code of the answer clicked. Open fills the speech box
 * and as many buttons as the entry has answers, and remembers the entry's number. A click reaches
 * Answer, which looks that number up in the shared tables, hides the controls and calls onAnswer_.
 * The controls are made once, in the constructor, and reused for every entry.
 */
#include "engine/conversation.h"

#include "engine/game_events.h"
#include "engine/scene_presenter.h"
#include "media/resource_picture.h"

namespace vaskar {

namespace {
// Buttons start 480 apart but are 495 tall, so neighbours overlap by 15; Open raises them in
// order, leaving the lower one on top there.
constexpr int kAnswerTops[kMaxAnswers] = {4800, 5280, 5760};
constexpr int kAnswerHeight = 495;
}  // namespace

Conversation::Conversation(Window& window, const SceneTables& tables, ScenePresenter& presenter,
                           const ResourceStore& store, System& system, const GameEvents& events,
                           std::function<void(std::int16_t)> onAnswer)
    : speechBox_(window.Add(ControlKind::TextBox, "speechBox")),
      window_(window),
      tables_(tables),
      presenter_(presenter),
      store_(store),
      system_(system),
      events_(events),
      onAnswer_(std::move(onAnswer)) {
    speechBox_.Move(2040, 0, 5535, 1215);
    speechBox_.style = TextStyle{{255, 255, 255}, {0, 0, 0}, true, 8.25};
    speechBox_.enabled = false;  // takes neither focus nor clicks
    for (std::size_t i = 0; i < answerButtons_.size(); ++i) {
        Control& button = window.Add(ControlKind::PictureButton, "answerButton(" + std::to_string(i) + ")");
        button.Move(2040, kAnswerTops[i], 5415, kAnswerHeight);
        button.handPointer = true;
        // The handler keeps this object's address, so the Conversation must stay in place for as
        // long as the buttons can be clicked.
        button.onClick = [this, i] { Answer(i); };
        answerButtons_[i] = &button;
    }
}

void Conversation::Open(int d) {
    // Checked before anything changes, so a missing entry leaves the scene and entry_ as they
    // were.
    if (!tables_.HasDialogue(d)) return;
    const DialogueEntry& entry = tables_.dialogueTable[static_cast<std::size_t>(d)];
    entry_ = d;
    presenter_.HideHotspots();
    presenter_.ShowEntry(d, entry.pictureName);
    if (events_.dialogueShown) events_.dialogueShown(d, entry.pictureName);

    speechBox_.text = entry.text;
    speechBox_.visible = true;
    window_.BringToFront(speechBox_);
    const Control& picture = presenter_.scenePicture();
    // lastAnswer is an index, not a count: 0 shows one button and 2 shows three. Buttons past it
    // are left untouched, so those of an earlier entry must already have been hidden.
    for (std::size_t i = 0; i <= entry.lastAnswer && i < answerButtons_.size(); ++i) {
        Control& button = *answerButtons_[i];
        button.picture = LoadResourcePicture(store_, system_, entry.answerPicture[i]);
        // Read after ShowEntry, so the buttons line up with the picture control as it stands for
        // this entry.
        button.left = picture.left;
        button.width = picture.width;
        button.visible = true;
        window_.BringToFront(button);
    }
}

std::array<const Control*, kMaxAnswers> Conversation::answerButtons() const {
    std::array<const Control*, kMaxAnswers> buttons{};
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i] = answerButtons_[i];
    return buttons;
}

void Conversation::Hide() {
    speechBox_.visible = false;
    for (Control* button : answerButtons_) button->visible = false;
}

void Conversation::Answer(std::size_t i) {
    if (!tables_.HasDialogue(entry_)) return;
    const std::int16_t target = tables_.dialogueTable[static_cast<std::size_t>(entry_)].answerTarget[i];
    // Hiding comes before the callback: if the callback opens another entry, hiding afterwards
    // would take that entry's controls away. The target was copied first, so it also survives a
    // rebuild of the tables.
    Hide();
    onAnswer_(target);
}

}  // namespace vaskar
