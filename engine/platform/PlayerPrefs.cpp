/*
 * Forwards static preference calls to one PreferenceStore shared by the process. The store is
 * opened on first use, at the data folder known at that moment, so the folder has to be chosen
 * before any call here. Setters change the store's memory, and Save or Reset flushes it to the
 * file.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/platform/Application.h"

namespace engine {

namespace {
// Returned by reference so that store() can fill the pointer and Reset() can empty it; after a
// Reset the next call opens a store again.
std::unique_ptr<PreferenceStore>& OpenStore()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}
} // namespace

PreferenceStore& PlayerPrefs::store()
{
    auto& store = OpenStore();
    if (!store) {
        store = std::make_unique<PreferenceStore>(Application::persistentDataPath() + "/prefs.sqlite");
    }
    return *store;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return store().GetInt(key, defaultValue); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return store().GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return store().HasKey(key); }
void PlayerPrefs::SetInt(std::string_view key, int value) { store().SetInt(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { store().SetString(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { store().DeleteAll(); }
void PlayerPrefs::Reserve(std::string_view key) { store().Reserve(key); }
void PlayerPrefs::Save() { store().Flush(); }

// Closing flushes first: switching folders must not drop what the game already set.
void PlayerPrefs::Reset()
{
    if (auto& store = OpenStore()) {
        store->Flush();
        store.reset();
    }
}

} // namespace engine
