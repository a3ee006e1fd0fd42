/*
 * Turns catalogue text into Picture records and stops with a ParseError, carrying source and line,
 * at the first line that breaks the format. ParseCatalogue drops blank and comment lines and gives
 * each remaining line to its own LineParser, which fills one Picture field by field, then applies
 * the directives, then checks how they fit together. ReadCatalogues joins several files and is the
 * only reader here that also rejects repeated names. The functions at the end derive the file name
 * and the transparency from a finished Picture.
 */
#include "tools/common/catalogue.h"

#include "tools/common/source_lines.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace vaskar::tools {

namespace {

// Both limits are inclusive: a side of 4096 pixels and a pattern of 8 symbols still pass.
constexpr int kMaxDimension = 4096;
constexpr std::size_t kMaxSymbols = 8;

// Succeeds only if the whole text is one decimal int. "12px" fails because parsing stops before
// the end, and " 5" and "+5" fail because from_chars skips no blanks and takes no plus sign. "-5"
// is accepted, so callers must check the range themselves. After a failure value may have changed:
// "12px" leaves 12 in it.
bool ParseInt(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

// Parses "A,B,..." into exactly `count` integers.
bool ParseIntList(std::string_view text, std::size_t count, std::vector<int>& values) {
    values.clear();
    while (true) {
        const auto comma = text.find(',');
        int value = 0;
        // Without a comma, substr(0, npos) takes the whole rest, which is the last number. An
        // empty piece fails in ParseInt, so "1,,2" and "1,2," are both rejected.
        if (!ParseInt(text.substr(0, comma), value)) {
            return false;
        }
        values.push_back(value);
        if (comma == std::string_view::npos) {
            break;
        }
        text.remove_prefix(comma + 1);
    }
    // The count is compared only after the list has been read, so too many numbers fail just as
    // too few do: "1,2,3" is no X,Y pair.
    return values.size() == count;
}

// Compares character ranges directly instead of using isupper or isdigit, so the result does not
// depend on the locale.
bool IsName(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Checks the shape only, two small letters, '-' and two capitals; whether such a language exists
// is not tested. The size comes first because the indexing after it relies on five characters.
bool IsLang(std::string_view lang) {
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    return lang.size() == 5 && lower(lang[0]) && lower(lang[1]) && lang[2] == '-' && upper(lang[3]) && upper(lang[4]);
}

// Parses a single line. It holds no parsing state, only the position for error messages; the
// Picture being built is passed from step to step.
class LineParser {
public:
    LineParser(const std::string& source, int line) : source_(source), line_(line) {}

    Picture Parse(std::string_view text) const {
        // The first '|' is the separator, so any further '|' stays part of the description.
        const auto bar = text.find('|');
        if (bar == std::string_view::npos) {
            fail("expected 'TYPE NAME WxH FORMAT LANG | description' (no '|' found)");
        }
        const auto fields = SplitWords(text.substr(0, bar));
        if (fields.size() != 5) {
            fail("expected 5 fields before '|' (TYPE NAME WxH FORMAT LANG), found " + std::to_string(fields.size()));
        }
        Picture picture;
        picture.source = source_;
        picture.line = line_;
        ParseType(fields[0], picture);
        ParseName(fields[1], picture);
        ParseSize(fields[2], picture);
        ParseFormat(fields[3], picture);
        ParseLang(fields[4], picture);
        // Must come last: it ends in CheckConstraints, which compares the directives with the
        // width, height and format set by the calls above.
        ParseDescription(Trim(text.substr(bar + 1)), picture);
        return picture;
    }

private:
    // Never returns, so the code after each check can rely on the condition that was tested.
    [[noreturn]] void fail(const std::string& message) const { throw ParseError(source_, line_, message); }

    void ParseType(std::string_view field, Picture& picture) const {
        if (field != "CUSTOM" && field != "FORM") {
            fail("unknown picture type '" + std::string(field) + "' (expected CUSTOM or FORM)");
        }
        picture.type = field;
    }

    void ParseName(std::string_view field, Picture& picture) const {
        if (!IsName(field)) {
            fail("bad picture name '" + std::string(field) + "' (capitals, digits and '_', at most 64 characters)");
        }
        picture.name = field;
    }

    void ParseSize(std::string_view field, Picture& picture) const {
        const auto x = field.find('x');
        // For "360x270" the 'x' is at 3, giving "360" and "270". A second 'x' ends up in the
        // height part, where ParseInt refuses it, so "1x2x3" is a bad size.
        if (x == std::string_view::npos || !ParseInt(field.substr(0, x), picture.width) ||
            !ParseInt(field.substr(x + 1), picture.height)) {
            fail("bad size '" + std::string(field) + "' (expected WIDTHxHEIGHT, e.g. 360x270)");
        }
        // ParseInt lets zero and negative numbers through; they are stopped here.
        if (picture.width < 1 || picture.height < 1 || picture.width > kMaxDimension ||
            picture.height > kMaxDimension) {
            fail("size " + std::string(field) + " out of range (1.." + std::to_string(kMaxDimension) +
                 " pixels each way)");
        }
    }

    void ParseFormat(std::string_view field, Picture& picture) const {
        if (field == "jpeg") {
            picture.format = ImageFormat::Jpeg;
        } else if (field == "bmp") {
            picture.format = ImageFormat::Bmp;
        } else if (field == "png") {
            picture.format = ImageFormat::Png;
        } else {
            fail("unknown format '" + std::string(field) + "' (expected jpeg, bmp or png)");
        }
    }

    void ParseLang(std::string_view field, Picture& picture) const {
        if (!IsLang(field)) {
            fail("bad language tag '" + std::string(field) + "' (expected e.g. en-US)");
        }
        picture.lang = field;
    }

    // Scene doubles as "no kind chosen yet", so at most one directive per line may set the kind.
    // Giving the same one twice is a conflict too: the second "@button" finds Button instead of
    // Scene.
    void SetKind(Picture& picture, PictureKind kind, std::string_view directive) const {
        if (picture.kind != PictureKind::Scene) {
            fail("directive '" + std::string(directive) + "' conflicts with an earlier one");
        }
        picture.kind = kind;
    }

    void ParseDescription(std::string_view description, Picture& picture) const {
        if (!IsValidUtf8(description)) {
            fail("description is not valid UTF-8");
        }
        // Takes one directive per round, up to the next blank or tab. Trimming the rest brings the
        // following '@' to the front, so "@pointer=3,4 @arrow=left Go on" runs two rounds and
        // leaves "Go on". Directives count only at the start; an '@' after the first plain word is
        // ordinary text.
        while (!description.empty() && description.front() == '@') {
            const auto end = description.find_first_of(" \t");
            ParseDirective(description.substr(0, end), picture);
            description = end == std::string_view::npos ? std::string_view() : Trim(description.substr(end));
        }
        picture.text = description;
        CheckConstraints(picture);
    }

    void ParseDirective(std::string_view directive, Picture& picture) const {
        const auto eq = directive.find('=');
        // Skips the '@' and stops before '='. In "@symbols=XOX" the '=' is at 8, so the key is the
        // 7 characters from 1, "symbols", and the value is "XOX". Without '=' the count is npos
        // and the key runs to the end.
        const std::string_view key = directive.substr(1, eq == std::string_view::npos ? eq : eq - 1);
        const std::string_view value = eq == std::string_view::npos ? std::string_view() : directive.substr(eq + 1);
        // Kept apart from value because "@button" and "@button=" both give an empty value, yet the
        // second must be refused as having one.
        const bool has_value = eq != std::string_view::npos;
        auto WantValue = [&](bool wanted) {
            if (wanted != has_value) {
                fail("directive '@" + std::string(key) + (wanted ? "' needs a value" : "' takes no value"));
            }
        };
        std::vector<int> numbers;
        if (key == "symbols") {
            WantValue(true);
            if (value.empty() || value.size() > kMaxSymbols ||
                value.find_first_not_of("XO") != std::string_view::npos) {
                fail("@symbols expects 1 to " + std::to_string(kMaxSymbols) + " letters X (unlit) or O (lit), got '" +
                     std::string(value) + "'");
            }
            SetKind(picture, PictureKind::Symbols, directive);
            picture.variant = value;
        } else if (key == "button" || key == "page" || key == "credits" || key == "title" || key == "logo" ||
                   key == "render") {
            WantValue(false);
            // Logo is the fallback of this chain, so a key added to the condition above needs its
            // own branch here or it is drawn as a logo.
            const PictureKind kind = key == "button"    ? PictureKind::Button
                                     : key == "page"    ? PictureKind::Page
                                     : key == "credits" ? PictureKind::Credits
                                     : key == "title"   ? PictureKind::Title
                                     : key == "render"  ? PictureKind::Render
                                                        : PictureKind::Logo;
            SetKind(picture, kind, directive);
        } else if (key == "pointer") {
            WantValue(true);
            if (!ParseIntList(value, 2, numbers)) {
                fail("@pointer expects X,Y (the fingertip pixel), got '" + std::string(value) + "'");
            }
            // The point is stored unchecked; CheckConstraints compares it with the picture size.
            SetKind(picture, PictureKind::Pointer, directive);
            picture.hotSpot = {numbers[0], numbers[1]};
        } else if (key == "arrow") {
            WantValue(true);
            if (value != "left" && value != "right" && value != "forward" && value != "back" && value != "up" &&
                value != "down") {
                fail("@arrow expects left, right, forward, back, up or down, got '" + std::string(value) + "'");
            }
            // Sets the variant but not the kind, so @arrow may stand before or after @pointer
            // without a conflict in SetKind.
            picture.variant = value;
        } else if (key == "finale") {
            WantValue(true);
            if (value != "open" && value != "shut") {
                fail("@finale expects open or shut, got '" + std::string(value) + "'");
            }
            SetKind(picture, PictureKind::Finale, directive);
            picture.variant = value;
        } else if (key == "icon") {
            WantValue(true);
            if (value != "key" && value != "map" && value != "book") {
                fail("@icon expects key, map or book, got '" + std::string(value) + "'");
            }
            SetKind(picture, PictureKind::Icon, directive);
            picture.variant = value;
        } else if (key == "calm") {
            WantValue(true);
            if (!ParseIntList(value, 4, numbers)) {
                fail("@calm expects X0,Y0,X1,Y1, got '" + std::string(value) + "'");
            }
            // calm is optional and independent of the kind, so SetKind cannot notice a repetition;
            // the box already being present shows it.
            if (picture.calm) {
                fail("@calm given twice");
            }
            picture.calm = PixelBox{numbers[0], numbers[1], numbers[2], numbers[3]};
        } else {
            fail("unknown directive '" + std::string(directive) + "'");
        }
    }

    // Holds the rules that involve more than one field. They wait until all directives are read
    // because those may come in different orders.
    void CheckConstraints(const Picture& picture) const {
        if (picture.kind == PictureKind::Pointer) {
            if (picture.format != ImageFormat::Png) {
                fail("@pointer needs format png (it has a transparent background)");
            }
            const auto [x, y] = picture.hotSpot;
            // Pixels count from 0, so in a picture 360 wide the last valid x is 359.
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
                fail("@pointer hot spot lies outside the picture");
            }
        }
        // For the kinds not listed here @arrow is the only directive that fills the variant, so a
        // non-empty one shows an arrow without its pointer.
        if (picture.kind != PictureKind::Pointer && picture.kind != PictureKind::Icon &&
            picture.kind != PictureKind::Finale && picture.kind != PictureKind::Symbols && !picture.variant.empty()) {
            fail("@arrow goes with @pointer");
        }
        // The map icon is the exception that may use any format; HasAlpha makes the same
        // exception, and the two must stay in step.
        if (picture.kind == PictureKind::Icon && picture.variant != "map" && picture.format != ImageFormat::Png) {
            fail("@icon=" + picture.variant + " needs format png (it has a transparent background)");
        }
        if (picture.calm) {
            const PixelBox& box = *picture.calm;
            // The box is half-open, so x1 may equal the width: 0,0,360,270 covers a whole 360x270
            // picture. Equal or reversed corners are refused as empty.
            if (box.x0 < 0 || box.y0 < 0 || box.x1 > picture.width || box.y1 > picture.height || box.x0 >= box.x1 ||
                box.y0 >= box.y1) {
                fail("@calm area is empty or lies outside the picture");
            }
        }
    }

    // A reference, so the string must outlive the parser. ParseCatalogue meets this by using each
    // LineParser as a temporary within one statement; the Picture keeps its own copy.
    const std::string& source_;
    int line_;
};

}  // namespace

// Keeps the order of the lines and does not look for repeated names; callers that need unique
// names use CheckUniqueNames.
std::vector<Picture> ParseCatalogue(std::string_view content, const std::string& source) {
    std::vector<Picture> pictures;
    for (const SourceLine& line : SplitSourceLines(content)) {
        if (IsBlankOrComment(line.text)) {
            continue;
        }
        pictures.push_back(LineParser(source, line.number).Parse(line.text));
    }
    return pictures;
}

std::vector<Picture> ReadCatalogue(const std::filesystem::path& path) {
    return ParseCatalogue(ReadTextFile(path), path.string());
}

std::vector<Picture> ReadCatalogues(const std::vector<std::filesystem::path>& paths) {
    std::vector<Picture> all;
    for (const auto& path : paths) {
        auto pictures = ReadCatalogue(path);
        all.insert(all.end(), std::make_move_iterator(pictures.begin()), std::make_move_iterator(pictures.end()));
    }
    // Runs on the joined list, so a name repeated in a different file is found as well as one
    // repeated within a file.
    CheckUniqueNames(all);
    return all;
}

void CheckUniqueNames(const std::vector<Picture>& pictures) {
    // The keys view the names inside pictures and the values point at its elements, which works
    // because the vector is not changed while the map exists.
    std::map<std::string_view, const Picture*> seen;
    for (const Picture& picture : pictures) {
        // For a known name emplace inserts nothing and returns the earlier entry, which supplies
        // the "first at" position in the message.
        const auto [it, inserted] = seen.emplace(picture.name, &picture);
        if (!inserted) {
            throw ParseError(picture.source, picture.line,
                             "duplicate picture name " + picture.name + " (first at " + it->second->source + ":" +
                                 std::to_string(it->second->line) + ")");
        }
    }
}

std::string_view ExtensionFor(ImageFormat format) {
    switch (format) {
    case ImageFormat::Jpeg:
        return ".jpg";
    case ImageFormat::Bmp:
        return ".bmp";
    case ImageFormat::Png:
        return ".png";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}

std::string FileNameFor(const Picture& picture) { return picture.name + std::string(ExtensionFor(picture.format)); }

// For a parsed Picture the kind and variant decide, as CheckConstraints has already forced png on
// these pictures; the format test matters for a Picture filled in some other way.
bool HasAlpha(const Picture& picture) {
    return picture.format == ImageFormat::Png &&
           (picture.kind == PictureKind::Pointer || (picture.kind == PictureKind::Icon && picture.variant != "map"));
}

}  // namespace vaskar::tools
