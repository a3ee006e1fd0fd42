// picgen: draws the placeholder pictures listed in the catalogues.
//
//     picgen [--palette FILE] [--journals FILE] [--credits FILE] OUTDIR CATALOGUE...
//
// Every picture is written as OUTDIR/NAME.jpg, .bmp or .png at its exact
// size. Files are replaced atomically; on any error the message names the
// catalogue line and the exit status is 1.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/common/atomic_file.h"
#include "tools/common/catalogue.h"
#include "tools/common/credits_text.h"
#include "tools/common/worker_pool.h"
#include "tools/picgen/encode.h"
#include "tools/picgen/palette.h"
#include "tools/picgen/render.h"

namespace {

using vaskar::tools::Picture;
namespace fs = std::filesystem;

// What the command line asked for. An unset path means the built-in palette, or pictures drawn
// without the journals' or the credits' text; outDir and at least one catalogue are required.
struct Options {
    fs::path outDir;
    std::optional<fs::path> palette;
    std::optional<fs::path> journals;
    std::optional<fs::path> credits;
    std::vector<fs::path> catalogues;
};

// Exit status 2 sets a wrong command line apart from the status 1 that main returns when the work
// itself fails.
[[noreturn]] void usage() {
    std::cerr << "usage: picgen [--palette FILE] [--journals FILE] [--credits FILE] OUTDIR CATALOGUE...\n";
    std::exit(2);
}

// Goes through the arguments once. Options may stand before, between or after the positional
// arguments, and one given twice keeps its last value.
Options ParseArguments(int argc, char** argv) {
    Options options;
    std::vector<std::string_view> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--palette") {
            // Steps on to the option's value and takes it whatever it looks like, so a file name
            // starting with a dash can be given here, though not as a positional argument.
            if (++i >= argc) {
                usage();
            }
            options.palette = argv[i];
        } else if (arg == "--journals") {
            if (++i >= argc) {
                usage();
            }
            options.journals = argv[i];
        } else if (arg == "--credits") {
            if (++i >= argc) {
                usage();
            }
            options.credits = argv[i];
        } else if (arg.starts_with("-")) {
            usage();
        } else {
            positional.push_back(arg);
        }
    }
    if (positional.size() < 2) {
        usage();
    }
    // The first positional argument is the output directory and the rest are catalogues, in the
    // order given.
    options.outDir = positional.front();
    options.catalogues.assign(positional.begin() + 1, positional.end());
    return options;
}

using Pages = std::map<std::string, vaskar::picgen::HandwrittenPage>;

// The texts some pictures are written with.
struct Texts {
    Pages journalPages;
    vaskar::tools::CreditsText credits;

    // Null tells the renderer that there is no handwritten text for this picture. A pointer that
    // is returned leads into journalPages, so the Texts object must outlive its use.
    const vaskar::picgen::HandwrittenPage* JournalPage(const std::string& name) const {
        const auto page = journalPages.find(name);
        return page == journalPages.end() ? nullptr : &page->second;
    }
    // Pages are matched by the picture name built from their number, one after the other, and the
    // first match is returned.
    const vaskar::tools::CreditsPage* CreditsPageNamed(const std::string& name) const {
        for (const auto& page : credits.pages) {
            if (vaskar::tools::CreditsPictureName(page.number) == name) return &page;
        }
        return nullptr;
    }
};

void WritePicture(const Picture& picture, const vaskar::picgen::Palette& palette, const Texts& texts,
                  const fs::path& outDir) {
    // Drawing and encoding both finish in memory before the file is written, so if either throws,
    // an earlier picture of that name stays as it was.
    const auto surface = vaskar::picgen::RenderPicture(picture, palette, texts.JournalPage(picture.name),
                                                       texts.CreditsPageNamed(picture.name));
    const auto bytes = vaskar::picgen::Encode(surface.get(), picture.format);
    vaskar::tools::WriteFileAtomically(outDir / vaskar::tools::FileNameFor(picture), bytes);
}

// Draws and writes every picture on a few threads; returns the errors in
// catalogue order.
std::vector<std::string> WriteAll(const std::vector<Picture>& pictures, const vaskar::picgen::Palette& palette,
                                  const Texts& texts, const fs::path& outDir) {
    // hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1; a
    // machine reporting 16 gets 8.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::string> errors;
    // The tasks share pictures, palette and texts through const references, and each draws on a
    // surface of its own, so they need no lock here. Code called from WritePicture must keep to
    // that.
    for (const auto& failure : vaskar::tools::RunTasks(
             pictures.size(), threads, [&](std::size_t i) { WritePicture(pictures[i], palette, texts, outDir); })) {
        // The index leads back to the catalogue file and line that the message opens with.
        const Picture& picture = pictures[failure.index];
        errors.push_back(picture.source + ":" + std::to_string(picture.line) + ": " + picture.name + ": " +
                         failure.what);
    }
    return errors;
}

}  // namespace

int main(int argc, char** argv) {
    // Kept outside the try, as a wrong command line ends the program in usage and not through the
    // catch below.
    const Options options = ParseArguments(argc, argv);
    try {
        const auto palette =
            options.palette ? vaskar::picgen::Palette::Read(*options.palette) : vaskar::picgen::Palette();
        auto pictures = vaskar::tools::ReadCatalogues(options.catalogues);
        // Scenes marked @render are scenegen's.
        std::erase_if(pictures, [](const Picture& p) { return p.kind == vaskar::tools::PictureKind::Render; });
        // Checked before the output directory is made and before any drawing, so a run without the
        // fonts writes no pictures.
        if (const auto fonts = vaskar::picgen::MissingFonts(); !fonts.empty()) {
            for (const auto& line : fonts) std::cerr << "picgen: " << line << '\n';
            return 1;
        }
        fs::create_directories(options.outDir);
        // Without --journals the page map stays empty, and JournalPage returns null for every
        // name.
        Texts texts;
        if (options.journals) texts.journalPages = vaskar::picgen::ReadJournalPages(*options.journals);
        if (options.credits) texts.credits = vaskar::tools::ReadCredits(*options.credits);
        // Failures of single pictures come back as a list, so several can be reported in one run;
        // an exception such as the one for an unreadable journals file goes to the catch instead.
        const auto errors = WriteAll(pictures, palette, texts, options.outDir);
        for (const auto& error : errors) {
            std::cerr << "picgen: " << error << '\n';
        }
        return errors.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "picgen: " << e.what() << '\n';
        return 1;
    }
}
