// tonegen's music and effects from the inside: the score's sections, the
// arranger's held chords, voice-leading, drones and breath, the ambience
// beds, the seam measures the report prints, the MP3 loop's joined edges
// and the effects' shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/common/random.h"
#include "tools/common/source_lines.h"
#include "tools/tonegen/ambience.h"
#include "tools/tonegen/arrangement.h"
#include "tools/tonegen/effects.h"
#include "tools/tonegen/loudness.h"
#include "tools/tonegen/report.h"
#include "tools/tonegen/score.h"
#include "tools/tonegen/sound_file.h"

namespace {

namespace fs = std::filesystem;
namespace tg = vaskar::tonegen;

const fs::path soundfont = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3";

// A piece of sections: four bars without the lead, the motif, then two bars
// of its own chords.
const char* sectionedBook =
    "motif m 1:1 3:1 5:2 | 4:1 3:1 2:1 1:1\n"
    "piece P.mp3\n"
    "tempo 60\nmeter 4\nkey D dorian\nmelody m\nchords 1 4\n"
    "ambience sea -12\nambience gulls -20\n"
    "section rest:4\nchords 1 1 4 4\n"
    "section m m rest:1\n"
    "section rest:4\nchords 6 6 6 5\n"
    "section melody rest:1\n"
    "part lead 73 5 2,4 100\npart pad 89 4 all 70\npart drone 49 2 1-3 70\npart bass 42 2 3 80\n"
    "end\n";

TEST(MusicSections, ReadAsWrittenWithTheirOwnChordsAndParts) {
    const auto book = tg::ParseMusicBook(sectionedBook, "m.txt");
    const auto& piece = book.pieces.at(0);
    ASSERT_EQ(piece.sections.size(), 4u);
    EXPECT_EQ(piece.sections[0].tune.size(), 1u);
    EXPECT_EQ(piece.sections[0].tune[0].restBars, 4);
    EXPECT_EQ(piece.sections[0].chords.size(), 4u);
    // The two uses of the motif and the rest are separate items, so m m rest:1 gives three.
    EXPECT_EQ(piece.sections[1].tune.size(), 3u);
    EXPECT_TRUE(piece.sections[1].chords.empty()) << "the piece's own chords";
    EXPECT_EQ(piece.sections[2].chords[3].degree, 5);
    // Passes are counted from 1, unlike the vectors here. The lead's 2,4 leaves out pass 3, and
    // the drone's 1-3 includes both its ends.
    EXPECT_TRUE(piece.parts[0].PlaysIn(2));
    EXPECT_FALSE(piece.parts[0].PlaysIn(3));
    EXPECT_TRUE(piece.parts[0].PlaysIn(4));
    EXPECT_TRUE(piece.parts[2].PlaysIn(1) && piece.parts[2].PlaysIn(3) && !piece.parts[2].PlaysIn(4));
    ASSERT_EQ(piece.ambience.size(), 2u);
    EXPECT_EQ(piece.ambience[1].kind, tg::AmbienceKind::Gulls);
    EXPECT_EQ(piece.ambience[1].levelDb, -20);
    // 4 + 5 + 4 + 3 bars of 4 s.
    EXPECT_DOUBLE_EQ(tg::PieceSeconds(book, piece), 64.0);
}

TEST(MusicSections, FaultsAreNamedWithTheirLine) {
    const struct {
        const char* lines;
        const char* error;
        // clang-format off
    } cases[] = {
        {"section m rest:x\n", "m.txt:7: 'x' is not a number"},
        {"section nothing\nend\n", "m.txt:8: P.mp3: no motif 'nothing'"},
        {"section\n", "m.txt:7: a section needs motifs or rest:BARS"},
        {"ambience rain -10\n", "m.txt:7: 'rain' is not an ambience"},
        {"part lead 0 4 1,3-2 90\n", "m.txt:7: passes '3-2' run backwards"},
    };
    // clang-format on
    for (const auto& c : cases) {
        const std::string text =
            std::string("motif m 1:4\npiece P.mp3\ntempo 60\nmelody m\nchords 1\npart lead 0 4 all 90\n") + c.lines;
        try {
            tg::ParseMusicBook(text, "m.txt");
            // Reached only if the parser accepts the text. It doesn't stop the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.lines;
        } catch (const vaskar::tools::ParseError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

struct Voices {
    std::vector<tg::Note> lead, pad, drone, bass;
};

// Sorts the notes by channel number, taking 0, 1 and 2 as lead, pad and drone and anything else as
// bass. That holds for sectionedBook, which lists its parts in this order. The tests on the whole
// music book look the channel up in arrangement.channels instead.
Voices ByPart(const tg::Arrangement& arrangement) {
    Voices v;
    for (const auto& note : arrangement.notes) {
        (note.channel == 0 ? v.lead : note.channel == 1 ? v.pad : note.channel == 2 ? v.drone : v.bass).push_back(note);
    }
    return v;
}

TEST(Arranger, TheLeadRestsWhereItsSectionsRestAndTheChordsAreHeld) {
    const auto book = tg::ParseMusicBook(sectionedBook, "m.txt");
    const auto arrangement = tg::Arrange(book, book.pieces[0]);
    const auto v = ByPart(arrangement);
    for (const auto& note : v.lead) {
        // The second section starts after four bars of 4 s, at 16 s. The 0.02 s allows for a note
        // played slightly ahead of its place.
        const bool second = note.start >= 16 - 0.02 && note.start < 48;
        // The fourth section starts after 4 + 5 + 4 = 13 bars, at 52 s. Its motif fills two bars,
        // to 60 s, and the last bar is a rest.
        const bool fourth = note.start >= 52 - 0.02 && note.start < 60;
        EXPECT_TRUE(second || fourth) << "a lead note at " << note.start;
    }
    // The motif has three notes in its first bar and four in its second. It sounds twice in the
    // second section and once in the fourth, which makes 21.
    EXPECT_EQ(v.lead.size(), 7u * 3);
    // Section 1 holds I for two bars, then IV for two: two chords of three
    // notes, not four.
    std::set<double> padStarts;
    for (const auto& note : v.pad) {
        // The limit lies short of 16 s so that a chord of the second section that comes in a
        // little early isn't counted with the first.
        if (note.start < 15.5) {
            // Rounding to whole seconds removes the small shifts in timing, and the set then
            // merges the three notes of a chord into one start.
            padStarts.insert(std::round(note.start));
            EXPECT_GE(note.length, 8.0 - 0.05);
        }
    }
    EXPECT_EQ(padStarts, (std::set<double>{0, 8}));
    EXPECT_EQ(arrangement.chordSeconds.front(), 8.0);
    // The bass holds the roots of section 3 as the pad does: 6 for 12 s, then 5.
    ASSERT_EQ(v.bass.size(), 2u);
    EXPECT_NEAR(v.bass[0].length, 12.0, 0.05);
}

TEST(Arranger, ThePadMovesByTheNearestVoices) {
    const auto book = tg::ReadMusicBook(VASKAR_MUSIC_BOOK);
    for (const auto& piece : book.pieces) {
        const auto arrangement = tg::Arrange(book, piece);
        // Stays -1 for a piece without a pad, which is then passed over. The channel is found
        // through the part's index, as parts and channels run in parallel.
        int pad = -1;
        for (std::size_t i = 0; i < piece.parts.size(); ++i) {
            if (piece.parts[i].role == tg::Role::Pad) {
                pad = arrangement.channels[i].channel;
            }
        }
        if (pad < 0) {
            continue;
        }
        SCOPED_TRACE(piece.fileName);
        std::map<long, std::vector<int>> chords;  // by start, to 50 ms
        for (const auto& note : arrangement.notes) {
            if (note.channel == pad) {
                // Notes of one chord may start a few milliseconds apart, so they are gathered in
                // slots of 50 ms: 3.99 s and 4.01 s both give slot 80. The map also puts the
                // chords in order of time, which the comparison below relies on.
                chords[std::lround(note.start / 0.05)].push_back(note.key);
            }
        }
        std::vector<int> last;
        int moves = 0;
        int total = 0;
        for (auto& [start, keys] : chords) {
            // Sorting pairs the voices from the lowest up, so that the i-th note of one chord is
            // measured against the i-th of the next.
            std::sort(keys.begin(), keys.end());
            // The first chord has nothing before it, and chords of different sizes have no
            // matching voices, so neither is measured. Each chord still becomes the one the next
            // is compared with.
            if (!last.empty() && keys.size() == last.size()) {
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    // For example 60 64 67 going to 60 65 69 adds 0 + 1 + 2 semitones over three
                    // moves, an average of 1.
                    total += std::abs(keys[i] - last[i]);
                    ++moves;
                }
            }
            last = keys;
        }
        // Without a single move the average would divide by zero and there would be nothing to
        // judge.
        ASSERT_GT(moves, 0);
        EXPECT_LE(static_cast<double>(total) / moves, 3.0) << "semitones a voice moves, on average";
    }
}

TEST(Arranger, DronesSoundTheModesThird) {
    const auto book = tg::ReadMusicBook(VASKAR_MUSIC_BOOK);
    for (const auto& piece : book.pieces) {
        const auto arrangement = tg::Arrange(book, piece);
        for (std::size_t i = 0; i < piece.parts.size(); ++i) {
            if (piece.parts[i].role != tg::Role::Drone) {
                continue;
            }
            SCOPED_TRACE(piece.fileName);
            std::set<int> classes;
            for (const auto& note : arrangement.notes) {
                if (note.channel == arrangement.channels[i].channel) {
                    // The remainder keeps the sign of the difference, so a drone note below
                    // piece.tonic would give a negative number: five semitones under gives -5, not
                    // 7, and fails the comparison.
                    classes.insert((note.key - piece.tonic) % 12);
                }
            }
            // Index 2 is the third step of the mode, 3 semitones in dorian. Comparing whole sets
            // asks for all three notes and allows no fourth.
            EXPECT_EQ(classes, (std::set<int>{0, piece.mode[2], 7})) << "tonic, the mode's third, fifth";
        }
    }
}

TEST(Arranger, BreathesDeterministically) {
    const auto book = tg::ReadMusicBook(VASKAR_MUSIC_BOOK);
    for (const auto& piece : book.pieces) {
        SCOPED_TRACE(piece.fileName);
        const auto arrangement = tg::Arrange(book, piece);
        const auto again = tg::Arrange(book, piece);
        ASSERT_EQ(arrangement.notes.size(), again.notes.size());
        // Two arrangements of the same piece must agree exactly, so the starts are compared
        // without a tolerance.
        EXPECT_EQ(arrangement.notes.back().start, again.notes.back().start) << "seeded";
        const double beat = 60.0 / piece.tempo;
        int offGrid = 0;
        std::set<int> velocities;
        for (const auto& note : arrangement.notes) {
            const double fromGrid = std::abs(note.start / beat * 4 - std::round(note.start / beat * 4)) * beat / 4;
            offGrid += fromGrid > 0.001;
            velocities.insert(note.velocity);
        }
        EXPECT_GT(offGrid, static_cast<int>(arrangement.notes.size()) / 3) << "played, not quantised";
        EXPECT_GE(velocities.size(), 15u);
        // Expression swells on the held parts, the same at both ends of the loop.
        std::map<int, std::vector<const tg::ControlChange*>> expression;
        for (const auto& control : arrangement.controls) {
            // Controller 11 is expression in MIDI, with values from 0 to 127.
            if (control.controller == 11) {
                expression[control.channel].push_back(&control);
            }
        }
        ASSERT_FALSE(expression.empty());
        for (const auto& [channel, moves] : expression) {
            // Starting at the opposite ends of the range lets the first value set both.
            int low = 127, high = 0;
            for (const auto* move : moves) {
                low = std::min(low, move->value);
                high = std::max(high, move->value);
            }
            EXPECT_GE(high - low, 30) << "channel " << channel;
            // The last value is followed by the first when the piece loops, so a large difference
            // would be heard as a jump in level.
            EXPECT_NEAR(moves.front()->value, moves.back()->value, 8) << "the swell is round the loop";
        }
        for (const auto& channel : arrangement.channels) {
            EXPECT_GT(channel.releaseCents, 0) << "longer releases";
        }
    }
}

// --- the seam ------------------------------------------------------------

// Twenty bars of 1 s: a chord of partials over a bed of noise, each bar a
// new chord. With `drop`, the texture falls away in the last 2.5 s, as a
// piece that adds parts pass by pass does when it loops.
tg::Stereo TexturedLoop(bool drop) {
    tg::Stereo loop;
    const std::size_t frames = tg::FramesFor(20.0);
    // Samples are interleaved, left then right, so a frame takes two.
    loop.samples.resize(2 * frames);
    vaskar::tools::Random random(7);
    static constexpr double roots[] = {220, 247, 196, 262};
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / tg::kStereoRate;
        // The whole second picks the chord. Second 19 has 262 and second 0 has 220, the same
        // change as from second 3 to 4, so without the drop the loop's join is a bar change like
        // the others.
        const double root = roots[static_cast<std::size_t>(t) % 4];
        const bool thin = drop && t > 17.5;
        double sound = 0;
        // Eight partials, each weaker by its number, or only the fundamental where the texture is
        // thin.
        for (int h = 1; h <= (thin ? 1 : 8); ++h) {
            sound += std::sin(2 * std::numbers::pi * root * h * t) / h;
        }
        sound = sound * (thin ? 0.12 : 0.2) + random.noise() * (thin ? 0.005 : 0.05);
        loop.samples[2 * i] = static_cast<float>(sound);
        loop.samples[2 * i + 1] = static_cast<float>(sound);
    }
    return loop;
}

TEST(Seam, APieceThatKeepsItsTexturePasses) {
    // The 1.0 is the length of a bar in TexturedLoop. Every bar changes the chord, so the seam is
    // judged against changes that the piece makes anyway and not against zero.
    const auto m = tg::MeasureSeam(TexturedLoop(false), 1.0);
    EXPECT_LE(std::abs(m.levelStepDb), 1.5);
    EXPECT_LE(m.seamChangeDb, m.barChangeDb);
}

TEST(Seam, APieceThatDropsItsTextureAtTheLoopFails) {
    const auto m = tg::MeasureSeam(TexturedLoop(true), 1.0);
    EXPECT_GT(m.seamChangeDb, m.barChangeDb);
    EXPECT_GT(std::abs(m.levelStepDb), 1.5);
}

// The process number in the name keeps test programs running side by side apart. The destructor
// removes the directory even when an ASSERT leaves the test early. Two of these in one process
// would share a path, and the first to go would take the other's files along.
struct ScratchDir {
    fs::path path = fs::temp_directory_path() / ("music_test_" + std::to_string(::getpid()));
    ScratchDir() { fs::create_directories(path); }
    ~ScratchDir() { fs::remove_all(path); }
};

TEST(Seam, TheMp3LoopIsEncodedWithItsOtherEndAround) {
    // A chord that fits the loop a whole number of times: the loop's end
    // runs on into its beginning.
    tg::Stereo loop;
    const std::size_t frames = tg::FramesFor(4.0);
    loop.samples.resize(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / tg::kStereoRate;
        // In 4 s these make 880 and 1320 whole cycles, so the wave itself has no step at the join
        // and whatever is measured there comes from the encoding.
        const double s =
            0.3 * std::sin(2 * std::numbers::pi * 220 * t) + 0.2 * std::sin(2 * std::numbers::pi * 330 * t);
        loop.samples[2 * i] = loop.samples[2 * i + 1] = static_cast<float>(s);
    }
    ScratchDir dir;
    tg::WriteLoop(dir.path / "joined.mp3", loop);
    // The same loop written the ordinary way gives the measure to compare with.
    tg::WriteSound(dir.path / "plain.mp3", loop);
    const auto joined = tg::ReadSound(dir.path / "joined.mp3");
    const auto plain = tg::ReadSound(dir.path / "plain.mp3");
    // MP3 is coded in blocks of fixed size with padding around the sound, so getting the exact
    // number of frames back is not a matter of course.
    EXPECT_EQ(joined.frames(), frames) << "the gapless decoder gives back exactly the loop";
    const auto joinedSeam = tg::MeasureSeam(joined, 1.0);
    const auto plainSeam = tg::MeasureSeam(plain, 1.0);
    // Both values are in dB, so this asks for at least 20 dB less treble change than in the plain
    // file.
    EXPECT_LT(joinedSeam.seamTrebleDb, plainSeam.seamTrebleDb - 20) << "no edge of silence smeared over the seam";
    EXPECT_LE(std::abs(joinedSeam.levelStepDb), 0.2);
}

// --- the places ----------------------------------------------------------

double BandShare(const tg::Stereo& sound, double lowHz, double highHz) {
    // Energy share of a band, from the report's third-octave measure: the
    // spectral change of a sound against silence is not what is needed, so
    // this sums a plain DFT over a few windows.
    double band = 0, total = 0;
    const std::size_t size = 2048;
    // The windows are spread over the whole sound, a sixth of its length apart. A sound of 2048
    // frames or fewer gets no window, and 0 / 0 then gives a NaN, which fails every comparison.
    for (std::size_t start = 0; start + size < sound.frames(); start += sound.frames() / 6) {
        // Bin 0, the constant offset, is left out. Taking every third bin saves time and hardly
        // moves the result, since band and total are summed over the same bins.
        for (std::size_t k = 1; k < size / 2; k += 3) {
            double re = 0, im = 0;
            for (std::size_t i = 0; i < size; ++i) {
                // Only the left channel is measured.
                const double x = sound.samples[2 * (start + i)];
                const double angle = 2 * std::numbers::pi * static_cast<double>(k * i) / size;
                re += x * std::cos(angle);
                im -= x * std::sin(angle);
            }
            const double power = re * re + im * im;
            const double hz = static_cast<double>(k) * tg::kStereoRate / size;
            total += power;
            // The lower edge belongs to the band and the upper one does not, so neighbouring bands
            // share no bin.
            band += hz >= lowHz && hz < highHz ? power : 0;
        }
    }
    return band / total;
}

TEST(Ambience, EveryBedIsALoopOfItsLengthAndSounds) {
    for (const auto kind :
         {tg::AmbienceKind::Sea, tg::AmbienceKind::Gulls, tg::AmbienceKind::Wind, tg::AmbienceKind::Cave,
          tg::AmbienceKind::Drips, tg::AmbienceKind::Air, tg::AmbienceKind::Night, tg::AmbienceKind::Jungle}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const auto bed = tg::RenderAmbience(kind, 12.0, soundfont, 3);
        ASSERT_EQ(bed.frames(), tg::FramesFor(12.0));
        // Silence has no finite level in dB, so this is the check that the bed sounds at all.
        EXPECT_TRUE(std::isfinite(tg::MeasureLoudness(bed).integratedLufs));
        // The same kind, length and seed must give the same samples, every one of them.
        EXPECT_EQ(tg::RenderAmbience(kind, 12.0, soundfont, 3).samples, bed.samples) << "seeded";
        const auto m = tg::MeasureSeam(bed, 1.0);
        EXPECT_LE(std::abs(m.levelStepDb), 3.0);
        EXPECT_LE(m.seamChangeDb, m.barChangeDb + 1.0);
    }
}

TEST(Ambience, TheSeaIsHeardInItsSpray) {
    const auto sea = tg::RenderAmbience(tg::AmbienceKind::Sea, 12.0, soundfont, 3);
    EXPECT_GT(BandShare(sea, 4000, 20000), 0.01) << "above 4 kHz";
    const auto night = tg::RenderAmbience(tg::AmbienceKind::Night, 12.0, soundfont, 3);
    EXPECT_GT(BandShare(night, 3500, 6000), 0.5) << "the crickets";
}

TEST(Ambience, ACrossFadeKeepsSteadyNoiseLevelAcrossTheJoin) {
    tg::Stereo noise;
    // Six seconds for a loop of four leave two seconds of noise past the loop's end to fade from.
    noise.samples.resize(2 * tg::FramesFor(6.0));
    vaskar::tools::Random random(11);
    for (auto& s : noise.samples) {
        s = static_cast<float>(random.noise() * 0.3);
    }
    const auto loop = tg::CrossfadeIntoLoop(noise, tg::FramesFor(4.0));
    ASSERT_EQ(loop.frames(), tg::FramesFor(4.0));
    // Sample 2N - 1 is the right channel of the last frame before 4 s, so the loop's end is the
    // noise untouched.
    EXPECT_EQ(loop.samples.back(), noise.samples[2 * tg::FramesFor(4.0) - 1]);
    // Sample 2N is the left channel of the very next frame. Going round from the loop's last frame
    // to its first therefore runs on as the unbroken noise did.
    EXPECT_NEAR(loop.samples[0], noise.samples[2 * tg::FramesFor(4.0)], 1e-3) << "the join continues the end";
    // Unrelated noises faded with straight lines would lose about 3 dB halfway, since 0.5 and 0.5
    // give 0.25 + 0.25 of the power. The narrow limit guards against a dip in level at the join.
    EXPECT_LE(std::abs(tg::MeasureSeam(loop, 0.5).levelStepDb), 0.5);
}

// --- effects -------------------------------------------------------------

TEST(Effects, ThePageHasPapersBodyAndCrackle) {
    const auto page = tg::RenderPageTurn();
    EXPECT_GT(BandShare(page, 300, 2000), 0.4) << "the body";
    // Crackle: sharp ticks stand out of the sample-to-sample change.
    int ticks = 0;
    double mean = 0;
    // Starts at 1 because each left sample is compared with the one two places before it, the left
    // sample of the previous frame.
    for (std::size_t i = 1; i < page.frames(); ++i) {
        mean += std::abs(page.samples[2 * i] - page.samples[2 * i - 2]);
    }
    mean /= static_cast<double>(page.frames());
    for (std::size_t i = 1; i < page.frames(); ++i) {
        // The threshold is a multiple of the average change, so the count doesn't depend on how
        // loud the page is. In silence nothing exceeds 0 and there are no ticks.
        ticks += std::abs(page.samples[2 * i] - page.samples[2 * i - 2]) > 6 * mean;
    }
    EXPECT_GT(ticks, 5);
}

TEST(Effects, TheClickIsDryAndTheGrindFadesIntoTheSlam) {
    const auto click = tg::RenderDoorClick(soundfont);
    auto energy = [](const tg::Stereo& s, double from, double to) {
        double sum = 0;
        // Stops at the end of the sound if that comes before the end of the span, so a short click
        // counts with what it has.
        for (std::size_t i = tg::FramesFor(from); i < std::min(s.frames(), tg::FramesFor(to)); ++i) {
            sum += s.samples[2 * i] * s.samples[2 * i] + s.samples[2 * i + 1] * s.samples[2 * i + 1];
        }
        return sum;
    };
    // What sounds after the first quarter second may hold 0.2 % of the energy, about 27 dB below
    // the whole.
    EXPECT_LT(energy(click, 0.25, 0.6), 0.002 * energy(click, 0, 0.6)) << "no hall tail";
    const auto close = tg::RenderDoorClose(soundfont);
    // The grind is dark (little above 2 kHz) and dies down before the slam
    // at 1.2 s rather than stopping at full strength.
    tg::Stereo grind;
    // Cut at 1.1 s so that the bright slam doesn't count towards the grind's share. Two samples a
    // frame make the factor of 2.
    grind.samples.assign(close.samples.begin(), close.samples.begin() + 2 * tg::FramesFor(1.1));
    EXPECT_LT(BandShare(grind, 2000, 20000), 0.05);
    // Both spans last 0.14 s, so their sums compare directly without dividing by the length.
    EXPECT_LT(energy(close, 1.05, 1.19), 0.5 * energy(close, 0.5, 0.64));
}

}  // namespace
