/*
 * Turns argv into LaunchOptions through one table, whose rows join an option's name and help text
 * to the function that stores its value, so parsing and the usage text draw on the same rows.
 * Parse sets where complaints go, Read walks the arguments and applies their rows, and Consistent
 * then judges the combination as a whole. The first complaint ends the parse and the caller gets
 * no options. The complaint target is a file-wide pointer, so parses must not overlap.
 */
#include "game/app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

/// Where a parse's complaint goes: stderr, or the caller's text (the page says it on one line of its own).
std::string* complaintSink = nullptr;

void Complain(const std::string& message)
{
    // The caller's text is overwritten, not appended to, and gets neither the program's name nor a
    // line end.
    if (complaintSink) {
        *complaintSink = message;
    } else {
        std::fprintf(stderr, "tankbattle: %s\n", message.c_str());
    }
}

/// A whole number in [low, high] from an option's value, or nothing after a message.
std::optional<long long> NumberOption(std::string_view option, std::string_view value, long long low, long long high)
{
    // strtoll needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string text(value);
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    // `end` must reach the terminator, so "12x" is refused at the x. Empty text also leaves `end`
    // on a terminator and therefore needs its own test. For --land, 13 passes and 14 is above
    // `high`.
    if (text.empty() || *end != '\0' || errno == ERANGE || number < low || number > high) {
        Complain(std::string(option) + " needs a number from " + std::to_string(low) + " to " + std::to_string(high));
        return std::nullopt;
    }
    return number;
}

/// An option that stores a whole number in [low, high] into `field`.
template <typename Field>
std::function<bool(LaunchOptions&, std::string_view)> Number(std::string_view name, Field LaunchOptions::*field,
                                                             long long low, long long high)
{
    // The function keeps `name` as a view, so the characters must outlive the table; the rows pass
    // string literals.
    return [name, field, low, high](LaunchOptions& options, std::string_view value) {
        const auto number = NumberOption(name, value, low, high);
        if (number) {
            // The field must have a value_type, as std::optional does; an option that was not
            // given then differs from one given as 0. The cast does not check anything, so a row's
            // limits have to fit that type.
            options.*field = static_cast<typename Field::value_type>(*number);
        }
        return number.has_value();
    };
}

/// An option that stores its text into `field`.
std::function<bool(LaunchOptions&, std::string_view)> Text(std::string LaunchOptions::*field)
{
    return [field](LaunchOptions& options, std::string_view value) {
        options.*field = std::string(value);
        return true;
    };
}

/// A switch that sets `field`.
std::function<bool(LaunchOptions&, std::string_view)> Switch(bool LaunchOptions::*field)
{
    return [field](LaunchOptions& options, std::string_view) {
        options.*field = true;
        return true;
    };
}

bool Frames(LaunchOptions& options, std::string_view value)
{
    const std::string text(value);
    char* end = nullptr;
    const long frames = std::strtol(text.c_str(), &end, 10);
    // Overflow needs no errno test here: strtol then returns LONG_MAX or LONG_MIN, and both lie
    // outside 1 to 10'000'000. That upper limit also keeps the cast to int exact. Zero is refused
    // because Consistent takes a count above 0 as the sign that frames were asked for.
    if (text.empty() || *end != '\0' || frames <= 0 || frames > 10'000'000) {
        Complain("--frames needs a positive number");
        return false;
    }
    options.frames = static_cast<int>(frames);
    return true;
}

// A row holds the name to match, the placeholder of its value (empty for a switch), the usage
// text's left column, the help, the storing function, and a last flag that admits the
// "--name=value" form. The placeholder is more than help: Read takes a following argument only
// when it is not empty. Usage lists the rows in this order.
const CommandLine::Option kOptions[] = {
    {"--help", "", "--help", "this list", Switch(&LaunchOptions::help)},
    {"-h", "", "", "", Switch(&LaunchOptions::help)},
    {"--headless", "", "--headless", "run without a window (with --frames and --screenshot)",
     Switch(&LaunchOptions::headless)},
    {"--frames", "N", "--frames N", "stop after N frames", Frames},
    {"--screenshot", "FILE", "--screenshot FILE", "save the last frame as a PNG picture",
     Text(&LaunchOptions::screenshot)},
    {"--tour", "DIR", "--tour DIR",
     "with --headless: pictures of the title, the land map, every menu and\n"
     "the battle with each of its menus, in each language at 16:9, 4:3,\n"
     "16:10, 19.5:9 and 21:9",
     Text(&LaunchOptions::tour)},
    {"--gallery", "FILE", "--gallery FILE", "a PNG picture of every sprite of the game's atlases",
     Text(&LaunchOptions::gallery)},
    {"--land", "L", "--land L --area A", "open the battle of land L (0-13), area A (0-9; its screens show A + 1)",
     Number("--land", &LaunchOptions::land, 0, 13)},
    {"--area", "A", "", "", Number("--area", &LaunchOptions::area, 0, 9)},
    {"--difficulty", "D", "--difficulty D",
     "with --land, --map or --play-code: 0 normal, 1 hard, 2 very hard, 3 crazy, 4 easy (stored)",
     Number("--difficulty", &LaunchOptions::difficulty, 0, 4)},
    {"--seed", "S", "--seed S", "with --land or --map: the battle's random numbers start from S",
     Number("--seed", &LaunchOptions::seed, 0, 1'000'000'000'000LL)},
    {"--autoplay", "", "--autoplay",
     "with --land: the computer drives your tank (this run only); with\n"
     "--headless the battle is played to its end and its outcome printed",
     Switch(&LaunchOptions::autoplay)},
    {"--two-players", "", "--two-players",
     "with --land: two players on one keyboard (this run only): W A S D and\n"
     "left Shift, the arrows and right Shift",
     Switch(&LaunchOptions::twoPlayers)},
    {"--replay", "FILE", "--replay FILE",
     "play a recorded battle back (in the window, or with --headless without one);\n"
     "its end state must match the recording",
     Text(&LaunchOptions::replay)},
    {"--record", "FILE", "--record FILE", "play the battle of --map in a window, as in the game, and record it",
     Text(&LaunchOptions::record)},
    {"--map", "NAME", "--map NAME", "with --record: the stored map (CoreMap-00000-0), --difficulty 0..4, --seed N",
     [](LaunchOptions& options, std::string_view value) {
         options.recording.mapName = std::string(value);
         // Consistent needs this flag to refuse --map without --record.
         options.mapGiven = true;
         return true;
     }},
    {"--map-code", "FILE", "--map-code FILE", "print the share code of the stored map FILE (.json)",
     Text(&LaunchOptions::mapCodeFile)},
    {"--play-code", "CODE", "--play-code CODE",
     "open a battle on the board of a share code, as --land does (with --difficulty,\n"
     "--seed, --autoplay); a refused code prints why and exits with 2",
     [](LaunchOptions& options, std::string_view value) {
         // An empty code is still a code to refuse, not a missing option.
         options.playCode = value.empty() ? std::string(" ") : std::string(value);
         return true;
     }},
    {"--edit-code", "CODE", "--edit-code CODE",
     "open the construction scene on the board of a share code (the page's #map= link)",
     Text(&LaunchOptions::editCode)},
    {"--data", "DIR", "--data DIR", "keep settings and progress in DIR instead of the user's data folder",
     [](LaunchOptions& options, std::string_view) {
         // Only the fact that a folder was named is kept; the folder itself is not stored in these
         // options.
         options.ownData = true;
         return true;
     },
     true},
    {"--assets", "DIR", "--assets DIR", "read the game's assets from DIR",
     [](LaunchOptions&, std::string_view) { return true; }, true},
    {"--font", "FILE", "--font FILE", "draw text with this font", [](LaunchOptions&, std::string_view) { return true; },
     true},
};

/// Width of the usage text's column of option names.
constexpr size_t kColumn = 21;

} // namespace

std::span<const CommandLine::Option> CommandLine::Options() { return kOptions; }

std::string CommandLine::Usage()
{
    std::string usage = "usage: tankbattle [options]\n";
    for (const Option& option : kOptions) {
        // Rows without a left column, -h and --area, are accepted by Read but not listed.
        if (option.shown.empty()) {
            continue;
        }
        std::string line = "  " + std::string(option.shown);
        // Help starts at column 23: "  --help" has 8 characters and gets 15 spaces. A name too
        // long for the column still gets one space.
        line.resize(std::max(line.size() + 1, kColumn + 2), ' ');
        std::string_view help = option.help;
        // Each line break in the help is followed by 23 spaces, so continuation lines stay under
        // the first. What remains after the last break is added below the loop.
        for (size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
            line += std::string(help.substr(0, end)) + "\n" + std::string(kColumn + 2, ' ');
            help.remove_prefix(end + 1);
        }
        usage += line + std::string(help) + "\n";
    }
    return usage;
}

// Only the exact name matches, so a shortened "--frame" is unknown. The result points into the
// static table and stays valid.
const CommandLine::Option* CommandLine::Find(std::string_view name)
{
    for (const Option& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

std::optional<LaunchOptions> CommandLine::Parse(int argc, char** argv, std::string* complaint)
{
    complaintSink = complaint;
    std::optional<LaunchOptions> options = Read(argc, argv);
    // Cleared so that no later complaint writes to a string its caller may have destroyed.
    complaintSink = nullptr;
    return options;
}

std::optional<LaunchOptions> CommandLine::Read(int argc, char** argv)
{
    LaunchOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::optional<std::string_view> value;
        // The split is at the first equals sign, so "--data=a=b" gives the name --data and the
        // value "a=b". Both parts are views into argv.
        if (const size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        const Option* option = Find(arg);
        // An option that takes a value fits only if an argument follows, so a closing "--seed" is
        // refused.
        const bool takesValue = option && !option->value.empty();
        // "--name=value" only for the platform's options; any other option's value is the next argument.
        const bool fits = option && (value ? option->platform : !takesValue || i + 1 < argc);
        if (!fits) {
            Complain(std::string("unknown or incomplete option ") + argv[i]);
            return std::nullopt;
        }
        if (takesValue && !value) {
            // The next argument is taken whatever it looks like: "--screenshot --headless" names a
            // file "--headless". Advancing i keeps the loop from reading it again as an option.
            value = argv[++i];
        }
        // A false result needs no message here, since the storing function has already complained.
        if (!option->apply(options, value.value_or(""))) {
            return std::nullopt;
        }
    }
    // Checked only after the last argument, so the order of options does not matter: "--area 3
    // --land 2" is accepted.
    if (!Consistent(options)) {
        return std::nullopt;
    }
    return options;
}

// Runs its checks in order and stops at the first that fails. The options are not const because a
// recording takes over the difficulty and seed at the end.
bool CommandLine::Consistent(LaunchOptions& options)
{
    // An option that would do nothing in the mode asked for is refused, so that nobody waits on it.
    if (options.area && !options.land) {
        Complain("--area goes with --land");
        return false;
    }
    if (options.mapGiven && options.record.empty()) {
        Complain("--map goes with --record");
        return false;
    }
    const bool picture = options.frames > 0 || !options.screenshot.empty();
    if (picture && options.autoplay && options.headless) {
        Complain("--frames and --screenshot do nothing with --headless --autoplay, which plays the battle to its end");
        return false;
    }
    // The runs of their own: one at a time, and none of them takes a picture or opens a battle of the campaign.
    const int runs = !options.tour.empty() + !options.gallery.empty() + !options.replay.empty() + !options.record.empty();
    // Each option that is set adds 1, so --tour together with --replay makes 2 and is refused.
    if (runs > 1) {
        Complain("--tour, --gallery, --replay and --record go one at a time");
        return false;
    }
    // --headless is not tested, as --tour and --replay work with it. Difficulty and seed are left
    // to the last check, because --record uses them.
    if (runs == 1 && (picture || options.battle() || options.autoplay || options.twoPlayers)) {
        Complain("--frames, --screenshot, --land, --area, --autoplay and --two-players do nothing with --tour, --gallery, "
                 "--replay or --record");
        return false;
    }
    if (!options.record.empty()) {
        // The recording keeps its own default for whatever was not given.
        options.recording.difficulty = options.difficulty.value_or(options.recording.difficulty);
        options.recording.seed = options.seed.value_or(options.recording.seed);
    } else if ((options.autoplay || options.twoPlayers || options.difficulty || options.seed) && !options.battle()) {
        // "--tour out --seed 5" ends here: it passes the checks above, but no battle would use the
        // seed.
        Complain("--autoplay, --two-players, --difficulty and --seed go with --land and --area, or --play-code");
        return false;
    }
    return true;
}

} // namespace game
