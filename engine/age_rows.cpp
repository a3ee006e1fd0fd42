/*
 * Copies the rows an age is written in into the fixed-size records of SceneTables. Each fill
 * function replaces its whole table, then stores every record's last used index beside the
 * entries. FillNodeTable also stores the age prefix, which the sequence and dialogue fills put
 * before their picture names, so it has to run first or they would use the earlier prefix.
 */
#include "engine/age_rows.h"

#include <algorithm>

namespace vaskar {

namespace {
// Rows beyond a record's room are dropped; an empty list still keeps one
// (zeroed) entry, as the last-index count cannot say "none".
std::uint8_t LastIndex(SceneTables& tables, std::size_t count, std::size_t room) {
    // With 5 rows and room for 3, used is 3, rowsDropped grows by 2 and the last index is 2. The
    // count adds up over all records and tables and is not reset here. None and one row both give
    // 0.
    const std::size_t used = std::min(count, room);
    tables.rowsDropped += static_cast<int>(count - used);
    return static_cast<std::uint8_t>(used == 0 ? 0 : used - 1);
}
}  // namespace

// A zero usual size means that a row without a size of its own keeps 0 for it.
void FillNodeTable(SceneTables& tables, const std::string& prefix, const std::vector<NodeRow>& rows) {
    FillNodeTable(tables, prefix, PictureSize{}, rows);
}

void FillNodeTable(SceneTables& tables, const std::string& prefix, PictureSize usual,
                   const std::vector<NodeRow>& rows) {
    tables.agePrefix = prefix;
    tables.nodeTable.assign(rows.size(), SceneNode{});
    for (std::size_t n = 0; n < rows.size(); ++n) {
        const NodeRow& row = rows[n];
        SceneNode& node = tables.nodeTable[n];
        node.lastHotspot = LastIndex(tables, row.hotspots.size(), kMaxHotspots);
        node.pictureName = row.fullName ? row.picture : prefix + row.picture;
        // The same limit as in LastIndex, so the stored last index and the entries copied agree
        // and the record's arrays are not overrun.
        for (std::size_t i = 0; i < std::min<std::size_t>(row.hotspots.size(), kMaxHotspots); ++i) {
            const HotspotRow& h = row.hotspots[i];
            node.target[i] = h.target;
            node.left[i] = h.left;
            node.top[i] = h.top;
            node.width[i] = h.width;
            node.height[i] = h.height;
        }
        node.soundNumber = row.sound;
        // Each side falls back by itself: a usual size of 640 by 480 and a row size of 0 by 300
        // give 640 by 300.
        node.pictureWidth = row.size.width != 0 ? row.size.width : usual.width;
        node.pictureHeight = row.size.height != 0 ? row.size.height : usual.height;
    }
}

void FillSequenceTable(SceneTables& tables, const std::vector<SequenceRow>& rows) {
    tables.animationTable.assign(rows.size(), AnimationSequence{});
    for (std::size_t s = 0; s < rows.size(); ++s) {
        AnimationSequence& sequence = tables.animationTable[s];
        const SequenceRow& row = rows[s];
        sequence.lastFrame = LastIndex(tables, row.frames.size(), kMaxFrames);
        for (std::size_t k = 0; k < std::min<std::size_t>(row.frames.size(), kMaxFrames); ++k) {
            sequence.frameSound[k] = row.frames[k].sound;
            // The prefix is joined in now, so changing agePrefix later does not alter names
            // already filled in.
            sequence.framePicture[k] = tables.agePrefix + row.frames[k].picture;
        }
        sequence.nextNode = row.nextNode;
    }
}

void FillDialogueTable(SceneTables& tables, const std::vector<DialogueRow>& rows) {
    tables.dialogueTable.assign(rows.size(), DialogueEntry{});
    for (std::size_t d = 0; d < rows.size(); ++d) {
        DialogueEntry& entry = tables.dialogueTable[d];
        const DialogueRow& row = rows[d];
        entry.lastAnswer = LastIndex(tables, row.answers.size(), kMaxAnswers);
        entry.pictureName = tables.agePrefix + row.picture;
        entry.text = row.text;
        for (std::size_t i = 0; i < std::min<std::size_t>(row.answers.size(), kMaxAnswers); ++i) {
            // Taken as written, unlike the entry's own picture above, because answer pictures are
            // given by full name.
            entry.answerPicture[i] = row.answers[i].picture;
            entry.answerTarget[i] = row.answers[i].target;
        }
    }
}

}  // namespace vaskar
