/*
 * Reads the credits text into pages and library entries, and reports which linked libraries have
 * no credit. ParseCredits works line by line: a heading opens a page, and later marks and text go
 * to the page opened last. Checks that need the whole text, such as a mark on each page and a
 * credit behind each library, run after the loop. UncreditedLibraries then compares file names
 * with the library entries.
 */
#include "tools/common/credits_text.h"

#include <algorithm>
#include <regex>

#include "tools/common/source_lines.h"

namespace vaskar::tools {

namespace {

std::string Trimmed(std::string_view text) { return std::string(Trim(text)); }

// "NAME | WHAT | LICENCE", the licence may be empty.
CreditsLine ParseCredit(std::string_view body, const std::string& source, int line) {
    // Empty fields are kept, so "A | B |" gives three fields with an empty licence and passes,
    // while "A | B" gives two and is rejected.
    std::vector<std::string> fields;
    for (std::size_t start = 0;;) {
        const auto bar = body.find('|', start);
        fields.push_back(Trimmed(body.substr(start, bar == std::string_view::npos ? bar : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    if (fields.size() != 3 || fields[0].empty() || fields[1].empty()) {
        throw ParseError(source, line, "expected 'credit: NAME | WHAT | LICENCE'");
    }
    return {CreditsLine::Kind::Credit, fields[0], fields[1], fields[2]};
}

}  // namespace

// The pointer leads into pages and is valid only as long as that vector is not changed.
const CreditsPage* CreditsText::page(int number) const {
    const auto it = std::find_if(pages.begin(), pages.end(), [&](const CreditsPage& p) { return p.number == number; });
    return it == pages.end() ? nullptr : &*it;
}

// The name must match exactly, and only Credit lines count; a title or group with the same text
// does not.
bool CreditsText::credits(std::string_view name) const {
    return std::any_of(pages.begin(), pages.end(), [&](const CreditsPage& p) {
        return std::any_of(p.lines.begin(), p.lines.end(),
                           [&](const CreditsLine& l) { return l.kind == CreditsLine::Kind::Credit && l.text == name; });
    });
}

CreditsText ParseCredits(std::string_view text, const std::string& source) {
    CreditsText credits;
    const std::regex heading(R"(== page (\d+))");
    const std::regex mark(R"(mark: (\d+) (\d+) (\d+) (\d+))");
    const std::regex library(R"(library: (\S+) (.+))");
    // Runs parallel to credits.pages, as libraryLines does to credits.libraries, so each must grow
    // together with its partner. They serve the checks after the loop.
    std::vector<bool> marked;
    std::vector<int> libraryLines;
    std::smatch m;
    for (const SourceLine& sourceLine : SplitSourceLines(text)) {
        const std::string line = Trimmed(sourceLine.text);
        const int number = sourceLine.number;
        if (line.starts_with("#")) continue;
        if (std::regex_match(line, m, heading)) {
            const int page = std::stoi(m.str(1));
            // Pages must be numbered 1, 2, 3 and so on without gaps; after two pages only "== page
            // 3" is accepted.
            if (page != static_cast<int>(credits.pages.size()) + 1) {
                throw ParseError(source, number, "expected page " + std::to_string(credits.pages.size() + 1));
            }
            credits.pages.push_back({page, {}, {}});
            marked.push_back(false);
        } else if (std::regex_match(line, m, library)) {
            // Tested before the check for an open page, so library lines may also stand above the
            // first heading.
            credits.libraries.push_back({m.str(1), Trimmed(m.str(2))});
            libraryLines.push_back(number);
        } else if (credits.pages.empty()) {
            if (!line.empty()) throw ParseError(source, number, "text before the first page");
        } else if (std::regex_match(line, m, mark)) {
            const int x = std::stoi(m.str(1)), y = std::stoi(m.str(2));
            // The line gives position and size, the box stores corners: "mark: 10 20 30 40"
            // becomes {10, 20, 40, 60}.
            credits.pages.back().mark = {x, y, x + std::stoi(m.str(3)), y + std::stoi(m.str(4))};
            marked.back() = true;
        } else {
            auto& lines = credits.pages.back().lines;
            if (line.starts_with("title:")) {
                lines.push_back({CreditsLine::Kind::Title, Trimmed(line.substr(6)), {}, {}});
            } else if (line.starts_with("group:")) {
                lines.push_back({CreditsLine::Kind::Group, Trimmed(line.substr(6)), {}, {}});
            } else if (line.starts_with("credit:")) {
                lines.push_back(ParseCredit(std::string_view(line).substr(7), source, number));
            } else if (line.empty()) {
                // A run of blank lines becomes a single Gap, and blank lines at the top of a page
                // add none.
                if (!lines.empty() && lines.back().kind != CreditsLine::Kind::Gap)
                    lines.push_back({CreditsLine::Kind::Gap, {}, {}, {}});
            } else if (line.find(':') != std::string::npos && line.find(':') < line.find(' ')) {
                // A colon inside the first word marks a keyword, so a mistyped "titel: X" is an
                // error instead of printed text. "Thanks to: all" has a space before its colon and
                // stays text.
                throw ParseError(source, number, "unknown line '" + line.substr(0, line.find(':') + 1) + "'");
            } else {
                lines.push_back({CreditsLine::Kind::Text, line, {}, {}});
            }
        }
    }
    for (std::size_t i = 0; i < credits.pages.size(); ++i) {
        // Drops the Gap left by blank lines between the last entry and the next heading or the end
        // of the text.
        auto& lines = credits.pages[i].lines;
        while (!lines.empty() && lines.back().kind == CreditsLine::Kind::Gap) lines.pop_back();
        if (!marked[i]) throw ParseError(source, 0, "page " + std::to_string(i + 1) + " has no mark");
    }
    // Has to wait until all pages are read, since a library line may come before the credit it
    // names.
    for (std::size_t i = 0; i < credits.libraries.size(); ++i) {
        if (!credits.credits(credits.libraries[i].credit)) {
            throw ParseError(source, libraryLines[i], "no page credits '" + credits.libraries[i].credit + "'");
        }
    }
    return credits;
}

CreditsText ReadCredits(const std::filesystem::path& path) { return ParseCredits(ReadTextFile(path), path.string()); }

std::string CreditsPictureName(int page) { return "DATACR" + std::to_string(page); }

bool IsRuntimeLibrary(std::string_view fileName) {
    // Built once, on the first call. The whole name must match, so "libc.so.6" counts as runtime
    // but "libcrypto.so.3" does not.
    static const std::regex runtime(
        R"((libc|libm|libstdc\+\+|libgcc_s|libpthread|libdl|librt|libasan|libubsan|liblsan|libtsan)\.so(\.[0-9.]+)?|ld-linux.*)");
    return std::regex_match(std::string(fileName), runtime);
}

std::vector<std::string> UncreditedLibraries(const CreditsText& credits, const std::vector<std::string>& needed) {
    std::vector<std::string> missing;
    for (const std::string& file : needed) {
        if (IsRuntimeLibrary(file)) continue;
        const bool covered =
            std::any_of(credits.libraries.begin(), credits.libraries.end(), [&](const CreditedLibrary& l) {
                // The prefix must end where the name ends or at a dot: "libz" covers "libz.so.1"
                // but not "libzip.so.5".
                return file.starts_with(l.filePrefix) &&
                       (file.size() == l.filePrefix.size() || file[l.filePrefix.size()] == '.');
            });
        if (!covered) missing.push_back(file);
    }
    return missing;
}

}  // namespace vaskar::tools
