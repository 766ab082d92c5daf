// The update-dispatch service: registration per object, order, activity and removal.
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace plinthar {
namespace {

// One log for all members, so that the order of calls between objects can be compared. SetUp
// empties it before each test.
std::vector<std::string> g_log;

// Overrides every hook used here and so joins all three lists. The id is read at the time of the
// call, so it has to be set before Init for the log to show it.
class Member : public UpdateMember {
public:
    std::string id = "m";
    int runs = 0;
    std::function<void()> onRun;  // extra work inside Run
    void Init() override { g_log.push_back(id + ".Init"); }
    void Run() override
    {
        ++runs;
        g_log.push_back(id + ".Run");
        // Runs after the entry is logged, so whatever it triggers is logged behind this member's
        // own Run.
        if (onRun) onRun();
    }
    void FixedRun() override { g_log.push_back(id + ".FixedRun"); }
    void LateRun() override { g_log.push_back(id + ".LateRun"); }
};

// Overrides Run alone, which shows that hooks left at their default take no place in the lists.
class RunOnly : public UpdateMember {
public:
    int runs = 0;
    void Run() override { ++runs; }
};

/// Leaves the FixedRun list in its Init, or on its first Run when `late`.
class Leaver : public UpdateMember {
public:
    bool late = false;
    int fixedRuns = 0, runs = 0;
    void Init() override
    {
        if (!late) LeaveFixedRun();
    }
    void Run() override
    {
        ++runs;
        if (late) LeaveFixedRun();
    }
    void FixedRun() override { ++fixedRuns; }
};

class DispatchTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture and its world are made, so the types are registered by
    // the time a test adds them.
    static void SetUpTestSuite()
    {
        Registry::Register<Member>("TestDispatchMember");
        Registry::Register<RunOnly>("TestDispatchRunOnly");
        Registry::Register<Leaver>("TestDispatchLeaver");
    }
    // The world is a member and is built before this, so anything logged while it was built is
    // dropped as well.
    void SetUp() override { g_log.clear(); }
    test::TestWorld world;
};

TEST_F(DispatchTest, FirstEnableInitsEveryMemberOfTheObjectInComponentOrder)
{
    GameObject* go = GameObject::Create("A");
    // Inactive while the ids are set, because Init would otherwise run inside AddComponent and log
    // the default id.
    go->SetActive(false);
    go->AddComponent<Member>()->id = "first";
    go->AddComponent<Member>()->id = "second";
    GameObject* child = GameObject::Create("Child", &go->transform());
    child->AddComponent<Member>()->id = "child";
    EXPECT_TRUE(g_log.empty());

    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.Init", "second.Init", "child.Init"}))
        << "children register as their own objects";
    g_log.clear();
    world.Frames(1);
    // The passes go hook by hook, not object by object: all FixedRun calls come first, then all
    // Run calls, then all LateRun calls, each in the order of registration.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first.FixedRun", "second.FixedRun", "child.FixedRun", "first.Run",
                                                "second.Run", "child.Run", "first.LateRun", "second.LateRun",
                                                "child.LateRun"}));
}

TEST_F(DispatchTest, MembersJoinOnlyTheListsOfHooksTheyImplement)
{
    GameObject::Create("A")->AddComponent<RunOnly>();
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kRun), 1u);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kFixed), 0u);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kLate), 0u);
}

TEST_F(DispatchTest, AMemberThatLeavesFixedRunKeepsItsOtherHooks)
{
    // The object is active, so Init runs inside AddComponent and the member has left FixedRun
    // before the first frame.
    auto* early = GameObject::Create("Early")->AddComponent<Leaver>();
    GameObject* lateObject = GameObject::Create("Late");
    lateObject->SetActive(false);
    auto* late = lateObject->AddComponent<Leaver>();
    // Must be set before Init reads it, hence the inactive object. This member leaves in its first
    // Run, which comes after the FixedRun of the same frame, so it counts one.
    late->late = true;
    lateObject->SetActive(true);
    const size_t listed = UpdateManager::ListSize(UpdateManager::kFixed);
    world.Frames(3);
    EXPECT_EQ(early->fixedRuns, 0);
    EXPECT_EQ(late->fixedRuns, 1) << "the step before its first Run";
    EXPECT_EQ(early->runs, 3);
    EXPECT_EQ(late->runs, 3);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kFixed), listed - 1);
    lateObject->SetActive(false);
    lateObject->SetActive(true);  // enabling again does not bring it back
    world.Frames(1);
    EXPECT_EQ(late->fixedRuns, 1);
}

TEST_F(DispatchTest, AMemberOutOfTheRunListRejoinsAtItsEndAndDestructionStillFindsEveryone)
{
    auto* a = GameObject::Create("A")->AddComponent<Member>();
    a->id = "a";
    auto* b = GameObject::Create("B")->AddComponent<Member>();
    b->id = "b";
    auto* c = GameObject::Create("C")->AddComponent<Member>();
    c->id = "c";
    // Only the Run list is left; the member stays in the other two and keeps its place in the
    // world.
    a->LeaveRun();
    world.Frames(2);
    EXPECT_EQ(a->runs, 0);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kRun), 2u);
    // Rejoined during a pass, it runs in that pass, after the others.
    b->onRun = [&] { a->RejoinRun(); };
    g_log.clear();
    world.Frames(1);
    // The lambda would call RejoinRun again in each later frame, so it is taken off before the
    // counts are checked.
    b->onRun = nullptr;
    EXPECT_EQ(a->runs, 1);
    std::vector<std::string> runs;
    // The dot in the suffix keeps the FixedRun and LateRun entries out.
    for (const std::string& e : g_log)
        if (e.ends_with(".Run")) runs.push_back(e);
    EXPECT_EQ(runs, (std::vector<std::string>{"b.Run", "c.Run", "a.Run"}));
    a->RejoinRun();  // once is enough
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kRun), 3u);
    // The lists moved around: destroying each member still takes out that one.
    Destroy(&b->gameObject());
    // Fourth frame: c has run in all four, while a ran in the third and the fourth. A wrong entry
    // removed for b would show up in one of these counts.
    world.Frames(1);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kRun), 2u);
    EXPECT_EQ(c->runs, 4);
    EXPECT_EQ(a->runs, 2);
    Destroy(&a->gameObject());
    world.Frames(1);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kRun), 1u);
    EXPECT_EQ(c->runs, 5);
}

// Deactivation leaves the entry in the list and the pass skips it, so the member keeps its place
// and needs no second Init when it comes back.
TEST_F(DispatchTest, InactiveMembersStayListedButAreSkipped)
{
    GameObject* go = GameObject::Create("A");
    auto* m = go->AddComponent<Member>();
    world.Frames(1);
    go->SetActive(false);
    world.Frames(3);
    EXPECT_EQ(m->runs, 1);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kRun), 1u);
    g_log.clear();
    go->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(m->runs, 2);
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "m.Init"), 0) << "Init runs only once";
}

TEST_F(DispatchTest, AMemberAddedDuringAPassRunsInThatPass)
{
    GameObject* go = GameObject::Create("A");
    auto* m = go->AddComponent<Member>();
    RunOnly* added = nullptr;
    // Guarded so that one object is made. The pass must look at the list's current end, because
    // the list grows while it is being walked.
    m->onRun = [&] {
        if (!added) added = GameObject::Create("B")->AddComponent<RunOnly>();
    };
    world.Frames(1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->runs, 1);
}

TEST_F(DispatchTest, DestroyedMembersLeaveTheLists)
{
    GameObject* a = GameObject::Create("A");
    a->AddComponent<RunOnly>();
    GameObject* b = GameObject::Create("B");
    auto* mb = b->AddComponent<Member>();
    Ref<GameObject> ra(a);
    // Destroys an earlier entry while the list is being walked. The Ref turns empty once the
    // object is gone, so the second frame does not destroy it again.
    mb->onRun = [&] {
        if (ra) Destroy(ra.Get());
    };
    world.Frames(2);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kRun), 1u);
}

// The lists and the instance go together with the dispatcher's object. Members outlive it but get
// no more calls.
TEST_F(DispatchTest, DestroyingTheDispatcherClearsEveryList)
{
    auto* m = GameObject::Create("A")->AddComponent<Member>();
    ASSERT_NE(UpdateManager::Instance, nullptr);
    Destroy(&UpdateManager::Instance->gameObject());
    world.Frames(1);
    EXPECT_EQ(UpdateManager::Instance, nullptr);
    EXPECT_EQ(UpdateManager::ListSize(UpdateManager::kRun), 0u);
    // Taken after the frame in which the dispatcher went, so it does not matter whether the member
    // still ran in that one.
    int before = m->runs;
    world.Frames(2);
    EXPECT_EQ(m->runs, before);
}

}  // namespace
}  // namespace plinthar
