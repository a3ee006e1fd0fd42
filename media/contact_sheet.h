// A contact sheet: every picture of the resource store at its natural size,
// each labelled with its name, on one PNG, so that all the art and the whole
// story (the journal pages, the credits) can be looked over at once.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "media/resource_store.h"

namespace vaskar {

// Where one picture lies on the sheet: its top-left corner and size, in
// pixels; its name is written under it.
struct SheetCell {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

struct SheetLayout {
    int width = 0, height = 0;
    std::vector<SheetCell> cells;  // the store's order
};

// The pictures of the store (its CUSTOM and FORM resources) laid out in
// rows, or an error naming a picture that cannot be decoded.
struct SheetPlan {
    SheetLayout layout;
    std::string error;  // empty when every picture decoded
};
SheetPlan PlanContactSheet(const ResourceStore& store);

// Draws the sheet and writes it to `file` as PNG, atomically: a failed
// write leaves no file behind and an old one untouched. Returns the reason
// on failure.
std::optional<std::string> WriteContactSheet(const ResourceStore& store, const std::filesystem::path& file);

}  // namespace vaskar
