/*
 * Stores a control's picture; only the Picture kind is resized to it, with pixels turned into
 * twips.
 */
#include "platform/control.h"

#include "platform/twips.h"

namespace vaskar {

void Control::SetPicture(ImagePtr image) {
    picture = std::move(image);
    if (picture && kind == ControlKind::Picture) {
        width = PixelsToTwips(picture->width);
        height = PixelsToTwips(picture->height);
    }
}

}  // namespace vaskar
