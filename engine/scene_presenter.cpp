/*
 * Lays out a fixed set of controls, made once in the constructor, anew for each node. ShowNode
 * takes the node's row from the tables, swaps the picture, measures it, places the other controls
 * from that measure and then records the node. Pointer shapes and hint marks come last, since
 * HintsOnShow works from the recorded node and from which labels are visible. ShowInPlace and
 * ShowEntry leave the recorded node as it is, so it outlasts sequence frames and conversation
 * pictures.
 */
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

ScenePresenter::ScenePresenter(Window& window, const SceneTables& tables, const LazyHintTable& hints,
                               SoundManager& sound, const ResourceStore& store, System& system,
                               const GameEvents& events, std::function<void(int)> onHotspot,
                               std::function<void()> onMap)
    : scenePicture_(Placed(window.Add(ControlKind::Picture, "scenePicture"), 2040, 840, 5400, 4050)),
      keyPicture_(Placed(window.Add(ControlKind::Picture, "keyPicture"), 4680, 5040, 225, 495)),
      mapPicture_(Placed(window.Add(ControlKind::Picture, "mapPicture"), 5880, 4920, 750, 570)),
      window_(window),
      tables_(tables),
      hints_(hints),
      overlay_(window, store),
      sound_(sound),
      store_(store),
      system_(system),
      events_(events) {
    keyPicture_.SetPicture(FindPicture(store, "KEY"));
    mapPicture_.SetPicture(FindPicture(store, "MAP"));
    mapPicture_.handPointer = true;
    mapPicture_.onClick = std::move(onMap);
    // Each handler holds its own copy of i, so a click reports the label's slot, the same index
    // the node's target and place arrays use.
    for (int i = 0; i < kMaxHotspots; ++i) {
        Control& label = window.Add(ControlKind::Label, "hotspot(" + std::to_string(i) + ")");
        label.handPointer = true;
        label.onClick = [onHotspot, i] { onHotspot(i); };
        hotspots_[static_cast<std::size_t>(i)] = &label;
    }
}

// Takes the marks down but leaves hintsOn_ set, which lets ShowNode bring them back for the next
// node.
void ScenePresenter::HideHotspots() {
    for (Control* label : hotspots_) label->visible = false;
    overlay_.Hide();
}

std::array<const HotspotHint*, kMaxHotspots> ScenePresenter::HintsOnShow() const {
    std::array<const HotspotHint*, kMaxHotspots> hints{};
    if (!tables_.HasNode(currentNode_)) return hints;
    const SceneNode& node = tables_.nodeTable[static_cast<std::size_t>(currentNode_)];
    for (std::size_t i = 0; i < hints.size(); ++i) {
        // A hidden label's slot may hold no hotspot of this node, so it keeps its null. The lazy
        // table is not asked for until some label is visible.
        if (hotspots_[i]->visible) hints[i] = hints_.Get().Find(node.pictureName, static_cast<int>(i), node.target[i]);
    }
    return hints;
}

void ScenePresenter::ShowHints(bool on) {
    hintsOn_ = on;
    if (on) {
        overlay_.Show(scenePicture_, hotspots(), HintsOnShow());
    } else {
        overlay_.Hide();
    }
}

void ScenePresenter::SetPointerKinds(bool on) {
    pointerKinds_ = on;
    const auto hints = HintsOnShow();
    for (std::size_t i = 0; i < hotspots_.size(); ++i) {
        hotspots_[i]->pointerShape = on ? PointerFor(hints[i]) : PointerShape::Hand;
    }
}

void ScenePresenter::ShowInPlace(const std::string& picture) {
    // A picture that cannot be had leaves the scene empty, at its old size.
    scenePicture_.SetPicture(LoadResourcePicture(store_, system_, picture));
}

void ScenePresenter::ShowEntry(int d, const std::string& picture) {
    ShowInPlace(picture);
    onShow_ = OnShow{OnShow::Kind::Entry, d};
}

void ScenePresenter::ShowScene(bool shown) {
    scenePicture_.visible = shown;
    scenePicture_.enabled = shown;
}

std::array<const Control*, kMaxHotspots> ScenePresenter::hotspots() const {
    std::array<const Control*, kMaxHotspots> labels{};
    for (std::size_t i = 0; i < labels.size(); ++i) labels[i] = hotspots_[i];
    return labels;
}

void ScenePresenter::SetOutlines(bool on) {
    for (Control* label : hotspots_) label->border = on;
}

void ScenePresenter::ShowNode(int n, NodeSound sound) {
    if (!tables_.HasNode(n)) return;
    const SceneNode& node = tables_.nodeTable[static_cast<std::size_t>(n)];

    HideHotspots();
    if (node.soundNumber != 0 && sound == NodeSound::Play) sound_.PlaySound(node.soundNumber);
    scenePicture_.visible = false;
    ShowInPlace(node.pictureName);

    const int innerWidth = window_.clientWidth;
    const int innerHeight = window_.clientHeight;
    // With a client height of 9000 and a picture 4050 high, top is 2475 - 250 = 2225 and the row
    // below starts at 2225 + 4050 + 60 = 6335. The new picture has to be set first, because its
    // size enters both sums.
    scenePicture_.top = (innerHeight - scenePicture_.height) / 2 - 250;
    scenePicture_.left = (innerWidth - scenePicture_.width) / 2;
    scenePicture_.visible = true;

    const int below = scenePicture_.top + scenePicture_.height + 60;
    mapPicture_.Move((innerWidth - mapPicture_.width) / 2, below);
    keyPicture_.Move((innerWidth - keyPicture_.width) / 2, below);

    // lastHotspot is an index, so 0 still places one label; the second test keeps a larger value
    // inside the array. Labels beyond it stay hidden by the HideHotspots call above.
    for (std::size_t i = 0; i <= node.lastHotspot && i < hotspots_.size(); ++i) {
        Control& label = *hotspots_[i];
        label.left = scenePicture_.left + node.left[i];
        label.top = scenePicture_.top + node.top[i];
        label.width = node.width[i] == kFullSize ? scenePicture_.width : node.width[i];
        label.height = node.height[i] == kFullSize ? scenePicture_.height : node.height[i];
        label.visible = true;
        window_.BringToFront(label);
    }

    currentNode_ = n;
    onShow_ = OnShow{OnShow::Kind::Node, n};
    // Must follow the loop and the assignment of currentNode_, as the hints are looked up from
    // both. The setting itself is unchanged; passing it again applies it to the new node's
    // hotspots.
    SetPointerKinds(pointerKinds_);
    if (hintsOn_) ShowHints(true);
    if (events_.nodeShown) events_.nodeShown(n, node.pictureName);
}

}  // namespace vaskar
