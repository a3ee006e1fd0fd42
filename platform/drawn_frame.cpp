#include "platform/drawn_frame.h"

#include <algorithm>

#include "platform/twips.h"
#include "platform/window.h"

namespace vaskar {

namespace {

bool Empty(const PixelArea& a) { return a.width <= 0 || a.height <= 0; }

}  // namespace

PixelArea Intersection(const PixelArea& a, const PixelArea& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

PixelArea Union(const PixelArea& a, const PixelArea& b) {
    if (Empty(a)) return Empty(b) ? PixelArea{} : b;
    if (Empty(b)) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

PixelArea DrawnControl::Covers() const {
    PixelArea drawn;
    switch (kind) {
    case ControlKind::Picture:
        if (picture) drawn = {box.x, box.y, pictureWidth, pictureHeight};
        break;
    case ControlKind::PictureButton:
        if (picture) drawn = box;
        break;
    case ControlKind::TextBox:
        drawn = box;
        break;
    case ControlKind::Label:
        break;  // transparent
    }
    return border ? Union(drawn, box) : drawn;
}

DrawnControl DescribeControl(const Control& c) {
    DrawnControl drawn;
    drawn.kind = c.kind;
    drawn.box = {TwipsToPixels(c.left), TwipsToPixels(c.top), TwipsToPixels(c.width), TwipsToPixels(c.height)};
    if (c.picture && (c.kind == ControlKind::Picture || c.kind == ControlKind::PictureButton)) {
        drawn.picture = c.picture->id;
        drawn.pictureWidth = c.picture->width;
        drawn.pictureHeight = c.picture->height;
    }
    drawn.border = c.border;
    if (c.kind == ControlKind::TextBox) {
        drawn.text = c.text;
        drawn.style = c.style;
    }
    return drawn;
}

DrawnFrame DescribeFrame(const Window& window) {
    DrawnFrame frame;
    frame.size = {TwipsToPixels(window.clientWidth), TwipsToPixels(window.clientHeight)};
    frame.background = window.background;
    frame.backgroundPicture = window.backgroundPicture ? window.backgroundPicture->id : 0;
    for (const Control* c : window.DrawOrder()) {
        if (!c->visible) continue;
        DrawnControl drawn = DescribeControl(*c);
        if (!Empty(drawn.Covers())) frame.controls.push_back(std::move(drawn));
    }
    return frame;
}

std::optional<PixelArea> ChangedBox(const DrawnFrame& before, const DrawnFrame& now) {
    const PixelArea client{0, 0, now.size.width, now.size.height};
    if (before.size != now.size || before.background != now.background ||
        before.backgroundPicture != now.backgroundPicture) {
        return Empty(client) ? std::nullopt : std::optional<PixelArea>(client);
    }
    // Past the controls both frames begin with and end with alike, each
    // control left, before or now, is drawn again where it lies. A pixel
    // none of those covers is covered by the same controls in the same
    // order, so it is drawn as it was.
    const auto& was = before.controls;
    const auto& is = now.controls;
    std::size_t same = 0;
    while (same < was.size() && same < is.size() && was[same] == is[same]) ++same;
    std::size_t sameEnd = 0;
    while (same + sameEnd < was.size() && same + sameEnd < is.size() &&
           was[was.size() - 1 - sameEnd] == is[is.size() - 1 - sameEnd]) {
        ++sameEnd;
    }
    PixelArea changed;
    for (std::size_t i = same; i + sameEnd < was.size(); ++i) changed = Union(changed, was[i].Covers());
    for (std::size_t i = same; i + sameEnd < is.size(); ++i) changed = Union(changed, is[i].Covers());
    changed = Intersection(changed, client);
    if (Empty(changed)) return std::nullopt;
    return changed;
}

}  // namespace vaskar
