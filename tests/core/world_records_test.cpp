// The world records: the template list looked up by name.
#include <gtest/gtest.h>

#include "support/sandbox.h"

namespace plinthar {
namespace {

TEST(GlobalVars, FindItemReturnsTheEarlierOfTwoTemplatesWithOneName)
{
    test::TestWorld tw;
    auto s = test::MakeSandbox();
    GameObject* first = GameObject::Create("Crate");
    GameObject* second = GameObject::Create("Crate");
    GameObject* other = GameObject::Create("Barrel");
    // The two crates share a name, so only their order in the list can decide which one is found.
    // The barrel in front shows that the search goes past entries that don't match.
    s.vars->objectBase = {other, first, second};

    // Starts out as a wrong but valid object, so a call that fails to write it is noticed.
    GameObject* out = other;
    EXPECT_TRUE(s.vars->FindItem("Crate", out));
    EXPECT_EQ(out, first);
    EXPECT_EQ(s.vars->FindItem("Barrel"), other);

    // Near misses in case, suffix, trailing space and length: a name has to match whole and
    // exactly.
    const char* misses[] = {"crate", "CRATE", "Crate(Clone)", "Crate ", "Crat", ""};
    for (const char* name : misses) {
        SCOPED_TRACE(name);
        out = other;
        EXPECT_FALSE(s.vars->FindItem(name, out));
        EXPECT_EQ(out, nullptr);  // the out value is cleared first
    }
}

TEST(GlobalVars, AnEmptyListMeansEveryLoadedTemplate)
{
    test::TestWorld tw;
    auto s = test::MakeSandbox();
    // Without this check, two empty lists would also agree in size below.
    ASSERT_FALSE(Templates::All().empty());
    EXPECT_EQ(s.vars->objectBase.size(), Templates::All().size());
    EXPECT_EQ(s.vars->FindItem("TestBox"), Templates::Find("TestBox"));
    EXPECT_EQ(GlobalVars::Instance, s.vars);
    EXPECT_EQ(WorldController::Instance, s.world);
}

}  // namespace
}  // namespace plinthar
