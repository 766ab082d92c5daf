// Hooks of components across creation, activation, frames and destruction.
#include <gtest/gtest.h>

#include "platform/core/frame_updates.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Shared by all recorders, so the order of hooks between objects can be checked. Tests clear it to
// look at one phase at a time.
std::vector<std::string> g_calls;

// Logs each hook under the current id. On an active object Awake and OnEnable have already been
// logged as "r" by the time AddComponent returns and a test can change the id.
class Recorder : public Component {
public:
    std::string id = "r";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

class OnlyUpdates : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    test::TestWorld world;
};

// Awake and OnEnable run inside AddComponent because the object is active. Start waits for the
// next frame and still comes before the first FixedUpdate.
TEST_F(LifecycleTest, HooksRunInFrameOrder)
{
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    world.Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("Child", &parent->transform());
    // The parent is inactive, so nothing has been logged yet and the new id applies from Awake on.
    child->AddComponent<Recorder>()->id = "c";
    world.Frames(2);
    EXPECT_TRUE(g_calls.empty()) << "nothing runs under an inactive parent";
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_calls.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable"}));
    g_calls.clear();
    // The second activation brings OnEnable but no second Awake. Start has not run yet, since no
    // frame passed during the first activation, so it comes now.
    parent->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnEnable", "c.Start", "c.FixedUpdate", "c.Update", "c.LateUpdate"}))
        << "Awake runs once; Start waits for the first active frame";
}

// A disabled component misses its updates for good: three frames, three skipped, then one gives a
// total of 4 and not 7.
TEST_F(LifecycleTest, DisabledComponentSkipsFrameHooks)
{
    GameObject* go = GameObject::Create("A");
    auto* u = go->AddComponent<OnlyUpdates>();
    world.Frames(3);
    EXPECT_EQ(u->updates, 3);
    u->SetEnabled(false);
    world.Frames(3);
    EXPECT_EQ(u->updates, 3);
    u->SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(u->updates, 4);
}

TEST_F(LifecycleTest, EnabledStatesStayWithTheirComponentsWhenTheListCloses)
{
    // Five in a row; the first two go, and the rest move up in the lists.
    std::vector<OnlyUpdates*> u;
    for (int i = 0; i < 5; ++i) u.push_back(GameObject::Create("U")->AddComponent<OnlyUpdates>());
    world.Frames(1);
    // Switched off before the two in front of it go. The off state must travel with the component;
    // if it stayed with the place in the list, another component would stand still and this one
    // would run.
    u[3]->SetEnabled(false);
    Destroy(&u[0]->gameObject());
    Destroy(&u[1]->gameObject());
    // One frame before and two here make 3 updates for those left on, while u[3] stays at 1. The
    // first two pointers are dead from here on and are not used again.
    world.Frames(2);
    EXPECT_EQ(u[2]->updates, 3);
    EXPECT_EQ(u[3]->updates, 1) << "still off after moving";
    EXPECT_EQ(u[4]->updates, 3);
    u[3]->SetEnabled(true);
    u[4]->SetEnabled(false);
    world.Frames(1);
    EXPECT_EQ(u[3]->updates, 2) << "runs again once enabled";
    EXPECT_EQ(u[4]->updates, 3);
}

/// Leaves the Update calls after each of its updates.
class Dozer : public Component {
public:
    int updates = 0;
    void Update() override
    {
        ++updates;
        // Leaves from inside its own Update, while the calls are being walked. Each time it is
        // brought back it therefore gets exactly one more update.
        LeaveFrameUpdates(*this);
    }
};

// Leaving affects one component, not its object: the neighbour on the same object reaches 3 and
// then 6 updates.
TEST_F(LifecycleTest, AComponentOutOfTheFrameUpdatesRunsAgainOnlyWhenBroughtBack)
{
    GameObject* go = GameObject::Create("A");
    auto* d = go->AddComponent<Dozer>();
    auto* other = go->AddComponent<OnlyUpdates>();
    RejoinFrameUpdates(*d);  // before its Start: its Start lists it, once
    world.Frames(3);
    EXPECT_EQ(d->updates, 1);
    EXPECT_EQ(other->updates, 3) << "the others keep their calls";
    RejoinFrameUpdates(*d);
    RejoinFrameUpdates(*d);
    world.Frames(3);
    EXPECT_EQ(d->updates, 2) << "brought back twice, it is listed once and leaves again";
    EXPECT_EQ(other->updates, 6);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame)
{
    GameObject* parent = GameObject::Create("Parent");
    parent->AddComponent<Recorder>()->id = "p";
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->AddComponent<Recorder>()->id = "c";
    // A Ref tests false once its object is gone, which a plain pointer could not show.
    Ref<GameObject> p(parent), c(child);
    world.Frames(1);
    g_calls.clear();

    // Marks the object at once and removes it at the end of the frame. The log then holds the
    // child's hooks before the parent's, each with OnDisable before OnDestroy, and no Update from
    // the last frame.
    Destroy(parent);
    EXPECT_TRUE(p) << "a destroyed object still exists until the end of the frame";
    EXPECT_TRUE(p->IsDestroying());
    world.Frames(1);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c) << "children go with their parent";
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy", "p.OnDisable", "p.OnDestroy"}))
        << "a destroying object takes no more frame calls";
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
}

TEST_F(LifecycleTest, DelayedAndImmediateDestroy)
{
    Ref<GameObject> later(GameObject::Create("Later"));
    Ref<GameObject> now(GameObject::Create("Now"));
    Destroy(later.Get(), 0.5f);
    DestroyImmediate(now.Get());
    EXPECT_FALSE(now);
    // 0.48 s is just short of the delay, and 0.04 s more makes 0.52 s, so neither check depends on
    // hitting 0.5 s exactly. The immediate destroy above needs no frame at all.
    world.Step(0.48f);
    EXPECT_TRUE(later);
    world.Step(0.04f);
    EXPECT_FALSE(later);
}

// A removed component is hidden from GetComponent right away but lives on until the end of the
// frame; the object that held it stays.
TEST_F(LifecycleTest, RemovingAComponentKeepsTheObject)
{
    GameObject* go = GameObject::Create("A");
    Ref<Recorder> r(go->AddComponent<Recorder>());
    Destroy(r.Get());
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a removed component is no longer found";
    world.Frames(1);
    EXPECT_FALSE(r);
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_EQ(g_calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, LookupsByTypeNameAndTag)
{
    GameObject* a = GameObject::Create("A");
    a->tag = "Ground";
    a->AddComponent<OnlyUpdates>();
    GameObject* b = GameObject::Create("B", &a->transform());
    b->AddComponent<OnlyUpdates>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<OnlyUpdates>();
    hidden->SetActive(false);

    // Inactive objects are left out unless the argument asks for them.
    EXPECT_EQ(FindObjectsOfType<OnlyUpdates>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<OnlyUpdates>(true).size(), 3u);
    // The search includes the object it starts from, so A and its child B make two.
    // GetComponentInParent likewise begins with the object itself.
    EXPECT_EQ(a->GetComponentsInChildren<OnlyUpdates>().size(), 2u);
    EXPECT_EQ(b->GetComponentInParent<OnlyUpdates>(), b->GetComponent<OnlyUpdates>());
    EXPECT_EQ(GameObject::FindWithTag("Ground"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(a->transform().Find("B"), &b->transform());
    EXPECT_EQ(b->transform().GetPath(), "A/B");
}

// Objects going away in any order, late ones first, deferred or at once: the lookups
// see exactly the rest, in the order they were made.
TEST_F(LifecycleTest, LookupsAfterDestroysSeeTheRestInCreationOrder)
{
    std::vector<GameObject*> made;
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
        made.push_back(GameObject::Create(name));
        made.back()->AddComponent<OnlyUpdates>();
    }
    // Joins the names in the order the lookup returns them, so one comparison checks both the
    // members and their order.
    auto names = [] {
        std::string out;
        for (OnlyUpdates* u : FindObjectsOfType<OnlyUpdates>()) out += u->name();
        return out;
    };
    // E goes before B, the later one first, so that removal does not follow the order of creation.
    Destroy(made[4]);
    Destroy(made[1]);
    world.Frames(1);
    EXPECT_EQ(names(), "ACDFG");
    // G, F and A go without a frame in between, so the lookup has to be right straight after each
    // removal.
    DestroyImmediate(made[6]);
    DestroyImmediate(made[5]);
    DestroyImmediate(made[0]);
    EXPECT_EQ(names(), "CD");
    // A new object joins at the end; it does not take the place of one that went.
    GameObject::Create("H")->AddComponent<OnlyUpdates>();
    EXPECT_EQ(names(), "CDH");
    EXPECT_EQ(GameObject::Find("H")->name, "H");
}

TEST_F(LifecycleTest, SceneLoadReplacesTheSceneButKeepsSurvivors)
{
    GameObject* gone = GameObject::Create("Gone");
    GameObject* kept = GameObject::Create("Kept");
    // Takes the object out of the scene's fate: the load destroys Gone and leaves Kept alone.
    DontDestroyOnLoad(kept);
    Ref<GameObject> g(gone), k(kept);
    // Only asks for the scene; the swap comes at the end of the next frame, so code that runs
    // until then still sees the old objects.
    SceneManager::LoadScene("MainMenu");
    EXPECT_TRUE(g) << "loading waits for the end of the frame";
    world.Frames(1);
    EXPECT_FALSE(g);
    EXPECT_TRUE(k);
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
    EXPECT_NE(UpdateManager::Instance, nullptr) << "every scene gets its dispatcher";
}

}  // namespace
}  // namespace plinthar
