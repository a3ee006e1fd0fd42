// The picture cycle every scene, frame, answer and journal page goes through:
// find the resource, decode it from memory, hand it to a control. A picture
// that is missing or cannot be decoded shows the message box "ERROR !" (once
// per attempt) and yields nullptr; the game goes on.
#pragma once

#include <string>

#include "platform/image.h"

namespace vaskar {

class ResourceStore;
class System;

inline constexpr const char* kPictureType = "CUSTOM";
inline constexpr const char* kWindowPictureType = "FORM";
inline constexpr const char* kErrorText = "ERROR !";
inline constexpr const char* kGameTitle = "Vaskar Umbrel";

// The same without a message: for the pictures stored with the windows, where
// a missing picture just leaves the control empty.
ImagePtr FindPicture(const ResourceStore& store, const std::string& name, const std::string& type = kWindowPictureType);

ImagePtr LoadResourcePicture(const ResourceStore& store, System& system, const std::string& name,
                             const std::string& type = kPictureType);

}  // namespace vaskar
