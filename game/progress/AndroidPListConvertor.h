#pragma once
// Finds, reads and deletes the property-list file in which the earlier edition kept coins and power-ups.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The earlier edition's preference file: where it is, whether it is there, its values, its removal.
class AndroidPListConvertor {
public:
    /// The earlier edition wrote a few dozen keys; the bound lies far past any real file of it.
    static constexpr std::uintmax_t kLargestReadBytes = 64u * 1024u * 1024u;

    /// The top-level dictionary of one property-list file (XML or binary form).
    class PListLoader {
    public:
        PListLoader() = default;
        ~PListLoader();
        PListLoader(const PListLoader&) = delete;
        PListLoader& operator=(const PListLoader&) = delete;

        /// False when no file is at `dataPath`, or when it is not a property list whose top level is a
        /// dictionary (then nothing is kept); true with the dictionary kept otherwise.
        bool LoadPlist(const std::string& dataPath);
        /// Whether the dictionary has `key`; false without a dictionary.
        bool ValueExist(std::string_view key) const;
        /// The value under `key` read as a decimal 32-bit integer: an integer, or a text holding one.
        /// 0 for a missing key, a real number, a boolean, any other text, or without a dictionary.
        int GetValue(std::string_view key) const;

    private:
        void Clear();
        bool HasNulText(std::string_view key) const;

        void* plistData = nullptr; ///< the whole parsed tree (a libplist node), owned; null when none
        std::vector<std::string> textsWithNul; ///< keys whose text holds a NUL the reader hides
    };

    /// The legacy file. The earlier edition kept it at "/data/data/P/files/Library/Preferences/P.plist";
    /// this desktop build has no such folder and looks at the same place inside its own data folder:
    /// "<data>/files/Library/Preferences/P.plist", P being the package identifier.
    static std::string datapath();
    /// Whether a file (not a folder) is at `datapath()`.
    static bool HasOldData();
    /// Whether that file is past the size the loader reads; such a file is kept, unread.
    static bool IsOldDataOversized();
    /// Deletes the file at `datapath()`; leaves anything that is not a file alone.
    static void RemoveOldData();
    /// Keeps a file that could not be read beside its place ("P.plist.unreadable-<n>") and names it in the
    /// log: a damaged file may still hold a player's coins, so it is never deleted unread.
    static void MoveOldDataAside();
    /// A loader that has read `datapath()`, or null when that failed.
    static std::unique_ptr<PListLoader> StartLoad();
};

} // namespace game
