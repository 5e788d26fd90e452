#pragma once
// The game's command line: one table of options, each with its place in the usage text and what it sets,
// read into LaunchOptions. A new option is one more row of the table.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "game/app/LaunchOptions.h"

namespace game {

class CommandLine {
public:
    struct Option {
        std::string_view name;  ///< "--land"
        std::string_view value; ///< what follows it ("L"), or "" for a switch
        /// The usage text's left column ("--land L --area A"); "" lists the option under the one before.
        std::string_view shown;
        std::string_view help; ///< lines after the first are indented under it
        /// Takes the option's value (empty for a switch) into the options; false after a message.
        std::function<bool(LaunchOptions&, std::string_view)> apply;
        /// The platform's own options (read by the application at start) take "--name=value" too.
        bool platform = false;
    };

    /// Every option the game knows, in the order of the usage text.
    static std::span<const Option> Options();
    /// The usage text made from the table.
    static std::string Usage();
    /// The options of `arguments` (the program's name first); nothing when they make no sense, after a
    /// message on stderr, or with the message in `complaint` when one is given.
    static std::optional<LaunchOptions> Parse(int argc, char** argv, std::string* complaint = nullptr);

private:
    static std::optional<LaunchOptions> Read(int argc, char** argv);
    static const Option* Find(std::string_view name);
    static bool Consistent(LaunchOptions& options);
};

} // namespace game
