// The credits: four full-window pages shown as a small age of their own,
// each page's one hotspot leading to the next; the last one's closes the
// game window and so returns to the launcher.
#pragma once

namespace vaskar {

struct SceneTables;

// Fills the node table with the four pages (prefix "data") and leaves the
// sequence and dialogue tables alone.
void BuildCreditsScenes(SceneTables& tables);

}  // namespace vaskar
