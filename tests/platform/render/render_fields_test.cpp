// Render components as templates describe them: every field read from JSON by
// its registered name, resources by path, records nested in lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/engine.h"
#include "platform/core/type_json.h"
#include "platform/render/animator.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

namespace plinthar::test {

namespace {
// Prefers the type the component reports itself and falls back to a registry lookup by its C++
// class, so it works for components whose type() is null. A false return leaves the reason in
// error, which the tests print or search.
bool Read(Component& c, const char* json, std::string& error)
{
    const TypeInfo* type = c.type() ? c.type() : Registry::Find(typeid(c));
    if (!type) {
        error = "unregistered";
        return false;
    }
    // Answers each object reference with null and reports success, so no reference can make a read
    // fail here. The tests exercise plain values, resource paths and nested records only.
    RefResolver none = [](const Json&, GameObject*& out, std::string&) {
        out = nullptr;
        return true;
    };
    return ReadFields(&c, *type, Json::parse(json), none, error);
}
}  // namespace

TEST(RenderFields, TemplatesSetSpritesMasksParticlesAndAnimators)
{
    TestWorld world;
    GameObject* go = GameObject::Create("Item");
    auto* sr = go->AddComponent<SpriteRenderer>();
    std::string error;
    ASSERT_TRUE(Read(*sr, R"({"sprite": "Sprites/Test/Crate", "color": [1, 0.5, 0.5, 1], "sortingLayerName": "Items",
                               "sortingOrder": 3, "maskInteraction": "VisibleInsideMask", "material": "Materials/Dissolve",
                               "flipX": true})",
                     error))
        << error;
    ASSERT_TRUE(sr->sprite);
    EXPECT_EQ(sr->sprite->path, "Sprites/Test/Crate");
    EXPECT_EQ(sr->sortingOrder, 3);
    EXPECT_EQ(sr->maskInteraction, SpriteMaskInteraction::VisibleInsideMask);
    ASSERT_TRUE(sr->material);
    EXPECT_EQ(sr->material->shader, ShaderKind::Dissolve);

    auto* ps = go->AddComponent<ParticleSystem>();
    // Each object in the list becomes one burst in the order given, so the second one holds the
    // count of 5 checked below.
    ASSERT_TRUE(Read(*ps, R"({"bursts": [{"time": 0, "count": 30}, {"time": 0.5, "count": 5}], "startColor": [1, 0, 0, 1],
                               "collision": true, "sprite": "Sprites/Effects/Spark"})",
                     error))
        << error;
    ASSERT_EQ(ps->bursts.size(), 2u);
    EXPECT_EQ(ps->bursts[1].count, 5);
    EXPECT_TRUE(ps->collision);

    auto* anim = go->AddComponent<Animator>();
    // Records nest three deep here: states hold curves and curves hold keys. The state and the
    // trigger are both called Open, so the transition's "to" and "parameter" must be looked up in
    // separate lists.
    ASSERT_TRUE(Read(*anim, R"({"states": [{"name": "Closed"}, {"name": "Open", "length": 0.4,
                                   "curves": [{"path": "", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.4, "value": 90}]}]}],
                                 "parameters": [{"name": "Open", "isTrigger": true}],
                                 "transitions": [{"from": "Closed", "to": "Open", "parameter": "Open"}]})",
                     error))
        << error;
    ASSERT_EQ(anim->states.size(), 2u);
    EXPECT_EQ(anim->states[1].curves[0].keys[1].value, 90);

    // Bad values are named, not guessed.
    EXPECT_FALSE(Read(*sr, R"({"sprite": "Sprites/NoSuchPicture"})", error));
    EXPECT_NE(error.find("NoSuchPicture"), std::string::npos);
    EXPECT_FALSE(Read(*sr, R"({"maskInteraction": "Sideways"})", error));

    // The dump writes sprites back as their paths.
    Json dumped = WriteFields(sr, *Registry::Find("SpriteRenderer"), DefaultRefWriter);
    EXPECT_EQ(dumped["sprite"], "Sprites/Test/Crate");
}

TEST(RenderFields, AnimatorsShareAControllerLoadedByPath)
{
    TestWorld world;
    namespace fs = std::filesystem;
    fs::path root = fs::path(world.dataDir()) / "assets";
    fs::create_directories(root / "animations");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything loads it. Closed is listed second but named as the default, which shows that
    // the start state is chosen by name and not by position.
    std::ofstream(root / "animations" / "Door.json") << R"({"defaultState": "Closed",
        "states": [{"name": "Open"}, {"name": "Closed"}],
        "parameters": [{"name": "isOpen"}],
        "transitions": [{"from": "Closed", "to": "Open", "parameter": "isOpen"}, {"from": "Open", "to": "Closed", "parameter": "isOpen", "value": false}]})";
    std::ofstream(root / "animations" / "Broken.json") << R"({"states": [{"name": 5}]})";
    auto roots = Resources::Roots();
    auto withTemp = roots;
    // The temporary folder goes in front of the existing roots, which stay in the list so that
    // other resources can still be found.
    withTemp.insert(withTemp.begin(), root.string());
    Resources::SetRoots(withTemp);

    auto* anim = GameObject::Create("Door")->AddComponent<Animator>();
    std::string error;
    ASSERT_TRUE(Read(*anim, R"({"controller": "Animations/Door"})", error)) << error;
    // A step of zero time is enough to enter the default state.
    anim->Advance(0);
    EXPECT_EQ(anim->currentStateName(), "Closed");
    anim->SetBool("isOpen", true);
    // The transition out of Closed gives no value and fires when isOpen is true. The one back asks
    // for false, so the door stays Open after this step.
    anim->Advance(0.02f);
    EXPECT_EQ(anim->currentStateName(), "Open");
    EXPECT_EQ(Resources::Load<AnimatorController>("Animations/Broken"), nullptr);  // logged, not guessed
    // Roots are set through a static call and outlive the world, so the saved list is put back for
    // later tests.
    Resources::SetRoots(roots);
}

}  // namespace plinthar::test
