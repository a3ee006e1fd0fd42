// scenegen: renders the scene pictures, one POV-Ray scene per picture.
//
//     scenegen --art DIR --out DIR --ids DIR --cache DIR --work DIR [-j N] [--check] [--hints FILE] CATALOGUE...
//     scenegen --hotspots CATALOGUE...
//
// Every catalogued picture marked @render has a row in art/<age>/scenes.txt
// and every row a picture marked @render. Each is rendered at its
// catalogued size into --out, and where its hotspots name things, an ID
// render (things in flat colours, no light) goes into --ids as NAME.png.
// A render is kept in --cache under the hash of everything that makes it,
// so only pictures whose scene changed are rendered again. Before anything
// renders, every file a scene takes from outside the tree (a font, say) is
// looked up; a missing one stops the run with one line per file, and the
// first render that fails stops the rest. --check then
// reports every hotspot the ID renders fail. --hints writes the game's
// hint table: every hotspot's kind, a way's direction, a thing's pixels
// from its ID render. --hotspots lists every
// picture's hotspots in pixels, node by node, for whoever places a camera.
#include <cairo.h>
#include <algorithm>
#include <atomic>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <thread>

#include <xxhash.h>

#include "media/cairo_handles.h"
#include "tools/common/atomic_file.h"
#include "tools/common/catalogue.h"
#include "tools/common/source_lines.h"
#include "tools/common/worker_pool.h"
#include "tools/picgen/encode.h"
#include "tools/scenegen/age_scenes.h"
#include "tools/scenegen/art_table.h"
#include "tools/scenegen/hint_file.h"
#include "tools/scenegen/id_check.h"
#include "tools/scenegen/outside_files.h"
#include "tools/scenegen/pov_source.h"
#include "tools/scenegen/povray.h"

namespace {

namespace fs = std::filesystem;
using namespace vaskar::scenegen;
using vaskar::tools::Picture;

// Bump when the way a scene turns into a picture changes outside the
// scene text (encoder, options).
constexpr const char* kRecipe = "scenegen 1";
constexpr int kJpegQuality = 82;

// Adaptive anti-aliasing without jitter, fine enough that no texture
// sparkles from one pixel to the next.
const std::vector<std::string> kFinalOptions{"+Q9", "+A0.08", "+AM2", "+R2", "-J", "+WT1"};
const std::vector<std::string> kIdOptions{"+Q5", "-A", "File_Gamma=1.0", "+WT1"};

struct Options {
    fs::path art, out, ids, cache, work, hints;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool check = false;
    bool hotspots = false;
    std::vector<fs::path> catalogues;
};

[[noreturn]] void Usage() {
    std::cerr << "usage: scenegen --art DIR --out DIR --ids DIR --cache DIR --work DIR [-j N] [--check] [--hints FILE] "
                 "CATALOGUE...\n"
                 "       scenegen --hotspots CATALOGUE...\n";
    std::exit(2);
}

Options ParseArguments(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> fs::path {
            if (++i >= argc) Usage();
            return argv[i];
        };
        if (arg == "--art")
            options.art = value();
        else if (arg == "--out")
            options.out = value();
        else if (arg == "--ids")
            options.ids = value();
        else if (arg == "--cache")
            options.cache = value();
        else if (arg == "--work")
            options.work = value();
        else if (arg == "--hints")
            options.hints = value();
        else if (arg == "-j") {
            const std::string n = value();
            options.jobs = static_cast<unsigned>(std::clamp(std::atoi(n.c_str()), 1, 64));
        } else if (arg == "--check")
            options.check = true;
        else if (arg == "--hotspots")
            options.hotspots = true;
        else if (arg.starts_with("-"))
            Usage();
        else
            options.catalogues.emplace_back(arg);
    }
    if (options.catalogues.empty() ||
        (!options.hotspots && (options.art.empty() || options.out.empty() || options.ids.empty() ||
                               options.cache.empty() || options.work.empty()))) {
        Usage();
    }
    return options;
}

std::string Hash(const std::string& recipe, const std::string& source) {
    const std::string all = recipe + '\n' + source;
    const XXH128_hash_t h = XXH3_128bits(all.data(), all.size());
    std::ostringstream out;
    out << std::hex << std::setfill('0') << std::setw(16) << h.high64 << std::setw(16) << h.low64;
    return out.str();
}

std::string Join(const std::vector<std::string>& words) {
    std::string text;
    for (const auto& w : words) text += w + ' ';
    return text;
}

void CopyAtomically(const fs::path& from, const fs::path& to) {
    vaskar::tools::PendingFile pending(to);
    fs::copy_file(from, pending.TempPath(), fs::copy_options::overwrite_existing);
    pending.Commit();
}

struct Job {
    const Picture* picture = nullptr;
    const SceneRow* row = nullptr;
    SceneInput input;
    std::vector<std::string> outside;  // the outside files its scene names
};

std::string FileHash(const fs::path& file) {
    const std::string bytes = vaskar::tools::ReadTextFile(file);
    return Hash("", bytes);
}

class Renderer {
public:
    // `outside` maps each outside file's name to the hash of its bytes.
    Renderer(const Options& options, std::map<std::string, std::string> outside)
        : options_(options), outside_(std::move(outside)) {}

    // Renders (or takes from the cache) one picture and its ID render.
    void Make(const Job& job) {
        const std::string stem = job.picture->name;
        const std::string finalSource = PovSource(job.input, RenderMode::Final, options_.art);
        const std::string finalKey = Hash(kRecipe + Join(kFinalOptions) + Outside(job), finalSource);
        const std::string extension(vaskar::tools::ExtensionFor(job.picture->format));
        const fs::path cached = options_.cache / (finalKey + extension);
        if (!fs::exists(cached)) {
            const auto run = Render(stem, finalSource, Arguments(job, kFinalOptions));
            if (!run.ok) throw std::runtime_error(run.message);
            CopyAtomically(Encode(run.image, *job.picture), cached);
            ++rendered;
        }
        CopyAtomically(cached, options_.out / vaskar::tools::FileNameFor(*job.picture));

        if (IdThings(*job.row).empty()) {
            fs::remove(options_.ids / (stem + ".png"));
            return;
        }
        const std::string idSource = PovSource(job.input, RenderMode::Id, options_.art);
        const std::string idKey = Hash(kRecipe + Join(kIdOptions) + Outside(job), idSource);
        const fs::path idCached = options_.cache / (idKey + ".id.png");
        if (!fs::exists(idCached)) {
            const auto run = Render(stem + ".id", idSource, Arguments(job, kIdOptions));
            if (!run.ok) throw std::runtime_error(run.message);
            CopyAtomically(run.image, idCached);
        }
        CopyAtomically(idCached, options_.ids / (stem + ".png"));
    }

    std::atomic<int> rendered{0};

private:
    // The outside files a scene uses are part of what makes it.
    std::string Outside(const Job& job) const {
        std::string text;
        for (const auto& name : job.outside) text += '\n' + name + ' ' + outside_.at(name);
        return text;
    }

    // POV-Ray now and then fails to start its worker threads on a machine
    // under heavy load; a second try settles it.
    PovrayRun Render(const std::string& stem, const std::string& source, const std::vector<std::string>& words) {
        auto run = RunPovray(options_.work, stem, source, words);
        return run.ok ? run : RunPovray(options_.work, stem, source, words);
    }

    // The size options, then the mode's own.
    static std::vector<std::string> Arguments(const Job& job, const std::vector<std::string>& mode) {
        std::vector<std::string> words{"+W" + std::to_string(job.input.width), "+H" + std::to_string(job.input.height)};
        words.insert(words.end(), mode.begin(), mode.end());
        return words;
    }

    // The rendered PNG in the catalogue's format, written beside it.
    fs::path Encode(const fs::path& png, const Picture& picture) {
        const vaskar::SurfaceHandle surface(cairo_image_surface_create_from_png(png.c_str()));
        if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
            throw std::runtime_error(png.string() + ": povray wrote no readable PNG");
        }
        const auto bytes = picture.format == vaskar::tools::ImageFormat::Jpeg
                               ? vaskar::EncodeJpeg(surface.get(), kJpegQuality)
                               : vaskar::picgen::Encode(surface.get(), picture.format);
        const fs::path encoded = fs::path(png).replace_extension(vaskar::tools::ExtensionFor(picture.format));
        vaskar::tools::WriteFileAtomically(encoded, bytes);
        return encoded;
    }

    const Options& options_;
    const std::map<std::string, std::string> outside_;
};

std::vector<PixelRect> HotspotRects(const std::vector<TableNode>* nodes, int width, int height) {
    std::vector<PixelRect> rects;
    if (nodes && !nodes->empty()) {
        for (const auto& h : nodes->front().hotspots) rects.push_back(h.Pixels(width, height));
    }
    return rects;
}

int ListHotspots(const std::vector<Picture>& pictures) {
    const auto tables = NodesByPicture();
    for (const auto& picture : pictures) {
        const auto found = tables.find(picture.name);
        if (found == tables.end()) continue;
        std::cout << picture.name << ' ' << picture.width << 'x' << picture.height << '\n';
        for (const auto& node : found->second) {
            std::cout << "    " << node.age << " node " << node.node << ":";
            for (const auto& h : node.hotspots) {
                const PixelRect r = h.Pixels(picture.width, picture.height);
                std::cout << "  [" << h.index << "] ->" << h.target << " (" << r.x0 << ',' << r.y0 << ")-(" << r.x1
                          << ',' << r.y1 << ')';
            }
            std::cout << '\n';
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseArguments(argc, argv);
    try {
        const auto catalogue = vaskar::tools::ReadCatalogues(options.catalogues);
        if (options.hotspots) return ListHotspots(catalogue);

        const auto rows = ReadArt(options.art);
        std::map<std::string, const SceneRow*> rowOf;
        for (const auto& row : rows) rowOf[row.picture] = &row;
        const auto tables = NodesByPicture();

        std::vector<Job> jobs;
        std::vector<std::string> errors;
        for (const auto& picture : catalogue) {
            const bool render = picture.kind == vaskar::tools::PictureKind::Render;
            const auto row = rowOf.find(picture.name);
            if (render != (row != rowOf.end())) {
                errors.push_back(render ? picture.source + ":" + std::to_string(picture.line) + ": " + picture.name +
                                              " is marked @render but has no row under art/"
                                        : row->second->source + ": " + picture.name + " is not marked @render");
                continue;
            }
            if (!render) continue;
            const auto nodes = tables.find(picture.name);
            const auto* nodeList = nodes == tables.end() ? nullptr : &nodes->second;
            jobs.push_back(
                {&picture,
                 row->second,
                 {row->second, picture.width, picture.height, HotspotRects(nodeList, picture.width, picture.height)},
                 {}});
            rowOf.erase(row);
        }
        for (const auto& [name, row] : rowOf) {
            errors.push_back(row->source + ": " + name + " is not in the catalogue");
        }
        if (!errors.empty()) {
            for (const auto& e : errors) std::cerr << "scenegen: " << e << '\n';
            return 1;
        }

        // One picture of each world first: a world that does not parse fails
        // within the first few renders, not after the worlds before it.
        {
            std::set<fs::path> seen;
            std::stable_partition(jobs.begin(), jobs.end(),
                                  [&](const Job& job) { return seen.insert(job.row->ageDir).second; });
        }
        OutsideFiles outside;
        for (auto& job : jobs) {
            job.outside = OutsideNames(PovSource(job.input, RenderMode::Final, options.art));
            FindOutsideFiles(job.outside, job.row->source + ": " + job.picture->name, InstalledOutsideDirs(), outside);
        }
        if (!outside.missing.empty()) {
            for (const auto& line : outside.MissingLines()) std::cerr << "scenegen: " << line << '\n';
            return 1;
        }

        for (const auto& dir : {options.out, options.ids, options.cache, options.work}) fs::create_directories(dir);
        std::map<std::string, std::string> outsideHashes;
        for (const auto& [name, path] : outside.found) {
            CopyAtomically(path, options.work / name);
            outsideHashes[name] = FileHash(path);
        }
        Renderer renderer(options, std::move(outsideHashes));
        std::vector<std::string> failures;
        for (const auto& failure : vaskar::tools::RunTasks(
                 jobs.size(), options.jobs, [&](std::size_t i) { renderer.Make(jobs[i]); },
                 vaskar::tools::OnFailure::StartNoMore)) {
            const Job& job = jobs[failure.index];
            failures.push_back(job.row->source + ": " + job.picture->name + ": " + failure.what);
        }
        for (const auto& e : failures) std::cerr << "scenegen: " << e << '\n';
        if (!failures.empty()) {
            std::cerr << "scenegen: stopped after the first failed render; the rest were not started\n";
            return 1;
        }
        std::cout << "scenegen: " << jobs.size() << " scene pictures, " << renderer.rendered << " rendered\n";

        if (!options.hints.empty()) {
            std::string text = "# Written by scenegen from art/*/scenes.txt and the ID renders.\n";
            for (const auto& job : jobs) {
                std::optional<IdImage> image;
                if (!IdThings(*job.row).empty()) image = IdImage::Load(options.ids / (job.picture->name + ".png"));
                text += HintLines(*job.row, image ? &*image : nullptr);
            }
            vaskar::tools::WriteFileAtomically(
                options.hints, std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
        }

        if (options.check) {
            int problems = 0;
            for (const auto& job : jobs) {
                const auto nodes = tables.find(job.picture->name);
                if (nodes == tables.end()) continue;
                std::optional<IdImage> image;
                if (!IdThings(*job.row).empty()) image = IdImage::Load(options.ids / (job.picture->name + ".png"));
                for (const auto& p : CheckHotspots(*job.row, nodes->second, job.input.width, job.input.height,
                                                   image ? &*image : nullptr)) {
                    std::cerr << "scenegen: " << job.row->source << ": " << p << '\n';
                    ++problems;
                }
            }
            if (problems) return 1;
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "scenegen: " << e.what() << '\n';
        return 1;
    }
}
