#pragma once
// Calls by name: the argument a message may carry.
#include <string>
#include <variant>

namespace engine {

/// No argument, or one int, bool or text (the kinds the game sends).
using MessageArg = std::variant<std::monostate, int, bool, std::string>;

} // namespace engine
