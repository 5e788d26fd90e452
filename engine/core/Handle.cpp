/*
 * Turns object references into ids and back, looking each up in the current world whenever it is
 * read.
 */
#include "engine/core/Handle.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

ObjectHandle::ObjectHandle(const SceneObject* object) : id_(object ? object->id() : ObjectId{}) {}

SceneObject* ObjectHandle::Get() const
{
    World* world = CurrentWorld();
    return world ? world->Resolve(id_) : nullptr;
}

} // namespace engine
