// How an age builder writes its tables: one row per node, sequence or
// dialogue entry, in index order.
//
//   {"start2a", {{2, 2760, 15, 1875, 2580}, {3, 0, 2040, 2340, 2115}}},
//
// gives the node the picture agePrefix + "start2a" and two hotspots
// (target, left, top, width, height). A row with `fullName` set names the
// picture in full, without the prefix.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene_tables.h"

namespace vaskar {

struct HotspotRow {
    std::int16_t target = 0;
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
};

// A picture's size in pixels, as a table gives it; 0 leaves that side unsaid.
struct PictureSize {
    std::int16_t width = 0;
    std::int16_t height = 0;
};

struct NodeRow {
    std::string picture;  // short name, added to the age prefix
    std::vector<HotspotRow> hotspots;
    std::int16_t sound = 0;
    bool fullName = false;
    PictureSize size{};  // where it differs from the age's usual size
};

struct FrameRow {
    std::string picture;  // short name, added to the age prefix
    std::int16_t sound = 0;
};

struct SequenceRow {
    std::vector<FrameRow> frames;
    std::int16_t nextNode = 0;
};

struct AnswerRow {
    std::string picture;  // full name: answer pictures carry no prefix
    std::int16_t target = 0;
};

struct DialogueRow {
    std::string picture;  // short name, added to the age prefix
    std::string text;
    std::vector<AnswerRow> answers;
};

// Sets the prefix, re-dimensions the node table to the rows given (fresh,
// zeroed records) and fills them. The other tables are left as they are.
// `usual` is the size of the age's pictures where a row gives none; the
// world checker holds every picture to its size.
void FillNodeTable(SceneTables& tables, const std::string& prefix, PictureSize usual, const std::vector<NodeRow>& rows);
void FillNodeTable(SceneTables& tables, const std::string& prefix, const std::vector<NodeRow>& rows);

// Re-dimension and fill the sequence and the dialogue table; the picture
// names take the prefix already set by FillNodeTable.
void FillSequenceTable(SceneTables& tables, const std::vector<SequenceRow>& rows);
void FillDialogueTable(SceneTables& tables, const std::vector<DialogueRow>& rows);

}  // namespace vaskar
