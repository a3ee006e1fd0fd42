#include "engine/scene_presenter.h"

#include "engine/game_events.h"
#include "engine/sound_manager.h"
#include "media/resource_picture.h"

namespace vaskar {

namespace {
Control& Placed(Control& c, int left, int top, int width, int height) {
    c.Move(left, top, width, height);
    return c;
}
}  // namespace

ScenePresenter::ScenePresenter(Window& form, const SceneTables& tables, SoundManager& sound,
                               const ResourceStore& store, System& system, const GameEvents& events,
                               std::function<void(int)> onHotspot)
    : scenePicture(Placed(form.Add(ControlKind::Picture, "scenePicture"), 2040, 840, 5400, 4050)),
      keyPicture(Placed(form.Add(ControlKind::Picture, "keyPicture"), 4680, 5040, 225, 495)),
      mapPicture(Placed(form.Add(ControlKind::Picture, "mapPicture"), 5880, 4920, 750, 570)),
      form_(form),
      tables_(tables),
      sound_(sound),
      store_(store),
      system_(system),
      events_(events) {
    keyPicture.SetPicture(FindPicture(store, "KEY"));
    mapPicture.SetPicture(FindPicture(store, "MAP"));
    mapPicture.handPointer = true;
    for (int i = 0; i < kMaxHotspots; ++i) {
        Control& label = form.Add(ControlKind::Label, "hotspot(" + std::to_string(i) + ")");
        label.handPointer = true;
        label.onClick = [onHotspot, i] { onHotspot(i); };
        hotspots[static_cast<std::size_t>(i)] = &label;
    }
}

void ScenePresenter::HideHotspots() {
    for (Control* label : hotspots) label->visible = false;
}

void ScenePresenter::ShowInPlace(const std::string& picture) {
    // A picture that cannot be had leaves the scene empty, at its old size.
    scenePicture.SetPicture(LoadResourcePicture(store_, system_, picture));
}

void ScenePresenter::ShowNode(int n, NodeSound sound) {
    if (!tables_.HasNode(n)) return;
    const SceneNode& node = tables_.nodeTable[static_cast<std::size_t>(n)];

    HideHotspots();
    if (node.soundNumber != 0 && sound == NodeSound::Play) sound_.LoadSound(node.soundNumber);
    scenePicture.visible = false;
    ShowInPlace(node.pictureName);

    const int innerWidth = form_.clientWidth;
    const int innerHeight = form_.clientHeight;
    scenePicture.top = (innerHeight - scenePicture.height) / 2 - 250;
    scenePicture.left = (innerWidth - scenePicture.width) / 2;
    scenePicture.visible = true;

    const int below = scenePicture.top + scenePicture.height + 60;
    mapPicture.Move((innerWidth - mapPicture.width) / 2, below);
    keyPicture.Move((innerWidth - keyPicture.width) / 2, below);

    for (std::size_t i = 0; i <= node.lastHotspot && i < hotspots.size(); ++i) {
        Control& label = *hotspots[i];
        label.left = scenePicture.left + node.left[i];
        label.top = scenePicture.top + node.top[i];
        label.width = node.width[i] == kFullSize ? scenePicture.width : node.width[i];
        label.height = node.height[i] == kFullSize ? scenePicture.height : node.height[i];
        label.visible = true;
        form_.BringToFront(label);
    }

    currentNode_ = n;
    form_.Tag = std::to_string(n);
    if (events_.nodeShown) events_.nodeShown(n, node.pictureName);
}

}  // namespace vaskar
