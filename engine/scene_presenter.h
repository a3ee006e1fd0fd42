// Puts one node of the current age on screen: its sound, its picture centred
// a little above the middle of the game window, the key and map pictures
// under it, and its hotspots over it (later ones above earlier ones). Also
// swaps the picture in place for sequence frames and conversation pictures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/hint_overlay.h"
#include "engine/hints.h"
#include "engine/scene_tables.h"
#include "platform/window.h"

namespace vaskar {

class ResourceStore;
class SoundManager;
class System;
struct GameEvents;

enum class NodeSound { Play, Skip };

// What the scene picture shows: a node, or a dialogue entry of a
// conversation, by its number; nothing before the first node.
struct OnShow {
    enum class Kind { Nothing, Node, Entry };
    Kind kind = Kind::Nothing;
    int index = -1;
};

class ScenePresenter {
public:
    // Adds the scene picture, the key and map pictures and the ten hotspot
    // labels to `window`; a click on hotspot i calls onHotspot(i), a click
    // on the small map onMap().
    // `hints` says what each hotspot is, for the hint marks and the pointers.
    ScenePresenter(Window& window, const SceneTables& tables, const LazyHintTable& hints, SoundManager& sound,
                   const ResourceStore& store, System& system, const GameEvents& events,
                   std::function<void(int)> onHotspot, std::function<void()> onMap);

    // Presents node n; an index the current table lacks does nothing.
    void ShowNode(int n, NodeSound sound = NodeSound::Play);
    void HideHotspots();
    // Replaces the scene picture where it stands (it keeps its top-left
    // corner and takes the new picture's size).
    void ShowInPlace(const std::string& picture);
    // Shows entry d's picture in place and records the entry as on show.
    void ShowEntry(int d, const std::string& picture);
    void ClearPicture() { scenePicture_.SetPicture(nullptr); }
    // A new game: nothing of the last one counts as on show any more.
    void Forget() {
        onShow_ = OnShow{};
        currentNode_ = -1;
    }
    // Shows or hides the scene picture, which takes clicks only while shown.
    void ShowScene(bool shown);
    void ShowMap(bool shown) { mapPicture_.visible = shown; }
    void ShowKey(bool shown) { keyPicture_.visible = shown; }
    // Outlines every hotspot label, or none; presentations leave it alone.
    void SetOutlines(bool on);
    // Shows the hint marks over the hotspots on show, and over those of every
    // node presented until it is switched off; none while no hotspot shows.
    void ShowHints(bool on);
    bool hintsOn() const { return hintsOn_; }
    const HintOverlay& hintOverlay() const { return overlay_; }
    // Whether each hotspot shows the pointer of its kind (an arrow for a
    // way) rather than the one hand.
    void SetPointerKinds(bool on);
    // The hint of each hotspot of the node on show (null where it has none
    // or does not show).
    std::array<const HotspotHint*, kMaxHotspots> HintsOnShow() const;

    // The node on show, -1 before the first; the last node shown stays the
    // node on show while a conversation covers it.
    int currentNode() const { return currentNode_; }
    const OnShow& onShow() const { return onShow_; }

    const Control& scenePicture() const { return scenePicture_; }
    const Control& keyPicture() const { return keyPicture_; }
    const Control& mapPicture() const { return mapPicture_; }
    std::array<const Control*, kMaxHotspots> hotspots() const;

private:
    Control& scenePicture_;
    Control& keyPicture_;
    Control& mapPicture_;
    std::array<Control*, kMaxHotspots> hotspots_{};
    Window& window_;
    const SceneTables& tables_;
    const LazyHintTable& hints_;
    HintOverlay overlay_;
    bool hintsOn_ = false;
    bool pointerKinds_ = false;
    SoundManager& sound_;
    const ResourceStore& store_;
    System& system_;
    const GameEvents& events_;
    int currentNode_ = -1;
    OnShow onShow_;
};

}  // namespace vaskar
