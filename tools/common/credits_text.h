// The credits pages' text (resources/credits.txt): four pages of titles,
// groups of credits and plain lines, the place of each page's mark, and the
// table that names the credit of every shared library the programs link.
// picgen draws the pages from it; the tests check it against the credits'
// hotspots and against the libraries the programs really link.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/catalogue.h"

namespace vaskar::tools {

struct CreditsLine {
    enum class Kind { Title, Group, Credit, Text, Gap };
    Kind kind = Kind::Text;
    std::string text;     // Title, Group, Text; a Credit's name
    std::string what;     // Credit: what it does in the game
    std::string licence;  // Credit: its licence, or empty
};

struct CreditsPage {
    int number = 0;  // 1 to 4, drawn onto DATACR<number>
    PixelBox mark;   // in pixels from the page's top-left corner
    std::vector<CreditsLine> lines;
};

// A shared library, by the start of its file name ("libzip.so"), and the
// name of the credit that covers it.
struct CreditedLibrary {
    std::string filePrefix;
    std::string credit;
};

struct CreditsText {
    std::vector<CreditsPage> pages;
    std::vector<CreditedLibrary> libraries;

    // The page numbered `number`, or nullptr.
    const CreditsPage* page(int number) const;
    // True if some page carries a credit of that name.
    bool credits(std::string_view name) const;
};

// Throws ParseError ("source:line: message") on a malformed line, a page
// without a mark, pages out of order, or a library whose credit is on no
// page.
CreditsText ParseCredits(std::string_view text, const std::string& source);
CreditsText ReadCredits(const std::filesystem::path& path);

// The picture a page is drawn onto: "DATACR1" for page 1.
std::string CreditsPictureName(int page);

// The C and C++ runtime every program links, which needs no credit: libc,
// libm, libstdc++, libgcc_s and the dynamic loader, and the compiler's own
// sanitizer runtimes of an instrumented build.
bool IsRuntimeLibrary(std::string_view fileName);

// The file names among `needed` that are neither runtime nor covered by a
// library line of the credits, in the order given.
std::vector<std::string> UncreditedLibraries(const CreditsText& credits, const std::vector<std::string>& needed);

}  // namespace vaskar::tools
