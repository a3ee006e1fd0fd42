// The journal viewer: one handwritten page at a time, turned with the page
// buttons (and the page-turn effect); leaving hands back to the game window
// just as it was. How many pages each journal has comes from the string
// table: entry journal + 1.
#pragma once

#include <functional>

#include "platform/window.h"

namespace vaskar {

class ResourceStore;
class SoundManager;
class System;

class JournalViewer {
public:
    // onLeave runs after the viewer has hidden itself; pageShown reports
    // each page put on show (journal, page).
    JournalViewer(System& system, const ResourceStore& store, SoundManager& sound, std::function<void()> onLeave,
                  std::function<void(int, int)> pageShown);
    JournalViewer(const JournalViewer&) = delete;
    JournalViewer& operator=(const JournalViewer&) = delete;

    // Shows journal 1..6 on its first page. Returns false, showing nothing,
    // for a journal the program holds no pages of.
    bool Open(int journal);

    int journalNumber() const { return journalNumber_; }
    int currentPage() const { return currentPage_; }
    int pageCount() const { return pageCount_; }

    Window window;
    const Control& pagePicture() const { return pagePicture_; }
    const Control& previousButton() const { return previousButton_; }
    const Control& leaveButton() const { return leaveButton_; }
    const Control& nextButton() const { return nextButton_; }

private:
    Control& pagePicture_;
    Control& previousButton_;
    Control& leaveButton_;
    Control& nextButton_;
    void OnLoad();
    void Turn(int step);
    void ShowPage(bool turning);
    void Leave();

    System& system_;
    const ResourceStore& store_;
    SoundManager& sound_;
    std::function<void()> onLeave_;
    std::function<void(int, int)> pageShown_;
    int journalNumber_ = 0;
    int currentPage_ = 0;
    int pageCount_ = 0;
};

}  // namespace vaskar
