// The hierarchy and transforms: world values through turned and scaled parents, lookups, handles.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

using namespace engine;

TEST(SceneObjectTest, WorldValuesFollowTheParentChainAndStayExactAtQuarterTurns)
{
    Engine engine;
    SceneObject* parent = CreateObject("parent");
    SceneObject* child = CreateObject("child", parent);
    parent->transform().SetLocalPosition({10, 20, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 3, 1});
    child->transform().SetLocalPosition({1, 1, 0});
    EXPECT_EQ(child->transform().position(), (Vector3{7, 22, 0})); // (2, 3) turned a quarter: (-3, 2)
    EXPECT_EQ(child->transform().rotation(), 90.0f);
    EXPECT_EQ(child->transform().lossyScale(), (Vector3{2, 3, 1}));
    EXPECT_EQ(child->transform().InverseTransformPoint({7, 22}), (Vector2{0, 0}));

    // A change up the chain reaches the cached child.
    parent->transform().SetPosition({0, 0, 0});
    EXPECT_EQ(child->transform().position(), (Vector3{-3, 2, 0}));

    // Re-parenting keeps local values by default, world values when asked.
    SceneObject* other = CreateObject("other");
    other->transform().SetLocalPosition({100, 0, 0});
    child->SetParent(other, true);
    EXPECT_EQ(child->transform().position(), (Vector3{-3, 2, 0}));
    EXPECT_EQ(child->transform().lossyScale(), (Vector3{2, 3, 1}));
    child->SetParent(parent);
    EXPECT_EQ(child->transform().localPosition(), (Vector3{-103, 2, 0}));
}

TEST(SceneObjectTest, LookupsSiblingsAndHandles)
{
    Engine engine;
    HeadlessRunner run(engine);
    SceneObject* root = CreateObject("root");
    SceneObject* a = CreateObject("a", root);
    SceneObject* b = CreateObject("b", root);
    SceneObject* leaf = CreateObject("leaf", b);
    EXPECT_EQ(root->Find("b/leaf"), leaf);
    EXPECT_EQ(root->Find("b/none"), nullptr);
    EXPECT_EQ(root->GetChild(5), nullptr);

    b->SetAsFirstSibling();
    EXPECT_EQ(root->children(), (std::vector<SceneObject*>{b, a}));
    a->SetSiblingIndex(0);
    EXPECT_EQ(a->GetSiblingIndex(), 0);

    root->SetParent(leaf); // under its own descendant: refused
    EXPECT_EQ(root->parent(), nullptr);

    b->SetActive(false);
    EXPECT_EQ(FindObject("leaf"), nullptr); // only active objects are found
    EXPECT_EQ(FindObject("a"), a);

    struct Tag : Component {};
    leaf->AddComponent<Tag>();
    EXPECT_EQ(root->GetComponentInChildren<Tag>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Tag>(true), nullptr);

    const ObjectHandle handle(leaf);
    const ComponentHandle<Tag> tag(leaf->GetComponent<Tag>());
    Destroy(b);
    EXPECT_EQ(handle.Get(), leaf); // until the end of the frame
    run.Run(1);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(tag);
    // The freed slot is reused under a new generation: the old handle still finds nothing.
    CreateObject("new");
    CreateObject("new2");
    EXPECT_FALSE(handle);
}
