// People and items in the real sea: what the water keeps doing to them from
// one step to the next while they float.
#include <gtest/gtest.h>

#include "core/world/physical_object.h"
#include "living/ragdoll_part.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace plinthar::test {
namespace {

// The water thickens the drag of every part of a person in it before each step;
// between steps no part has its own drag given back (only to lose it again).
TEST(SeaCrowd, APersonsPartsInTheWaterKeepTheWatersDragBetweenSteps)
{
    TestWorld world;
    world.world().LoadSceneNow("Sea");
    world.Spawn("Human", {0, 7.5f});
    world.Step(3);
    int wet = 0;
    for (GameObject* go : detail::AllSceneObjects()) {
        auto* part = go->GetComponent<RagdollPart>();
        auto* physical = go->GetComponent<PhysicalObject>();
        if (!part || !physical || !physical->sumberged) continue;
        ++wet;
        const Rigidbody2D& body = *go->GetComponent<Rigidbody2D>();
        EXPECT_GE(body.drag, 3.5f) << go->name;
        EXPECT_EQ(body.angularDrag, body.drag) << go->name;
    }
    EXPECT_GE(wet, 10);
}

}  // namespace
}  // namespace plinthar::test
