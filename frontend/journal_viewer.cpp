#include "frontend/journal_viewer.h"

#include <charconv>
#include <string>

#include "engine/sound_manager.h"
#include "engine/sound_table.h"
#include "media/resource_picture.h"
#include "media/resource_store.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace vaskar {

namespace {

constexpr int kClientWidth = 11760;  // 784 px
constexpr int kClientHeight = 8100;  // 540 px
constexpr int kOuterHeight = 8130;
constexpr int kJournals = 6;

Control& PageButton(Window& form, const ResourceStore& store, const char* name, const char* face, int left) {
    Control& button = form.Add(ControlKind::PictureButton, name);
    button.Move(left, 7560, 2235, 375);
    button.picture = FindPicture(store, face);
    button.handPointer = true;
    button.visible = true;
    return button;
}

// The whole number a page-count entry starts with; 0 when there is none.
int PageCount(const ResourceStore& store, int journal) {
    const auto text = store.String(journal + 1);
    int count = 0;
    if (!text || std::from_chars(text->data(), text->data() + text->size(), count).ec != std::errc()) return 0;
    return count;
}

}  // namespace

JournalViewer::JournalViewer(System& system, const ResourceStore& store, SoundManager& sound,
                             std::function<void()> onLeave, std::function<void(int, int)> pageShown)
    : form(system, "journal", "The Journals", kClientWidth, kClientHeight),
      pagePicture(form.Add(ControlKind::Picture, "pagePicture")),
      previousButton(PageButton(form, store, "previousButton", "JRNLAST", 240)),
      leaveButton(PageButton(form, store, "leaveButton", "JRNLEAVE", 4800)),
      nextButton(PageButton(form, store, "nextButton", "JRNNEXT", 9360)),
      system_(system),
      store_(store),
      sound_(sound),
      onLeave_(std::move(onLeave)),
      pageShown_(std::move(pageShown)) {
    form.outerHeight = kOuterHeight;
    form.icon = FindPicture(store, "ICON");
    pagePicture.Move(0, 0, 11760, 7410);
    pagePicture.border = true;
    pagePicture.visible = true;
    previousButton.visible = false;

    form.onLoad = [this] { OnLoad(); };
    form.onKeyDown = [this](int vk, bool) {
        if (vk == vk::kS) sound_.ChangeSound();
    };
    form.onCloseRequest = [this] {
        Leave();
        return true;
    };
    previousButton.onClick = [this] { Turn(-1); };
    nextButton.onClick = [this] { Turn(+1); };
    leaveButton.onClick = [this] { Leave(); };
}

void JournalViewer::OnLoad() {
    const ScreenSize screen = system_.Screen();
    form.top = (screen.height - form.outerHeight) / 2 - 200;
    form.left = (screen.width - form.outerWidth) / 2;
}

bool JournalViewer::Open(int journal) {
    const int count = journal >= 1 && journal <= kJournals ? PageCount(store_, journal) : 0;
    if (count < 1) return false;
    form.Show();
    previousButton.visible = false;
    nextButton.visible = false;
    journalNumber_ = journal;
    pageCount_ = count;
    currentPage_ = 1;
    if (pageCount_ > 1) nextButton.visible = true;
    ShowPage(false);
    return true;
}

void JournalViewer::Turn(int step) {
    const int page = currentPage_ + step;
    if (page < 1 || page > pageCount_) return;
    currentPage_ = page;
    ShowPage(true);
    previousButton.visible = currentPage_ > 1;
    nextButton.visible = currentPage_ < pageCount_;
}

void JournalViewer::ShowPage(bool turning) {
    const std::string name = "journal" + std::to_string(journalNumber_) + std::to_string(currentPage_);
    ImagePtr page = LoadResourcePicture(store_, system_, name);
    if (turning) sound_.LoadSound(kSoundPageTurn);
    pagePicture.SetPicture(std::move(page));
    if (pageShown_) pageShown_(journalNumber_, currentPage_);
}

void JournalViewer::Leave() {
    form.Hide();
    if (onLeave_) onLeave_();
}

}  // namespace vaskar
