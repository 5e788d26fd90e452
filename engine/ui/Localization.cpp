/*
 * Holds the UI's one current language and tells listeners when it changes. SetLanguage turns a
 * name into an index, stores both in one shared state and then calls the listeners, so they
 * already read the new language. UILabel asks for the index whenever it needs its text and so
 * follows a change without listening.
 */
#include "engine/ui/Localization.h"

#include <array>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
// The position is the language index and must match the order of UILabel's texts: "Chinese-S" sits
// at 2, so index 2 picks the third text.
constexpr std::array<std::string_view, 3> kNames{Localization::kEnglish, Localization::kChineseTraditional,
                                                 Localization::kChineseSimplified};

struct State {
    std::string language{Localization::kEnglish};
    int index = 0;
    int nextId = 1;
    std::vector<std::pair<int, Localization::Listener>> listeners;
};

State& state()
{
    static State instance;
    return instance;
}
} // namespace

// --- Language --------------------------------------------------------------------------------------

const std::string& Localization::language()
{
    return state().language;
}

int Localization::languageIndex()
{
    return state().index;
}

void Localization::SetLanguage(std::string_view name)
{
    int index = -1;
    for (int i = 0; i < static_cast<int>(kNames.size()); ++i) {
        if (kNames[i] == name) {
            index = i;
        }
    }
    if (index < 0) {
        Log::Warning("Localization: unknown language \"" + std::string(name) + "\", using English");
        index = 0;
    }
    State& s = state();
    // An unknown name while English is current also ends here, after the warning, with no listener
    // called.
    if (index == s.index) {
        return;
    }
    s.index = index;
    s.language = std::string(kNames[index]);
    // Walk a snapshot of ids: a listener may add or remove listeners while it runs, and one removed
    // that way (its owner may be gone) must not be called.
    std::vector<int> ids;
    ids.reserve(s.listeners.size());
    for (const auto& entry : s.listeners) {
        ids.push_back(entry.first);
    }
    for (int id : ids) {
        for (const auto& [liveId, listener] : s.listeners) {
            if (liveId == id) {
                const Listener call = listener; // it may remove itself while running
                if (call) {
                    call();
                }
                // The call may have grown or shrunk the list, so this loop must not step on after
                // it.
                break;
            }
        }
    }
}

// --- Change notification ---------------------------------------------------------------------------

int Localization::AddListener(Listener listener)
{
    State& s = state();
    // Ids count up and are not reused, so a stale id cannot remove a later listener.
    const int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveListener(int id)
{
    auto& listeners = state().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

} // namespace engine
