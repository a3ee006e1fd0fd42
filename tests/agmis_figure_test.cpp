// Agmis is one figure: every picture whose catalogue line names him draws
// him with the model in art/agmis.inc. Its scene text holds that file once
// and calls the model outside it, no scene builds a figure of him anywhere
// else, and the pose a picture asks for is one its world poses with the
// model. The check is shown to catch a second figure, a missing model and
// a pose nobody draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tools/common/catalogue.h"
#include "tools/common/source_lines.h"
#include "tools/scenegen/art_table.h"
#include "tools/scenegen/pov_source.h"

namespace {

namespace fs = std::filesystem;
using namespace vaskar::scenegen;

const fs::path kArtDir = VASKAR_ART_DIR;
const fs::path kCatalogue = fs::path(VASKAR_SOURCE_DIR) / "resources/pictures.txt";
const std::string kModelMark = "// ---- agmis.inc\n";

// The scene text split into the model file as written in and all the rest.
struct SplitScene {
    int models = 0;  // how many times the model file is written in whole
    std::string rest;
};

SplitScene Split(const std::string& source, const std::string& model) {
    const std::string written = kModelMark + model;
    SplitScene split;
    std::size_t from = 0;
    for (std::size_t at = source.find(written); at != std::string::npos; at = source.find(written, from)) {
        ++split.models;
        split.rest += source.substr(from, at - from);
        from = at + written.size();
    }
    split.rest += source.substr(from);
    return split;
}

// The poses a world draws: each `#case (N)` whose lines up to its #break
// call the model.
std::set<int> PosesDrawn(const std::string& rest) {
    std::set<int> poses;
    static const std::regex kCase(R"(#case \((\d+)\)([\s\S]*?)#break)");
    for (std::sregex_iterator it(rest.begin(), rest.end(), kCase), end; it != end; ++it) {
        if ((*it)[2].str().find("AgmisFigure(") != std::string::npos) poses.insert(std::stoi((*it)[1].str()));
    }
    return poses;
}

// What is wrong with one picture's scene text; `shows` says its catalogue
// line names Agmis, `pose` is the AgmisPose its row sets (0 none), `model`
// the text of agmis.inc.
std::vector<std::string> FigureFaults(const std::string& picture, bool shows, int pose, const std::string& source,
                                      const std::string& model) {
    std::vector<std::string> faults;
    const SplitScene split = Split(source, model);
    static const std::regex kOwnMacro(R"(#macro\s+Agmis\w*)");
    if (std::regex_search(split.rest, kOwnMacro)) {
        faults.push_back(picture + ": builds a figure of Agmis outside agmis.inc");
    }
    if (pose != 0 && !shows) faults.push_back(picture + ": poses Agmis, but its catalogue line does not name him");
    if (!shows) return faults;
    if (split.models != 1) {
        faults.push_back(picture + ": writes in agmis.inc " + std::to_string(split.models) + " times, not once");
    }
    const bool calls =
        split.rest.find("AgmisFigure(") != std::string::npos || split.rest.find("AgmisBust(") != std::string::npos;
    if (!calls) faults.push_back(picture + ": never calls the model");
    if (pose != 0 && !PosesDrawn(split.rest).contains(pose)) {
        faults.push_back(picture + ": asks for pose " + std::to_string(pose) + ", which its world does not draw");
    }
    return faults;
}

int PoseOf(const SceneRow& row) {
    for (const auto& [name, value] : row.state) {
        if (name == "AgmisPose") return std::stoi(value);
    }
    return 0;
}

std::string Lines(const std::vector<std::string>& lines) {
    return std::accumulate(lines.begin(), lines.end(), std::string(),
                           [](std::string all, const std::string& l) { return std::move(all) + "\n  " + l; });
}

TEST(AgmisFigure, EveryPictureOfHimIsDrawnFromTheOneModel) {
    std::map<std::string, vaskar::tools::Picture> catalogue;
    for (auto& picture : vaskar::tools::ReadCatalogue(kCatalogue)) catalogue[picture.name] = picture;
    const std::string model = vaskar::tools::ReadTextFile(kArtDir / "agmis.inc");
    ASSERT_NE(model.find("#macro AgmisFigure("), std::string::npos);
    std::vector<std::string> faults;
    std::set<int> poses;
    int pictures = 0;
    for (const auto& row : ReadArt(kArtDir)) {
        const auto& picture = catalogue.at(row.picture);
        const bool shows = picture.text.find("Agmis") != std::string::npos;
        pictures += shows;
        if (PoseOf(row) != 0) poses.insert(PoseOf(row));
        const auto found =
            FigureFaults(row.picture, shows, PoseOf(row),
                         PovSource({&row, picture.width, picture.height, {}}, RenderMode::Final, kArtDir), model);
        faults.insert(faults.end(), found.begin(), found.end());
    }
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    // The door view, the nine lines of the conversation and the portrait.
    EXPECT_EQ(pictures, 11);
    EXPECT_EQ(poses.size(), 10u);
}

// A scene in the shape scenegen writes: the model file marked where it is
// written in, then the world.
std::string Scene(const std::string& model, const std::string& world) {
    return "#declare AgmisPose = 3;\n// ---- common.inc\n#declare Shared = 1;\n" + model + "// ---- world.inc\n" +
           world;
}

const std::string kModelText = "#macro AgmisFigure(P)\n#end\n";
const std::string kModel = kModelMark + kModelText;
const std::string kPosed = "#switch (AgmisPose)\n#case (3)\n  AgmisFigure(1)\n#break\n#end\n";

TEST(AgmisFigureFaults, AScenePosedWithTheModelPasses) {
    EXPECT_TRUE(FigureFaults("P", true, 3, Scene(kModel, kPosed), kModelText).empty());
    EXPECT_TRUE(FigureFaults("P", true, 0, Scene(kModel, "object { AgmisBust(1) }\n"), kModelText).empty());
    EXPECT_TRUE(FigureFaults("P", false, 0, Scene(kModel, ""), kModelText).empty());
}

TEST(AgmisFigureFaults, EachFaultIsNamed) {
    struct Case {
        const char* what;
        bool shows;
        int pose;
        std::string source;
        const char* fault;
    };
    const std::vector<Case> cases{
        {"a second figure", true, 3, Scene(kModel, "#macro AgmisOld(P)\n#end\n" + kPosed), "outside agmis.inc"},
        {"no model", true, 0, Scene("", "AgmisFigure(1)\n"), "0 times, not once"},
        {"the model never called", true, 0, Scene(kModel, "sphere { 0, 1 }\n"), "never calls the model"},
        {"a pose not drawn", true, 4, Scene(kModel, kPosed), "pose 4"},
        {"a pose with nobody named", false, 3, Scene(kModel, kPosed), "does not name him"},
    };
    for (const auto& c : cases) {
        const auto faults = FigureFaults("P", c.shows, c.pose, c.source, kModelText);
        ASSERT_EQ(faults.size(), 1u) << c.what << Lines(faults);
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.what << ": " << faults[0];
    }
}

}  // namespace
