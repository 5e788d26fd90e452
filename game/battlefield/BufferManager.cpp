/*
 * Lends out battle objects and takes them back, filed by object name. GetBufferObject and
 * ReturnToBuffer meet in HoldingNode, which makes the node and list for a name on first use. An
 * object must therefore keep its name while it is out, or it comes back under another one.
 */
#include "game/battlefield/BufferManager.h"

#include "engine/core/Log.h"

namespace game {

void BufferManager::Awake() { _share = this; }

void BufferManager::OnDestroy()
{
    // Only the registered pool clears the pointer, so a newer pool that has already taken over
    // stays registered.
    if (_share == this) {
        _share = nullptr;
    }
}

engine::SceneObject* BufferManager::GetBufferObject(const engine::Template& objectTemplate)
{
    Holder& holder = HoldingNode(objectTemplate.name);
    while (!holder.pooled.empty()) {
        engine::SceneObject* pooled = holder.pooled.front().Get();
        // Removed before it is checked, so entries whose object is gone drop out and the loop
        // always ends.
        holder.pooled.erase(holder.pooled.begin());
        if (pooled && !pooled->isDestroying()) {
            pooled->SetParent(nullptr);
            return pooled;
        }
    }
    engine::SceneObject* made = engine::Instantiate(objectTemplate, nullptr);
    if (!made) {
        engine::Log::Warning("the pool was given an empty template \"" + objectTemplate.name + "\"");
        return nullptr;
    }
    // The new object takes the pool's name, so that ReturnToBuffer files it where the next request
    // looks.
    made->SetName(holder.node->name());
    return made;
}

void BufferManager::ReturnToBuffer(engine::SceneObject* activeObject)
{
    if (!activeObject) {
        return;
    }
    Holder& holder = HoldingNode(activeObject->name());
    for (const engine::ObjectHandle& waiting : holder.pooled) {
        if (waiting.Get() == activeObject) {
            return; // already back: a second return must not list it twice
        }
    }
    activeObject->SetActive(false);
    activeObject->SetParent(holder.node);
    activeObject->transform().SetLocalPosition({0, 0, 0});
    holder.pooled.emplace_back(activeObject);
}

int BufferManager::PooledCount(std::string_view name) const
{
    auto found = buffer.find(name);
    return found == buffer.end() ? 0 : static_cast<int>(found->second.pooled.size());
}

BufferManager::Holder& BufferManager::HoldingNode(std::string_view name)
{
    auto found = buffer.find(name);
    if (found != buffer.end()) {
        return found->second;
    }
    engine::SceneObject* node = engine::CreateObject(std::string(name), &sceneObject());
    node->transform().SetLocalPosition({0, 0, 0});
    node->transform().SetLocalScale(engine::Vector3::one());
    // References into a std::map survive later insertions, so callers may keep the returned
    // holder.
    Holder& made = buffer[std::string(name)];
    made.node = node;
    return made;
}

} // namespace game
