/*
 * Looks a picture up and decodes it in one step, so a missing resource and an undecodable one give
 * the same nullptr; the loading variant adds only the message box.
 */
#include "media/resource_picture.h"

#include "media/picture_decoder.h"
#include "media/resource_store.h"
#include "platform/system.h"

namespace vaskar {

ImagePtr FindPicture(const ResourceStore& store, const std::string& name, const std::string& type) {
    auto bytes = store.Find(type, name);
    return bytes ? DecodePicture(*bytes) : nullptr;
}

ImagePtr LoadResourcePicture(const ResourceStore& store, System& system, const std::string& name,
                             const std::string& type) {
    ImagePtr picture = FindPicture(store, name, type);
    if (!picture) system.MessageBox(kErrorText, kGameTitle);
    return picture;
}

}  // namespace vaskar
