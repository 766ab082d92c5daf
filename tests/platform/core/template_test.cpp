// Templates from JSON, Instantiate with reference remapping, operations by name,
// and damaged template files.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/type_json.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Templates may give the number instead of the name, as "fuse": 1 does in kPair, so changing these
// values changes what such files mean.
enum class Fuse { Short = 0, Long = 1 };

// A plain record and not a component: it has its own Describe and is registered so that a list
// field can hold it. An entry may leave fields out, as both sparks in kPair do.
struct Spark {
    float heat = 1;
    std::string colour = "red";
    static void Describe(TypeBuilder<Spark>& t)
    {
        t.Field("heat", &Spark::heat);
        t.Field("colour", &Spark::colour);
    }
};

// Has a field of each kind the loader is tested on: number, flag, enumeration, vector, reference
// to an object, to a component and to another template, and a list of records.
class Bomb : public Component {
public:
    float radius = 4;
    int count = 0;
    bool armed = false;
    Fuse fuse = Fuse::Short;
    Vector2 offset;
    Ref<GameObject> part;           // an object of the same tree
    Ref<Bomb> partner;              // a component of the same tree
    Ref<GameObject> spawnTemplate;  // another template
    std::vector<Spark> sparks;
    // Not named in Describe, so it is no template field; it only lets the tests count how often
    // Explode ran.
    int explosions = 0;
    void Explode() { ++explosions; }
    // These strings are the keys templates must use and the names that error messages repeat.
    // Renaming one breaks the JSON texts and the expected messages below.
    static void Describe(TypeBuilder<Bomb>& t)
    {
        t.Field("radius", &Bomb::radius);
        t.Field("count", &Bomb::count);
        t.Field("armed", &Bomb::armed);
        t.Field("fuse", &Bomb::fuse);
        t.Field("offset", &Bomb::offset);
        t.Field("part", &Bomb::part);
        t.Field("partner", &Bomb::partner);
        t.Field("spawnTemplate", &Bomb::spawnTemplate);
        t.Field("sparks", &Bomb::sparks);
        t.Operation("Explode", &Bomb::Explode);
    }
};

class BigBomb : public Bomb {
public:
    float extra = 2;
    static void Describe(TypeBuilder<BigBomb>& t)
    {
        // Brings in the fields and operations of Bomb. That is why a TestBigBomb in JSON can set
        // "part" and "fuse", and why "Explode" works on it although it is not described here.
        t.Base<Bomb>();
        t.Field("extra", &BigBomb::extra);
    }
};

class TemplateTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. JSON uses the names given here, so it says
    // "TestBomb" and not "Bomb". Bomb comes before BigBomb because a type whose base is not
    // registered yet is reported as a mistake.
    static void SetUpTestSuite()
    {
        Registry::RegisterEnum<Fuse>("Fuse", {{"Short", Fuse::Short}, {"Long", Fuse::Long}});
        Registry::Register<Spark>("Spark");
        Registry::Register<Bomb>("TestBomb");
        Registry::Register<BigBomb>("TestBigBomb");
    }
    test::TestWorld world;
};

// The root and its child point at each other: the root names "Left" before that child appears in
// the text, and the child reaches the root by the empty path. References can therefore be resolved
// only when the whole tree is there. The two components also give fuse in its two forms, by name
// and by number.
const char* kPair = R"({
  "name": "BombPair",
  "components": [ { "type": "TestBomb", "radius": 6.5, "count": 3, "armed": true, "fuse": "Long",
                    "offset": [1, -2], "part": { "path": "Left" }, "partner": { "path": "Left" },
                    "sparks": [ { "heat": 2 }, { "colour": "blue" } ] } ],
  "children": [ { "name": "Left", "position": [-1, 0],
                  "components": [ { "type": "TestBigBomb", "part": { "path": "" }, "fuse": 1, "extra": 5 } ] } ]
})";

TEST_F(TemplateTest, FieldsAndReferencesLoadFromJson)
{
    GameObject* t = Templates::LoadFromText(kPair, "pair.json");
    // Prints the last load error if the load failed. The empty check is needed because back() on
    // an empty vector is undefined.
    ASSERT_NE(t, nullptr) << (Templates::Errors().empty() ? "" : Templates::Errors().back());
    EXPECT_TRUE(t->IsTemplate());
    auto* b = t->GetComponent<Bomb>();
    EXPECT_FLOAT_EQ(b->radius, 6.5f);
    EXPECT_EQ(b->count, 3);
    EXPECT_TRUE(b->armed);
    EXPECT_EQ(b->fuse, Fuse::Long) << "enumerations read by name";
    EXPECT_EQ(b->offset, Vector2(1, -2));
    ASSERT_EQ(b->sparks.size(), 2u);
    EXPECT_FLOAT_EQ(b->sparks[0].heat, 2);
    EXPECT_EQ(b->sparks[1].colour, "blue");
    GameObject* left = &t->transform().Find("Left")->gameObject();
    EXPECT_EQ(b->part.Get(), left);
    auto* big = left->GetComponent<BigBomb>();
    EXPECT_EQ(b->partner.Get(), big) << "a component reference picks the component of the field's type";
    EXPECT_EQ(big->fuse, Fuse::Long) << "enumerations read by number";
    EXPECT_FLOAT_EQ(big->extra, 5);
    EXPECT_EQ(big->part.Get(), t) << "the empty path is the template root";
    EXPECT_EQ(GameObject::Find("BombPair"), nullptr) << "a template is not in the scene";
    Templates::Add(t);
    EXPECT_EQ(std::count(Templates::All().begin(), Templates::All().end(), t), 1) << "a loaded template is listed once";
}

TEST_F(TemplateTest, InstantiateCopiesTheTreeAndRemapsReferencesIntoTheCopy)
{
    // Loaded only if missing, so the test works alone as well as after the one above, which loads
    // the same name. It must come before CopyMe, whose spawnTemplate refers to it: an unknown
    // template name is a load error.
    if (!Templates::Find("BombPair")) Templates::LoadFromText(kPair, "pair.json");
    GameObject* t = Templates::Find("CopyMe");
    if (!t) t = Templates::LoadFromText(R"({"name": "CopyMe", "components": [ {"type": "TestBomb",
        "part": {"path": "Arm"}, "spawnTemplate": {"template": "BombPair"}} ],
        "children": [ {"name": "Arm", "position": [0, 1]} ]})", "copy.json");
    ASSERT_NE(t, nullptr);

    GameObject* a = Templates::Spawn("CopyMe", {5, 0, 0}, 90);
    GameObject* b = Instantiate(t, {-5, 0, 0}, 0);
    EXPECT_EQ(a->name, "CopyMe");
    EXPECT_EQ(b->name, "CopyMe") << "a copy carries exactly the template's name";
    auto* ba = a->GetComponent<Bomb>();
    GameObject* armA = &a->transform().Find("Arm")->gameObject();
    EXPECT_EQ(ba->part.Get(), armA) << "a reference inside the tree points into the copy";
    EXPECT_NE(b->GetComponent<Bomb>()->part.Get(), armA);
    EXPECT_EQ(ba->spawnTemplate.Get(), Templates::Find("BombPair")) << "a reference outside the tree is kept";
    // Arm sits at local (0, 1). Turned by 90 degrees that becomes (-1, 0), and with the copy
    // placed at x = 5 the arm ends up at x = 4.
    EXPECT_NEAR(armA->transform().position().x, 4, 1e-5f) << "placed at the position and rotation given";

    // Copying a live copy works the same way.
    ba->radius = 9;
    // The radius was changed to 9 on the live object only, so finding 9 here shows that the copy
    // is taken from it and not from the template behind it. The part reference must again move on,
    // from a's Arm to c's own.
    GameObject* c = Instantiate(a, {0, 0, 0}, 0);
    EXPECT_FLOAT_EQ(c->GetComponent<Bomb>()->radius, 9);
    EXPECT_EQ(c->GetComponent<Bomb>()->part.Get(), &c->transform().Find("Arm")->gameObject());
}

TEST_F(TemplateTest, OperationsRunByNameNowOrLater)
{
    auto* b = GameObject::Create("B")->AddComponent<Bomb>();
    EXPECT_TRUE(Registry::Invoke(b, "Explode"));
    EXPECT_EQ(b->explosions, 1);
    EXPECT_FALSE(Registry::Invoke(b, "NoSuchThing")) << "an unknown name does nothing";
    // Due after 0.5 s: 0.46 s is too early, and 0.06 s more makes 0.52 s, so the count goes from 1
    // to 2 in the second step.
    b->Invoke("Explode", 0.5f);
    world.Step(0.46f);
    EXPECT_EQ(b->explosions, 1);
    world.Step(0.06f);
    EXPECT_EQ(b->explosions, 2);
    b->Invoke("Explode", 0.5f);
    // Drops the call that was just put off, so a whole second later the count is still 2.
    b->CancelInvoke();
    world.Step(1);
    EXPECT_EQ(b->explosions, 2);
    auto* big = GameObject::Create("Big")->AddComponent<BigBomb>();
    EXPECT_TRUE(Registry::Invoke(big, "Explode")) << "operations of the base type are inherited";
}

TEST_F(TemplateTest, DamagedTemplatesAreLeftOutWithAClearMessage)
{
    // Messages are looked for as a part of the error. Some cases spell out the full trail of file,
    // object path, component and field; the others give only the end of it. For a list the trail
    // includes the index, so a bad heat in the first spark is reported under "[0]".
    const struct { const char* name; const char* json; const char* message; } kCases[] = {
        {"bad JSON", R"({"name": "A", )", "bad.json: (root): not valid JSON"},
        {"unknown component", R"({"name": "A", "children": [{"name": "Kid", "components": [{"type": "Nope"}]}]})",
         "bad.json: A/Kid: unknown component \"Nope\""},
        {"unknown field", R"({"name": "A", "components": [{"type": "TestBomb", "radus": 2}]})",
         "bad.json: A: component TestBomb: field \"radus\": TestBomb has no such field"},
        {"wrong type", R"({"name": "A", "components": [{"type": "TestBomb", "count": "three"}]})",
         "bad.json: A: component TestBomb: field \"count\": expected a whole number"},
        {"bad enum name", R"({"name": "A", "components": [{"type": "TestBomb", "fuse": "Medium"}]})",
         "field \"fuse\": \"Medium\" is not a value of Fuse"},
        {"unresolved path", R"({"name": "A", "components": [{"type": "TestBomb", "part": {"path": "Gone"}}]})",
         "field \"part\": no object \"Gone\" in this template"},
        {"unresolved template", R"({"name": "A", "components": [{"type": "TestBomb", "spawnTemplate": {"template": "Ghost"}}]})",
         "field \"spawnTemplate\": no template named \"Ghost\""},
        {"nested record", R"({"name": "A", "components": [{"type": "TestBomb", "sparks": [{"heat": "hot"}]}]})",
         "field \"sparks\": [0]: field \"heat\": expected a number"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        size_t before = Templates::Errors().size();
        EXPECT_EQ(Templates::LoadFromText(c.json, "bad.json"), nullptr);
        // A damaged text must add exactly one error, which is what makes back() on the next line
        // the message of this very case.
        ASSERT_EQ(Templates::Errors().size(), before + 1);
        EXPECT_NE(Templates::Errors().back().find(c.message), std::string::npos) << Templates::Errors().back();
        // All cases with a readable name call the template "A", so one left in the list would also
        // disturb the cases after it.
        EXPECT_EQ(Templates::Find("A"), nullptr);
    }
}

TEST_F(TemplateTest, AFolderLoadsAroundBrokenFiles)
{
    // good.json, broken.json (bad JSON) and leans.json (refers to the broken one).
    int loaded = Templates::LoadFolder(std::string(PLINTHAR_TEST_DATA) + "/templates");
    // Only good.json counts: neither the file that cannot be read nor the one that depends on it
    // is included in the number returned.
    EXPECT_EQ(loaded, 1);
    EXPECT_NE(Templates::Find("GoodCrate"), nullptr);
    EXPECT_EQ(Templates::Find("LeansOnBroken"), nullptr) << "a template pointing at a left-out one is left out";
}

TEST(FloatJson, EveryFloatReadsBackTheSame)
{
    // Covers values without an exact binary form such as 0.1 and a third, a very small number, and
    // one just below the largest float, about 3.4028e38.
    const float kValues[] = {0.1f, 1.f / 3.f, 123456.789f, -0.0f, 1e-30f, 3.4e38f, 0.30000001f};
    for (float f : kValues) {
        Json j = FloatToJson(f);
        // Goes through the printed text and not just the Json value, since digits would be lost in
        // printing and reading.
        Json back = Json::parse(j.dump());
        EXPECT_EQ(back.get<float>(), f) << j.dump();
    }
    // No NaN or infinity in JSON: endless stays endless (the largest float), NaN becomes 0.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(Json::parse(FloatToJson(inf).dump()).get<float>(), std::numeric_limits<float>::max());
    EXPECT_EQ(Json::parse(FloatToJson(-inf).dump()).get<float>(), -std::numeric_limits<float>::max());
    EXPECT_EQ(Json::parse(FloatToJson(std::nanf("")).dump()).get<float>(), 0.f);
}

}  // namespace
}  // namespace plinthar
