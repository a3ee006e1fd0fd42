// Puts one node of the current age on screen: its sound, its picture centred
// a little above the middle of the game window, the key and map pictures
// under it, and its hotspots over it (later ones above earlier ones). Also
// swaps the picture in place for sequence frames and conversation pictures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene_tables.h"
#include "platform/window.h"

namespace vaskar {

class ResourceStore;
class SoundManager;
class System;
struct GameEvents;

enum class NodeSound { Play, Skip };

class ScenePresenter {
public:
    // Adds the scene picture, the key and map pictures and the ten hotspot
    // labels to `form`; a click on hotspot i calls onHotspot(i).
    ScenePresenter(Window& form, const SceneTables& tables, SoundManager& sound, const ResourceStore& store,
                   System& system, const GameEvents& events, std::function<void(int)> onHotspot);

    // Presents node n; an index the current table lacks does nothing.
    void ShowNode(int n, NodeSound sound = NodeSound::Play);
    void HideHotspots();
    // Replaces the scene picture where it stands (it keeps its top-left
    // corner and takes the new picture's size).
    void ShowInPlace(const std::string& picture);
    void ClearPicture() { scenePicture.SetPicture(nullptr); }

    // The node on show, -1 before the first.
    int currentNode() const { return currentNode_; }

    Control& scenePicture;
    Control& keyPicture;
    Control& mapPicture;
    std::array<Control*, kMaxHotspots> hotspots{};

private:
    Window& form_;
    const SceneTables& tables_;
    SoundManager& sound_;
    const ResourceStore& store_;
    System& system_;
    const GameEvents& events_;
    int currentNode_ = -1;
};

}  // namespace vaskar
