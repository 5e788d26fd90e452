/*
 * Converts locations and maps to JSON text and back. Writing builds an ordered value, which keeps
 * members in the order they are added, and Dump turns it into text. Reading parses with ParseText,
 * then ReadLocation or ReadMap hands the members down to ReadInt and ReadIntArray. A step that
 * fails puts its reason in error and returns false, and its callers pass that straight up. The
 * record is filled as reading goes, so after a failure it may hold some new members beside old
 * ones.
 */
#include "game/core/JsonRecord.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "game/core/MapData.h"

namespace game {

using OrderedJson = nlohmann::ordered_json;
using GameDefine::Location;

namespace {

// Reading -------------------------------------------------------------------------------------------

bool ReadInt(const nlohmann::json& value, std::string_view member, int& out, std::string& error)
{
    // Unsigned first: is_number_integer also holds for unsigned numbers, and reading one above the
    // signed range as int64_t would wrap it into a small negative code.
    if (value.is_number_unsigned()) {
        // The parser stores non-negative integers as unsigned, so 3000000000 comes here, exceeds
        // 2147483647 and falls through to the error below.
        if (value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            out = static_cast<int>(value.get<uint64_t>());
            return true;
        }
    } else if (value.is_number_integer()) {
        // Negative numbers land here: -5 is taken, while -3000000000 lies below the int minimum
        // and is refused.
        const auto wide = value.get<int64_t>();
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(wide);
            return true;
        }
    }
    // A number written as 2.0 is a float to the parser, so it matches neither branch and is
    // refused too.
    error = "member " + std::string(member) + " is not a 32-bit integer";
    return false;
}

bool ReadIntArray(const nlohmann::json& value, std::string_view member, std::vector<int>& out, std::string& error)
{
    if (!value.is_array()) {
        error = "member " + std::string(member) + " is not an array";
        return false;
    }
    // Old contents go first; if a later entry fails, out keeps the entries read before it.
    out.clear();
    out.reserve(value.size());
    for (const auto& entry : value) {
        int number = 0;
        if (!ReadInt(entry, member, number, error)) {
            return false;
        }
        out.push_back(number);
    }
    return true;
}

bool ReadLocation(const nlohmann::json& value, Location& out, std::string& error)
{
    if (!value.is_object()) {
        error = "a location is not an object";
        return false;
    }
    // Only members present are written: {"y":3} read into (7,7) gives (7,3).
    for (const auto& [name, member] : value.items()) {
        if (name == "x" && !ReadInt(member, "x", out.x, error)) {
            return false;
        }
        if (name == "y" && !ReadInt(member, "y", out.y, error)) {
            return false;
        }
    }
    return true;
}

bool ReadMap(const nlohmann::json& value, MapData& out, std::string& error)
{
    if (!value.is_object()) {
        error = "the text is not a JSON object";
        return false;
    }
    for (const auto& [name, member] : value.items()) {
        // Stays true for a name that matches no branch, which is how unknown members are passed
        // over.
        bool read = true;
        if (name == "boardSize") {
            read = ReadInt(member, name, out.boardSize, error);
        } else if (name == "sky") {
            read = ReadIntArray(member, name, out.sky, error);
        } else if (name == "ground") {
            read = ReadIntArray(member, name, out.ground, error);
        } else if (name == "underGround") {
            read = ReadIntArray(member, name, out.underGround, error);
        } else if (name == "others") {
            if (!member.is_array()) {
                error = "member others is not an array";
                return false;
            }
            // Fresh locations give an entry's missing x or y the value 0 instead of one left from
            // an earlier read.
            out.others.assign(member.size(), Location{});
            for (std::size_t i = 0; read && i < member.size(); ++i) {
                read = ReadLocation(member[i], out.others[i], error);
            }
        }
        if (!read) {
            return false;
        }
    }
    return true;
}

bool ParseText(std::string_view text, nlohmann::json& out, std::string& error)
{
    // The last argument turns exceptions off, so bad text comes back as a discarded value and is
    // reported as an ordinary error.
    out = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) {
        error = "the text is not valid JSON";
        return false;
    }
    return true;
}

// Writing -------------------------------------------------------------------------------------------

OrderedJson LocationJson(const Location& location)
{
    OrderedJson value = OrderedJson::object();
    value["x"] = location.x;
    value["y"] = location.y;
    return value;
}

std::string Dump(const OrderedJson& value)
{
    // Records hold numbers only, but never let odd text turn into an exception.
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

} // namespace

std::string ToJsonText(const Location& location) { return Dump(LocationJson(location)); }

std::string ToJsonText(const MapData& map)
{
    OrderedJson value = OrderedJson::object();
    value["boardSize"] = map.boardSize;
    value["sky"] = map.sky;
    value["ground"] = map.ground;
    value["underGround"] = map.underGround;
    OrderedJson others = OrderedJson::array();
    for (const Location& location : map.others) {
        others.push_back(LocationJson(location));
    }
    value["others"] = std::move(others);
    return Dump(value);
}

bool FromJsonText(std::string_view text, Location& location, std::string& error)
{
    nlohmann::json value;
    return ParseText(text, value, error) && ReadLocation(value, location, error);
}

bool FromJsonText(std::string_view text, MapData& map, std::string& error)
{
    nlohmann::json value;
    // A parse failure stops here, so ReadMap does not replace its message with one about the
    // object's shape.
    return ParseText(text, value, error) && ReadMap(value, map, error);
}

} // namespace game
