// Presenting one node: its sound, its picture centred in the window (a little
// above the middle), the key and map pictures under it, and its hotspots laid
// over it, later ones above earlier ones.
#include "engine/game.h"
#include "engine/game_window.h"
#include "media/resource_picture.h"

namespace vaskar {

void GameWindow::HideHotspots() {
    for (Control* label : lblButton) label->visible = false;
}

void GameWindow::ShowNode(std::int16_t n) {
    DataModule& data = game_.data();
    if (!data.HasNode(n)) return;  // only the current age's nodes exist
    const SceneNode& node = data.nodeTable[static_cast<std::size_t>(n)];

    HideHotspots();
    if (node.soundNumber != 0 && data.nodeSoundEnabled == kTrue) LoadSound(node.soundNumber);
    imgWereld.visible = false;

    // A picture that cannot be had leaves the scene empty, at its old size.
    imgWereld.SetPicture(LoadResourcePicture(game_.store(), game_.system(), node.pictureName));

    const int innerWidth = form.clientWidth;
    const int innerHeight = form.clientHeight;
    imgWereld.top = (innerHeight - imgWereld.height) / 2 - 250;
    imgWereld.left = (innerWidth - imgWereld.width) / 2;
    imgWereld.visible = true;

    const int below = imgWereld.top + imgWereld.height + 60;
    imgGaelinMap.Move((innerWidth - imgGaelinMap.width) / 2, below);
    imgKey.Move((innerWidth - imgKey.width) / 2, below);

    for (int i = 0; i <= node.lastHotspot && i < kMaxHotspots; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Control& label = *lblButton[k];
        label.left = imgWereld.left + node.left[k];
        label.top = imgWereld.top + node.top[k];
        label.width = node.width[k] == kFullSize ? imgWereld.width : node.width[k];
        label.height = node.height[k] == kFullSize ? imgWereld.height : node.height[k];
        label.visible = true;
        form.BringToFront(label);
    }

    form.Tag = std::to_string(n);
    if (game_.observer.nodeShown) game_.observer.nodeShown(n, node.pictureName);
}

}  // namespace vaskar
