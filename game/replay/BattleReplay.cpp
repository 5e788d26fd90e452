/*
 * Turns a replay into lines of text and back, and moves that text to and from disk. Writing goes
 * from Save through ToText; reading goes from Load through FromText, which splits each line into
 * words and lets a LineReader check and store them. A line can only be checked against what came
 * before it, so FromText ends with checks over the whole replay. A refused text may leave the
 * replay partly filled, so callers must use it only after a true result.
 */
#include "game/replay/BattleReplay.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/KeyCode.h"
#include "engine/core/Log.h"

namespace game {

namespace {

constexpr int kMaxDifficulty = 4;
constexpr int kMaxLives = 99;
constexpr int kMouseButtons = 5;
constexpr int kMaxFingers = 64;
constexpr int kMaxScreen = 16384;
/// A frame longer than ten seconds is no frame of a running game.
constexpr int64_t kMaxFrameUs = 10'000'000;

// The views point into `line`, so its text must outlive them. A run of blanks is one separator and
// "\r" counts as a blank, so Windows line ends do no harm: "run  16667 3\r" gives "run", "16667"
// and "3".
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) {
            break;
        }
        // The last word has no blank after it; find_first_of then returns npos, which min cuts
        // down to the line's length.
        const size_t end = std::min(line.find_first_of(" \t\r", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole word must be a number: "12x" stops at the x and fails, and so does an empty word. A
// number too big for T is reported as an error instead of wrapping. `value` may already be changed
// when the range check fails, so the result has to be tested before it is used.
template <class T>
bool Number(std::string_view word, T& value, T low, T high)
{
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && value >= low && value <= high;
}

bool Coordinate(std::string_view word, float& value)
{
#ifdef __EMSCRIPTEN__
    // The browser build's standard library reads no floats with from_chars; strtof in the C locale reads
    // the same text.
    const std::string text(word);
    char* end = nullptr;
    value = std::strtof(text.c_str(), &end);
    // Both parsers accept "inf" and "nan" as floats, so the finite check is what keeps them out of
    // event positions.
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
#else
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc{} && end == word.data() + word.size() && std::isfinite(value);
#endif
}

std::string Coordinate(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value)); // nine digits: the float exactly
    return text;
}

/// Reads one line into `replay`; false with the reason in `error`.
class LineReader {
public:
    explicit LineReader(BattleReplay& replay_) : replay(replay_) {}

    bool Read(const std::vector<std::string_view>& w, std::string& error);
    // Set by the `end` line. FromText asks for this and `hasDigest`, so a file cut short is
    // refused even if each of its lines is good.
    bool ended = false;
    bool hasDigest = false;

private:
    bool ReadSetting(const std::vector<std::string_view>& w, std::string& error);
    bool ReadEvent(const std::vector<std::string_view>& w, std::string& error);

    BattleReplay& replay;
    // Total of the run counts read so far, from which the room left for the next run is worked
    // out.
    int64_t frames = 0;
};

bool LineReader::Read(const std::vector<std::string_view>& w, std::string& error)
{
    if (ended) {
        error = "text after the end";
        return false;
    }
    // Needs at least one word; FromText passes no blank lines on.
    const std::string_view what = w[0];
    // A known word with the wrong number of words after it, such as "end now", matches none of
    // these cases and is refused by ReadSetting as an unknown line.
    if (what == "end" && w.size() == 1) {
        ended = true;
        return true;
    }
    if (what == "run" && w.size() == 3) {
        BattleReplay::FrameRun run;
        // The upper bound shrinks as runs are read: after 9,999,000 frames a run may have at most
        // 1,000, and once the limit is reached no run fits. The sum can therefore neither pass
        // kMaxFrames nor overflow.
        if (!Number(w[1], run.lengthUs, int64_t{0}, kMaxFrameUs) ||
            !Number(w[2], run.count, int64_t{1}, BattleReplay::kMaxFrames - frames)) {
            error = "a frame run out of range";
            return false;
        }
        frames += run.count;
        replay.frameRuns.push_back(run);
        return true;
    }
    if (what == "digest" && w.size() == 2) {
        hasDigest = true;
        // Base 16 without a "0x" prefix, as ToText writes it. A value that does not fit 64 bits is
        // an error.
        const auto [end, problem] = std::from_chars(w[1].data(), w[1].data() + w[1].size(), replay.digest, 16);
        if (problem != std::errc{} || end != w[1].data() + w[1].size()) {
            error = "a digest that is not a hexadecimal number";
            return false;
        }
        return true;
    }
    if (what == "key" || what == "mouse-move" || what == "mouse-button" || what == "touch") {
        return ReadEvent(w, error);
    }
    return ReadSetting(w, error);
}

// `ok` starts as "exactly two words", so a setting with a missing or extra value matches no branch
// and ends as an unknown line; `screen` counts its own three words. Settings may come in any
// order, a repeated one overwrites the earlier value, and one left out keeps its default.
bool LineReader::ReadSetting(const std::vector<std::string_view>& w, std::string& error)
{
    BattleRunSettings& s = replay.settings;
    bool ok = w.size() == 2;
    const std::string_view what = w[0];
    if (ok && what == "map") {
        s.mapName = std::string(w[1]);
        // Checked here because SceneBattle::SetupOf would quietly turn a name that does not parse
        // into position 0, 0.
        ok = BattleRunner::ParseMapName(s.mapName).has_value();
    } else if (ok && what == "difficulty") {
        ok = Number(w[1], s.difficulty, 0, kMaxDifficulty);
    } else if (ok && what == "seed") {
        ok = Number(w[1], s.seed, uint64_t{0}, ~uint64_t{0});
    } else if (ok && (what == "autoplay" || what == "two-player" || what == "scene")) {
        int flag = 0;
        ok = Number(w[1], flag, 0, 1);
        (what == "autoplay" ? s.autoplay : what == "two-player" ? s.twoPlayer : replay.scene) = flag == 1;
    } else if (what == "screen" && w.size() == 3) {
        ok = Number(w[1], replay.screenWidth, 0, kMaxScreen) && Number(w[2], replay.screenHeight, 0, kMaxScreen);
    } else if (what == "keyboard") {
        // The earlier recorder drove the main tank alone from the keyboard, outside the battle scene.
        error = "a replay of the earlier keyboard recorder, which this game no longer plays back";
        return false;
    } else if (ok && what == "lives") {
        ok = Number(w[1], s.lives, 1, kMaxLives);
    } else if (ok && what == "max-frames") {
        ok = Number(w[1], s.maxFrames, int64_t{1}, BattleReplay::kMaxFrames);
    } else {
        error = "not a line of a replay: " + std::string(what);
        return false;
    }
    if (!ok) {
        error = "a value out of range for " + std::string(what);
    }
    return ok;
}

bool LineReader::ReadEvent(const std::vector<std::string_view>& w, std::string& error)
{
    using Kind = BattleReplay::Event::Kind;
    BattleReplay::Event event;
    const std::string_view what = w[0];
    // A touch has its name, frame, finger, phase, x and y; the other kinds have two values after
    // the frame.
    const size_t expected = what == "touch" ? 6 : 4;
    // The last event's frame is the lower bound for the next, which keeps the list in frame order
    // while allowing several events in one frame: after an event at 120, another at 120 passes and
    // one at 119 is refused. Playback walks the list once and depends on this order.
    const int64_t lastFrame = replay.events.empty() ? 0 : replay.events.back().frame;
    bool ok = w.size() == expected && replay.events.size() < BattleReplay::kMaxEvents &&
              Number(w[1], event.frame, lastFrame, BattleReplay::kMaxFrames - 1);
    int flag = 0;
    int phase = 0;
    if (ok && what == "key") {
        event.kind = Kind::Key;
        // The range keeps the cast to KeyCode at playback below kKeyCodeCount.
        ok = Number(w[2], event.code, 1, engine::kKeyCodeCount - 1) && Number(w[3], flag, 0, 1);
    } else if (ok && what == "mouse-button") {
        event.kind = Kind::MouseButton;
        ok = Number(w[2], event.code, 0, kMouseButtons - 1) && Number(w[3], flag, 0, 1);
    } else if (ok && what == "mouse-move") {
        event.kind = Kind::MouseMove;
        ok = Coordinate(w[2], event.position.x) && Coordinate(w[3], event.position.y);
    } else if (ok) {
        // Only a touch can get here, as Read sends just four event names to this method and the
        // other three are handled above.
        event.kind = Kind::Touch;
        ok = Number(w[2], event.code, 0, kMaxFingers - 1) &&
             Number(w[3], phase, 0, static_cast<int>(engine::TouchPhase::Canceled)) &&
             Coordinate(w[4], event.position.x) && Coordinate(w[5], event.position.y);
        // The phase was read as an int and limited to Canceled before this cast; if that check
        // failed, the event is dropped below.
        event.phase = static_cast<engine::TouchPhase>(phase);
    }
    if (!ok) {
        error = "a " + std::string(what) + " event out of range or out of order";
        return false;
    }
    event.down = flag == 1;
    replay.events.push_back(event);
    return true;
}

} // namespace

// Only the last run can grow, so the order of the frames is kept. Lengths must be equal to the
// microsecond: 16667, 16667, 16666 become a run of two and a run of one.
void BattleReplay::AddFrame(int64_t lengthUs)
{
    if (!frameRuns.empty() && frameRuns.back().lengthUs == lengthUs) {
        ++frameRuns.back().count;
    } else {
        frameRuns.push_back({lengthUs, 1});
    }
}

int64_t BattleReplay::frameCount() const
{
    int64_t count = 0;
    for (const FrameRun& run : frameRuns) {
        count += run.count;
    }
    return count;
}

// The reader needs the header first, the events in frame order and `end` last. Runs and events are
// written as separate blocks, and the frame number in each event is what ties them together.
std::string BattleReplay::ToText() const
{
    std::ostringstream out;
    out << kHeader << "\n"
        << "map " << settings.mapName << "\ndifficulty " << settings.difficulty << "\nseed " << settings.seed
        << "\nautoplay " << (settings.autoplay ? 1 : 0) << "\nscene " << (scene ? 1 : 0)
        << "\nscreen " << screenWidth << " " << screenHeight
        << "\ntwo-player " << (settings.twoPlayer ? 1 : 0)
        << "\nlives " << settings.lives << "\nmax-frames " << settings.maxFrames << "\n";
    for (const FrameRun& run : frameRuns) {
        out << "run " << run.lengthUs << " " << run.count << "\n";
    }
    for (const Event& e : events) {
        switch (e.kind) {
        case Event::Kind::Key:
            out << "key " << e.frame << " " << e.code << " " << (e.down ? 1 : 0) << "\n";
            break;
        case Event::Kind::MouseButton:
            out << "mouse-button " << e.frame << " " << e.code << " " << (e.down ? 1 : 0) << "\n";
            break;
        case Event::Kind::MouseMove:
            out << "mouse-move " << e.frame << " " << Coordinate(e.position.x) << " " << Coordinate(e.position.y)
                << "\n";
            break;
        case Event::Kind::Touch:
            out << "touch " << e.frame << " " << e.code << " " << static_cast<int>(e.phase) << " "
                << Coordinate(e.position.x) << " " << Coordinate(e.position.y) << "\n";
            break;
        }
    }
    char digestText[24];
    // Always sixteen digits, padded with zeros, which fit the buffer with their terminator.
    std::snprintf(digestText, sizeof digestText, "%016llx", static_cast<unsigned long long>(digest));
    out << "digest " << digestText << "\nend\n";
    return out.str();
}

bool BattleReplay::FromText(std::string_view text, BattleReplay& replay, std::string& error)
{
    // Starting from a fresh replay keeps values of an earlier one from showing through where the
    // text leaves a setting out.
    replay = BattleReplay();
    LineReader reader(replay);
    int lineNumber = 0;
    bool headerSeen = false;
    for (size_t at = 0; at < text.size();) {
        // A last line without a newline runs to the end of the text; `at` then moves past the size
        // and the loop stops.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        const auto words = Words(line);
        bool ok = true;
        if (!headerSeen) {
            // The header has to be the very first line: a blank line or a comment before it is
            // refused too.
            ok = headerSeen = !words.empty() && words.size() == 2 && words[0] == "tankbattle-replay" && words[1] == "1";
            if (!ok) {
                error = "not a replay of this game";
            }
        } else if (!words.empty() && !words[0].starts_with('#')) {
            ok = reader.Read(words, error);
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": " + error;
            return false;
        }
    }
    // ReadEvent could only hold events against the general limit, since runs may follow them in
    // the text. Here the real total is known: with 300 frames, the last event may be in frame 299
    // at the latest. Empty text also fails here, as nothing set the reader's flags.
    const int64_t frames = replay.frameCount();
    if (!reader.ended || !reader.hasDigest) {
        error = "the replay stops before its end";
    } else if (!replay.events.empty() && replay.events.back().frame >= frames) {
        error = "an event after the last frame";
    } else if (frames > replay.settings.maxFrames) {
        error = "more frames than the battle's bound";
    } else {
        return true;
    }
    return false;
}

bool BattleReplay::Save(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << ToText();
    // Flushed before the test, so that a write failing only when the buffer goes out, as on a full
    // disk, still shows in the stream's state.
    file.flush();
    if (!file) {
        engine::Log::Error("Replay not written to " + path);
        return false;
    }
    return true;
}

bool BattleReplay::Load(const std::string& path, BattleReplay& replay)
{
    // A replay is a few kilobytes; anything past this bound is not one of ours.
    constexpr std::uintmax_t kLargest = 64u << 20;
    std::error_code sizeError;
    // This overload reports a missing file through `sizeError` instead of throwing.
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    std::ifstream file(path, std::ios::binary);
    if (sizeError || !file) {
        engine::Log::Error("Replay " + path + " cannot be read");
        return false;
    }
    std::string error;
    // Tested before the buffer is allocated, so a huge file costs no memory.
    if (size > kLargest) {
        error = "larger than any replay";
    } else {
        std::string text(static_cast<size_t>(size), '\0');
        file.read(text.data(), static_cast<std::streamsize>(size));
        // Cut to what was really read, in case the file became shorter after its size was taken.
        text.resize(static_cast<size_t>(file.gcount()));
        if (FromText(text, replay, error)) {
            return true;
        }
    }
    engine::Log::Error("Replay " + path + " refused: " + error);
    return false;
}

} // namespace game
