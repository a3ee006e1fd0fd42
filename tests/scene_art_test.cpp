// The rendered scenes against the game's own tables: every hotspot of a
// rendered picture is labelled a way or an object, and every object
// hotspot holds its thing in the ID render (90 % of the thing inside the
// rectangle, a fifth of the rectangle filled). The check itself is shown
// to catch a thing out of place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "media/picture_decoder.h"
#include "tests/art_numbers.h"
#include "tools/common/catalogue.h"
#include "tools/common/source_lines.h"
#include "tools/picgen/glyphs.h"
#include "tools/scenegen/age_scenes.h"
#include "tools/scenegen/art_table.h"
#include "tools/scenegen/exposure.h"
#include "tools/scenegen/id_check.h"
#include "tools/scenegen/id_colours.h"
#include "tools/scenegen/outside_files.h"
#include "tools/scenegen/pov_source.h"

namespace {

namespace fs = std::filesystem;
using namespace vaskar::scenegen;

const fs::path kArtDir = VASKAR_ART_DIR;
const fs::path kIdDir = VASKAR_ID_RENDER_DIR;
const fs::path kPictureDir = VASKAR_PICTURE_DIR;
const fs::path kCatalogue = fs::path(VASKAR_SOURCE_DIR) / "resources/pictures.txt";

struct Art {
    std::vector<SceneRow> rows = ReadArt(kArtDir);
    std::map<std::string, vaskar::tools::Picture> catalogue;
    std::map<std::string, std::vector<TableNode>> tables = NodesByPicture();

    Art() {
        for (auto& picture : vaskar::tools::ReadCatalogue(kCatalogue)) catalogue[picture.name] = picture;
    }
    static const Art& Get() {
        static const Art art;
        return art;
    }
};

std::string Lines(const std::vector<std::string>& lines) {
    return std::accumulate(lines.begin(), lines.end(), std::string(),
                           [](std::string all, const std::string& l) { return std::move(all) + "\n  " + l; });
}

TEST(SceneArt, EveryRenderedPictureIsCataloguedForRenderingAtItsSize) {
    const Art& art = Art::Get();
    ASSERT_FALSE(art.rows.empty());
    std::set<std::string> rendered;
    for (const auto& row : art.rows) {
        const auto picture = art.catalogue.find(row.picture);
        ASSERT_NE(picture, art.catalogue.end()) << row.source << ": " << row.picture;
        EXPECT_EQ(picture->second.kind, vaskar::tools::PictureKind::Render) << row.picture;
        rendered.insert(row.picture);
    }
    for (const auto& [name, picture] : art.catalogue) {
        if (picture.kind == vaskar::tools::PictureKind::Render) {
            EXPECT_TRUE(rendered.contains(name)) << name << " is marked @render but has no row under art/";
        }
    }
}

// Every picture an age shows (a node's, a sequence frame, a conversation
// picture) is a render of its world.
TEST(SceneArt, EveryPictureTheAgesShowIsRendered) {
    const Art& art = Art::Get();
    ASSERT_GT(art.tables.size(), 200u);
    for (const auto& [name, nodes] : art.tables) {
        const auto picture = art.catalogue.find(name);
        ASSERT_NE(picture, art.catalogue.end()) << name;
        EXPECT_EQ(picture->second.kind, vaskar::tools::PictureKind::Render) << name << " is not rendered";
    }
}

TEST(SceneArt, EveryHotspotIsLabelledAndEveryObjectHotspotHoldsItsThing) {
    const Art& art = Art::Get();
    std::vector<std::string> problems;
    int objects = 0;
    for (const auto& row : art.rows) {
        const auto nodes = art.tables.find(row.picture);
        if (nodes == art.tables.end()) continue;
        const auto& picture = art.catalogue.at(row.picture);
        std::optional<IdImage> image;
        if (!IdThings(row).empty()) image = IdImage::Load(kIdDir / (row.picture + ".png"));
        for (const auto& label : row.labels) objects += label.role == HotspotRole::Object;
        const auto found = CheckHotspots(row, nodes->second, picture.width, picture.height, image ? &*image : nullptr);
        for (const auto& p : found) problems.push_back(row.source + ": " + p);
    }
    EXPECT_GT(objects, 0);
    EXPECT_TRUE(problems.empty()) << problems.size() << " hotspots fail:" << Lines(problems);
}

// A way marked as a turn turns the camera that way, seen from above. Where
// the way lies at the other side of the picture and the camera turns past
// a right angle, it is marked back, for turning round: a turn arrow there
// sent a player the wrong way round a house.
TEST(SceneArt, EveryTurnArrowTurnsTheCameraItsWay) {
    constexpr double kRoundAbout = 100;  // degrees
    const Art& art = Art::Get();
    std::map<std::string, const SceneRow*> rows;
    for (const auto& row : art.rows) rows[row.picture] = &row;
    std::map<std::pair<std::string, int>, std::string> pictureOfNode;
    for (const auto& [picture, nodes] : art.tables) {
        for (const auto& node : nodes) pictureOfNode[{node.age, node.node}] = picture;
    }
    // Heading in degrees, growing as the camera turns left.
    const auto heading = [](const SceneRow& row) {
        return std::atan2(row.look[2] - row.camera[2], row.look[0] - row.camera[0]) * 180 / std::numbers::pi;
    };
    std::vector<std::string> problems;
    int turns = 0;
    for (const auto& row : art.rows) {
        const auto nodes = art.tables.find(row.picture);
        if (nodes == art.tables.end()) continue;
        const auto& picture = art.catalogue.at(row.picture);
        for (const auto& node : nodes->second) {
            for (const auto& spot : node.hotspots) {
                const HotspotLabel* label = row.Label(spot.index, spot.target);
                const auto target = pictureOfNode.find({node.age, spot.target});
                if (!label || label->role != HotspotRole::Way || target == pictureOfNode.end() ||
                    !rows.contains(target->second)) {
                    continue;  // not a way to another view
                }
                const double turn = std::remainder(heading(*rows.at(target->second)) - heading(row), 360.0);
                const PixelRect at = spot.Pixels(picture.width, picture.height);
                const double middle = (at.x0 + at.x1) / 2.0 / picture.width;
                const bool atLeft = middle<1.0 / 3, atRight = middle> 2.0 / 3;
                const auto word = label->direction;
                const bool left = word == vaskar::WayDirection::Left, right = word == vaskar::WayDirection::Right;
                turns += left || right;
                const bool wrongWay = (left && turn < 0) || (right && turn > 0);
                const bool roundFromTheOtherSide =
                    std::abs(turn) > kRoundAbout && ((left && atRight) || (right && atLeft));
                if (wrongWay || roundFromTheOtherSide) {
                    problems.push_back(row.source + ": " + row.picture + " way " + std::to_string(spot.index) + " " +
                                       std::string(vaskar::WayWord(word)) + " to " + target->second + " turns " +
                                       std::to_string(std::lround(turn)) + " degrees");
                }
            }
        }
    }
    EXPECT_GT(turns, 50);
    EXPECT_TRUE(problems.empty()) << problems.size() << " turns go astray:" << Lines(problems);
}

IdImage Rendered(const vaskar::tools::Picture& picture) {
    const auto bytes = vaskar::tools::ReadTextFile(kPictureDir / vaskar::tools::FileNameFor(picture));
    const auto decoded =
        vaskar::DecodePicture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded) throw std::runtime_error(picture.name + " does not decode");
    IdImage image{decoded->width, decoded->height, {}};
    for (std::size_t i = 0; i + 3 < decoded->rgba.size(); i += 4) {
        image.pixels.push_back({decoded->rgba[i], decoded->rgba[i + 1], decoded->rgba[i + 2]});
    }
    return image;
}

// A two-state view: the same camera, the pictures differing where the
// moved things are (or were) and hardly anywhere else. Light the moved
// thing lets in or shuts out may change a little of the rest.
constexpr double kElsewhereAtMost = 0.03;
constexpr double kWhereMovedAtLeast = 0.002;

TEST(SceneArt, ThePicturesOfATwoStateViewDifferWhereTheThingMoved) {
    const Art& art = Art::Get();
    std::map<std::string, const SceneRow*> rowOf;
    for (const auto& row : art.rows) rowOf[row.picture] = &row;
    for (const auto& row : art.rows) {
        if (row.pair.empty()) continue;
        const SceneRow& other = *rowOf.at(row.pair);
        SCOPED_TRACE(row.picture + " and " + other.picture);
        EXPECT_EQ(row.camera, other.camera);
        EXPECT_EQ(row.look, other.look);
        EXPECT_EQ(row.angle, other.angle);
        const auto& a = art.catalogue.at(row.picture);
        const auto& b = art.catalogue.at(other.picture);
        ASSERT_EQ(a.width, b.width);
        ASSERT_EQ(a.height, b.height);
        const auto d = ComparePair(Rendered(a), Rendered(b), IdImage::Load(kIdDir / (row.picture + ".png")),
                                   IdImage::Load(kIdDir / (other.picture + ".png")));
        EXPECT_LE(d.elsewhere, kElsewhereAtMost);
        EXPECT_GE(d.whereMoved, kWhereMovedAtLeast);
    }
}

TEST(PairDifference, CountsChangesInsideAndOutsideTheMovedThing) {
    auto flat = [](Rgb colour) { return IdImage{20, 20, std::vector<Rgb>(400, colour)}; };
    const IdImage grey = flat({100, 100, 100});
    IdImage changed = grey;
    IdImage ids = flat({0, 0, 0});
    for (int y = 5; y < 10; ++y) {
        for (int x = 5; x < 10; ++x) {
            changed.pixels[y * 20 + x] = {200, 50, 50};
            ids.pixels[y * 20 + x] = IdColour(1);
        }
    }
    const auto none = flat({0, 0, 0});
    const auto inside = ComparePair(grey, changed, ids, none);
    EXPECT_DOUBLE_EQ(inside.whereMoved, 25 / 400.0);
    EXPECT_DOUBLE_EQ(inside.elsewhere, 0);
    changed.pixels[19 * 20 + 19] = {0, 0, 0};  // far from the thing
    changed.pixels[12 * 20 + 12] = {0, 0, 0};  // within the margin round it
    const auto outside = ComparePair(grey, changed, none, ids);
    EXPECT_DOUBLE_EQ(outside.elsewhere, 1 / 400.0);
    EXPECT_DOUBLE_EQ(outside.whereMoved, 26 / 400.0);
    EXPECT_THROW(ComparePair(grey, IdImage{10, 10, std::vector<Rgb>(100)}, ids, ids), std::invalid_argument);
}

// Every picture exposed so a player sees into it: no mean grey below
// kDarkest or above kBrightest, and no more than kWhiteAtMost of it burnt
// out to pure white. Pictures meant to be dark, and those where a light
// source itself fills more than that, are listed with why.
constexpr double kDarkest = 0.08;
constexpr double kBrightest = 0.75;
constexpr double kWhiteAtMost = 0.02;

const std::map<std::string, std::string> kMeantDark{
    {"GAELINLAMPOFF", "the study with its only lamp put out: darkness, the knob faintly lit"},
    {"STOREFATALLINK", "rocks drifting in open space: black between the stars"},
};
const std::map<std::string, std::string> kLightSourcesFill{};

TEST(SceneArt, EveryPictureIsExposedWithinItsBounds) {
    const Art& art = Art::Get();
    std::vector<std::string> problems;
    for (const auto& row : art.rows) {
        const Exposure e = MeasureExposure(Rendered(art.catalogue.at(row.picture)));
        std::ostringstream line;
        line.precision(3);
        line << row.source << ": " << row.picture << " mean grey " << e.meanGrey << ", white " << e.white;
        const bool dark = kMeantDark.contains(row.picture);
        if ((!dark && e.meanGrey < kDarkest) || e.meanGrey > kBrightest ||
            (!kLightSourcesFill.contains(row.picture) && e.white > kWhiteAtMost)) {
            problems.push_back(line.str());
        }
    }
    for (const auto& [name, why] : kMeantDark) EXPECT_TRUE(art.catalogue.contains(name)) << name << ": " << why;
    for (const auto& [name, why] : kLightSourcesFill) EXPECT_TRUE(art.catalogue.contains(name)) << name << ": " << why;
    EXPECT_TRUE(problems.empty()) << problems.size() << " pictures out of bounds:" << Lines(problems);
}

TEST(Exposure, WeighsGreyByTheEyeAndCountsOnlyPureWhite) {
    IdImage picture{4, 1, {{255, 255, 255}, {0, 0, 0}, {0, 255, 0}, {255, 255, 254}}};
    const Exposure e = MeasureExposure(picture);
    EXPECT_NEAR(e.meanGrey, (1 + 0 + 0.587 + (0.299 + 0.587 + 0.114 * 254 / 255)) / 4, 1e-9);
    EXPECT_DOUBLE_EQ(e.white, 0.25);
    EXPECT_THROW(MeasureExposure(IdImage{}), std::invalid_argument);
}

// The keypad of the Cissar room carves on each key the glyph journal 3's
// sketch draws there, so the journal and the scene agree key by key.
TEST(SceneArt, TheKeypadCarvesTheGlyphsOfJournalThreesSketch) {
    using vaskar::picgen::Glyph;
    // The order of the Glyph macro in art/cissar/world.inc.
    const std::vector<Glyph> macro{Glyph::Spiral, Glyph::Triangle, Glyph::Waves,    Glyph::RingDot,
                                   Glyph::Cross,  Glyph::Diamond,  Glyph::Crescent, Glyph::Arrow};
    const std::vector<int> keyGlyph =
        vaskar::test::DeclaredNumbers(vaskar::tools::ReadTextFile(kArtDir / "cissar/world.inc"), "KeyGlyph");
    ASSERT_EQ(keyGlyph.size(), 8u);
    for (int k = 0; k < 8; ++k) {
        ASSERT_GE(keyGlyph[k], 0);
        ASSERT_LT(keyGlyph[k], static_cast<int>(macro.size()));
        EXPECT_EQ(macro[keyGlyph[k]], vaskar::picgen::KeypadGlyph(k / 2 + 1, k % 2 == 1)) << "key " << k;
    }
}

// The library's real ID render, checked against tables that disagree with it.
class IdCheckFaults : public testing::Test {
protected:
    void SetUp() override {
        for (const auto& r : Art::Get().rows) {
            if (r.picture == "VASKARLIBRARY") row = r;
        }
        ASSERT_EQ(row.picture, "VASKARLIBRARY");
        image = IdImage::Load(kIdDir / "VASKARLIBRARY.png");
        node = Art::Get().tables.at("VASKARLIBRARY").front();
    }
    std::vector<std::string> Check() const { return CheckHotspots(row, {node}, 360, 270, &image); }

    SceneRow row;
    IdImage image;
    TableNode node;
};

TEST_F(IdCheckFaults, TheTablesAsTheyAreFindNothing) { EXPECT_TRUE(Check().empty()) << Lines(Check()); }

TEST_F(IdCheckFaults, AHotspotMovedOffItsThingIsNamed) {
    node.hotspots[0].left += 60 * 15;  // book 1's rectangle, 60 pixels to the right
    const auto problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    EXPECT_NE(problems[0].find("hotspot 0"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("book1"), std::string::npos) << problems[0];
}

TEST_F(IdCheckFaults, AHotspotFarLargerThanItsThingIsNamed) {
    node.hotspots[2].left = 0;
    node.hotspots[2].width = 360 * 15;  // book 3 is a sliver of the picture's width
    node.hotspots[2].top = 0;
    node.hotspots[2].height = 270 * 15;
    const auto problems = Check();
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    EXPECT_NE(problems[0].find("fills only"), std::string::npos) << problems[0];
}

TEST_F(IdCheckFaults, AnUnlabelledOrMissingHotspotIsNamed) {
    node.hotspots.push_back({6, 0, 15, 15, 300, 300});
    row.labels.push_back({8, false, HotspotRole::Way, {}});
    const auto problems = Check();
    ASSERT_EQ(problems.size(), 2u) << Lines(problems);
    EXPECT_NE(Lines(problems).find("hotspot 6: not labelled"), std::string::npos) << Lines(problems);
    EXPECT_NE(Lines(problems).find("hotspot 8 is labelled but no node has it"), std::string::npos) << Lines(problems);
}

TEST_F(IdCheckFaults, LabelsByTargetFitNodesWhoseHotspotsComeInOtherOrders) {
    // Book 1 labelled by where it leads, and a second node showing the
    // picture with book 1 and book 2 swapped in its row.
    for (auto& label : row.labels) {
        if (!label.byTarget && label.index <= 1)
            label = {node.hotspots[label.index].target, true, label.role, label.thing};
    }
    TableNode swapped = node;
    std::swap(swapped.hotspots[0], swapped.hotspots[1]);
    swapped.hotspots[0].index = 0;
    swapped.hotspots[1].index = 1;
    EXPECT_TRUE(CheckHotspots(row, {node, swapped}, 360, 270, &image).empty());
    row.labels.push_back({999, true, HotspotRole::Way, {}});
    const auto problems = CheckHotspots(row, {node, swapped}, 360, 270, &image);
    ASSERT_EQ(problems.size(), 1u) << Lines(problems);
    EXPECT_NE(problems[0].find("no hotspot leads to 999"), std::string::npos) << problems[0];
}

TEST(IdColours, EveryThingHasAColourOfItsOwnAndBlackIsNone) {
    std::set<Rgb> seen;
    for (int k = 1; k <= kMaxIdThings; ++k) {
        const Rgb c = IdColour(k);
        EXPECT_TRUE(seen.insert(c).second) << k;
        EXPECT_EQ(IdOfPixel(c), k);
        EXPECT_EQ(IdOfPixel({static_cast<std::uint8_t>(c[0] ^ (c[0] ? 3 : 0)), c[1], c[2]}), k) << "a near colour";
    }
    EXPECT_EQ(IdOfPixel({0, 0, 0}), 0);
    EXPECT_EQ(IdOfPixel({100, 30, 200}), 0);  // a colour between the levels is nothing
}

TEST(ArtTable, ReadsARowWithItsLabels) {
    const auto rows = ParseSceneTable(
        "# c\nP1  camera 0 1.5 -2  look 0 1 0  angle 50  DoorOpen=1\n    way 0 back 2 left\n    object 1 lever\n"
        "    moves door\n    pov sphere { 0, 1 }\n",
        "t.txt", "age");
    ASSERT_EQ(rows.size(), 1u);
    const SceneRow& row = rows[0];
    EXPECT_EQ(row.picture, "P1");
    EXPECT_EQ(row.camera, (Vector3{0, 1.5, -2}));
    EXPECT_EQ(row.angle, 50);
    ASSERT_EQ(row.state.size(), 1u);
    EXPECT_EQ(row.state[0].first, "DoorOpen");
    ASSERT_NE(row.Label(1, 0), nullptr);
    EXPECT_EQ(row.Label(1, 0)->thing, "lever");
    EXPECT_EQ(row.Label(2, 0)->role, HotspotRole::Way);
    EXPECT_EQ(row.Label(2, 0)->direction, vaskar::WayDirection::Left);
    EXPECT_EQ(row.Label(0, 0)->direction, vaskar::WayDirection::Back);
    EXPECT_EQ(row.Label(3, 0), nullptr);
    EXPECT_EQ(row.moves, std::vector<std::string>{"door"});
    EXPECT_EQ(row.pov, std::vector<std::string>{"sphere { 0, 1 }"});
    EXPECT_EQ(row.source, "t.txt:2");
}

TEST(ArtTable, RejectsMalformedRowsNamingTheLine) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"    way 0 back\n", "t.txt:1"},                                                 // a detail without a row
        {"P camera 0 0 0\n", "t.txt:1"},                                                 // too few numbers
        {"P camera 0 0 0 look 0 0 1 angle 200\n", "t.txt:1"},                            // no such angle
        {"P look 0 0 1\n", "t.txt:1"},                                                   // no camera
        {"p camera 0 0 0 look 0 0 1\n", "t.txt:1"},                                      // not in capitals
        {"P camera 0 0 0 look 0 0 1 Door=\n", "t.txt:1"},                                // a state without value
        {"P camera 0 0 0 look 0 0 1\n    way 0 up\n    way 0 up\n", "t.txt:3"},          // labelled twice
        {"P camera 0 0 0 look 0 0 1\n    way 0\n", "t.txt:2"},                           // a way without its direction
        {"P camera 0 0 0 look 0 0 1\n    way 0 1\n", "t.txt:2"},                         // a number for a direction
        {"P camera 0 0 0 look 0 0 1\n    way 0 sideways\n", "t.txt:2"},                  // no such direction
        {"P camera 0 0 0 look 0 0 1\n    object 12 x\n", "t.txt:2"},                     // no such hotspot
        {"P camera 0 0 0 look 0 0 1\n    spin 0\n", "t.txt:2"},                          // no such word
        {"P camera 0 0 0 look 0 0 1\n    pair A\n    pair B\n", "t.txt:3"},              // two pairs
        {"P camera 0 0 0 look 0 0 1\n    way to 5 up\n    object to 5 x\n", "t.txt:3"},  // one target twice
        {"P camera 0 0 0 look 0 0 1\n    way to\n", "t.txt:2"},                          // no target
    };
    for (const auto& [text, where] : cases) {
        try {
            ParseSceneTable(text, "t.txt", "age");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const vaskar::tools::ParseError& e) {
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
}

// A scene that names files from outside the tree: a font beside the ones
// the build installs, one from a package it does not, and one nobody has.
class OutsideFileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("outside_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "age");
        std::ofstream(dir_ / "common.inc") << "// no font here: ttf \"Commented.ttf\"\n";
        std::ofstream(dir_ / "age/world.inc")
            << "text { ttf \"DejaVuSerif.ttf\" \"a\" 0.1, 0 }\n"
               "text { ttf \"timrom.ttf\" \"b\" 0.1, 0 }\n"
               "text { ttf \"NoSuchFont.ttf\" \"c\" 0.1, 0 } /* png \"Commented.png\" */\n"
               "plane { y, 0 pigment { image_map { png \"fresh.png\" } } }\n";
        row_.picture = "FIXTURE";
        row_.source = "fixture/scenes.txt:1";
        row_.ageDir = dir_ / "age";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::vector<std::string> Names() const {
        return OutsideNames(PovSource({&row_, 10, 10, {}}, RenderMode::Final, dir_));
    }

    fs::path dir_;
    SceneRow row_;
};

TEST_F(OutsideFileFixture, EveryNamedFileOutsideTheTreeIsFoundAndCommentsAreNot) {
    EXPECT_EQ(Names(), (std::vector<std::string>{"DejaVuSerif.ttf", "timrom.ttf", "NoSuchFont.ttf", "fresh.png"}));
}

TEST_F(OutsideFileFixture, AMissingFileIsNamedWithItsSceneAndItsPackage) {
    const std::vector<OutsideDir> dirs{{"/usr/share/fonts/truetype/dejavu", "fonts-dejavu-core"},
                                       {dir_ / "age", "the-fixture"}};
    std::ofstream(dir_ / "age/fresh.png") << "not really";
    OutsideFiles files;
    FindOutsideFiles(Names(), "fixture/scenes.txt:1: FIXTURE", dirs, files);
    EXPECT_EQ(files.found.at("fresh.png"), dir_ / "age/fresh.png");
    EXPECT_EQ(files.found.at("DejaVuSerif.ttf"), "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    FindOutsideFiles({"timrom.ttf"}, "fixture/scenes.txt:9: SECOND", dirs, files);  // a second scene
    const auto lines = files.MissingLines();
    ASSERT_EQ(lines.size(), 2u) << Lines(lines);
    EXPECT_NE(lines[0].find("fixture/scenes.txt:1: FIXTURE: cannot find timrom.ttf"), std::string::npos);
    EXPECT_NE(lines[0].find("povray-includes"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("1 more scene(s)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("cannot find NoSuchFont.ttf"), std::string::npos);
    EXPECT_NE(lines[1].find("no package the build installs"), std::string::npos) << lines[1];

    OutsideFiles again;  // a path is refused: the name alone is looked up
    FindOutsideFiles({"../age/fresh.png"}, "S", dirs, again);
    EXPECT_TRUE(again.found.empty());
    EXPECT_EQ(again.missing.size(), 1u);
}

// The scene text is the key of the render cache the user's checkouts
// share: two checkouts at different paths make the same scenes.
TEST(SceneArt, EveryCheckoutMakesTheSameScenes) {
    const fs::path root =
        fs::temp_directory_path() / ("checkouts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::vector<std::vector<SceneRow>> checkouts;
    for (const char* name : {"one", "elsewhere/two"}) {
        fs::create_directories(root / name);
        fs::copy(kArtDir, root / name / "art", fs::copy_options::recursive);
        checkouts.push_back(ReadArt(root / name / "art"));
    }
    ASSERT_EQ(checkouts[0].size(), checkouts[1].size());
    for (std::size_t i = 0; i < checkouts[0].size(); ++i) {
        const auto& picture = Art::Get().catalogue.at(checkouts[0][i].picture);
        for (const auto mode : {RenderMode::Final, RenderMode::Id}) {
            EXPECT_EQ(
                PovSource({&checkouts[0][i], picture.width, picture.height, {}}, mode, root / "one/art"),
                PovSource({&checkouts[1][i], picture.width, picture.height, {}}, mode, root / "elsewhere/two/art"))
                << checkouts[0][i].picture;
        }
    }
    fs::remove_all(root);
}

TEST(SceneArt, EveryFileASceneTakesFromOutsideTheTreeComesWithTheBuild) {
    std::vector<std::string> missing;
    for (const auto& row : Art::Get().rows) {
        const auto& picture = Art::Get().catalogue.at(row.picture);
        OutsideFiles files;
        FindOutsideFiles(OutsideNames(PovSource({&row, picture.width, picture.height, {}}, RenderMode::Final, kArtDir)),
                         row.source + ": " + row.picture, InstalledOutsideDirs(), files);
        for (const auto& line : files.MissingLines()) missing.push_back(line);
    }
    EXPECT_TRUE(missing.empty()) << Lines(missing);
}

}  // namespace
