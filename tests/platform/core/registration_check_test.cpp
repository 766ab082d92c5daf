// Registration mistakes are reported where they happen, and the name check
// tells a typo in code or data from a type a later folder builds.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/code_names.h"
#include "platform/core/name_check.h"
#include "platform/core/type_json.h"
#include "platform/ui/selectable.h"
#include "support/test_world.h"

namespace plinthar {
namespace {

// Heir names this type as its base and nothing here registers it, which is what produces the "base
// type that is not registered" problem. Registering it as well would make that expectation fail.
struct Unlisted : Component {};
struct Heir : Unlisted {
    int n = 0;
    static void Describe(TypeBuilder<Heir>& t) { t.Base<Unlisted>().Field("n", &Heir::n); }
};
struct FirstOwner : Component {};
struct SecondOwner : Component {};
enum class Twice { A, B };
// The values leave gaps: 2 and 3 belong to no enumerator, so the tests below can use them as
// numbers that must be refused, while 1 reads as Coal.
enum class Fuel { Coal = 1, Gas = 4 };
// Offers one name of each kind the check looks up: a plain field, an operation, and a string field
// that holds an operation's name. In C++ starter is an ordinary string; only OperationNameField
// marks its content as a name to be resolved against the operations.
struct Burner : Component {
    Fuel fuel = Fuel::Coal;
    std::string starter;
    void Light() {}
    static void Describe(TypeBuilder<Burner>& t)
    {
        t.Field("fuel", &Burner::fuel).OperationNameField("starter", &Burner::starter).Operation("Light", &Burner::Light);
    }
};

// Matches on a part of a line, so an expected text need not be the whole message. For the same
// reason an EXPECT_FALSE on it fails as soon as one line merely contains the text.
bool Has(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

TEST(RegistrationCheck, MistakesAreReportedAtRegistration)
{
    Registry::Register<Heir>("CheckHeir");
    Registry::Register<FirstOwner>("CheckOwner");
    Registry::Register<SecondOwner>("CheckOwner");
    Registry::Register<FirstOwner>("CheckOwnerAgain");
    // Holds two separate mistakes: the name "A" stands twice with different values, and "A" and
    // "B" both give Twice::A. Each must get its own message.
    Registry::RegisterEnum<Twice>("CheckTwice", {{"A", Twice::A}, {"B", Twice::A}, {"A", Twice::B}});
    const auto& p = Registry::Problems();
    EXPECT_TRUE(Has(p, "CheckHeir names a base type that is not registered"));
    EXPECT_TRUE(Has(p, "the name \"CheckOwner\" is registered twice"));
    EXPECT_TRUE(Has(p, "type \"CheckOwner\" is registered again as \"CheckOwnerAgain\""));
    EXPECT_TRUE(Has(p, "CheckTwice lists the name \"A\" twice"));
    EXPECT_TRUE(Has(p, "CheckTwice gives \"A\" and \"B\" the same value"));
    // The first owner keeps the name; the same line run again is no mistake.
    EXPECT_EQ(Registry::Find("CheckOwner"), Registry::Find(typeid(FirstOwner)));
    // The size is kept as a number, so the comparison below holds whether or not p follows the
    // list as it grows.
    size_t before = p.size();
    Registry::Register<FirstOwner>("CheckOwner");
    EXPECT_EQ(Registry::Problems().size(), before);
}

TEST(RegistrationCheck, EnumerationsReadByNameOrListedNumberOnly)
{
    Registry::RegisterEnum<Fuel>("CheckFuel", {{"Coal", Fuel::Coal}, {"Gas", Fuel::Gas}});
    Fuel f = Fuel::Coal;
    std::string e;
    EXPECT_TRUE(ReadValue(&f, *CodecFor<Fuel>(), Json("Gas"), nullptr, e));
    EXPECT_EQ(f, Fuel::Gas);
    EXPECT_TRUE(ReadValue(&f, *CodecFor<Fuel>(), Json(1), nullptr, e));
    EXPECT_EQ(f, Fuel::Coal);
    // One bad number and one bad name: 2 lies between Coal = 1 and Gas = 4, and "Wood" is not
    // listed. Both must fail with the same wording, which uses the registered name and not the C++
    // one.
    for (const Json& bad : {Json(2), Json("Wood")}) {
        EXPECT_FALSE(ReadValue(&f, *CodecFor<Fuel>(), bad, nullptr, e)) << bad.dump();
        EXPECT_NE(e.find("is not a value of CheckFuel"), std::string::npos) << e;
    }
}

TEST(RegistrationCheck, TyposInCodeAndDataAreToldFromLaterTypes)
{
    test::TestWorld w;
    Registry::RegisterEnum<Fuel>("CheckFuel", {{"Coal", Fuel::Coal}, {"Gas", Fuel::Gas}});
    Registry::Register<Burner>("CheckBurner");
    // Names as code writes them.
    EXPECT_EQ("CheckBurner.Light"_op, "Light");
    (void)"CheckBurner.fuel"_field;
    (void)"CheckBurnr"_type;
    (void)"CheckBurner.Lihgt"_op;
    (void)"CheckBurner.fule"_field;
    (void)"CheckLaterThing.anything"_field;
    // A template whose operation names do not resolve.
    ASSERT_NE(Templates::LoadFromText(R"({"name": "CheckStove", "components": [
        {"type": "CheckBurner", "starter": "Lihgt"},
        {"type": "Button", "onClick": {"calls": [{"target": {"path": ""}, "operation": "Nope"},
                                                 {"target": {"path": ""}, "component": "CheckBurner", "operation": "Light"},
                                                 {"target": {"path": ""}, "component": "NoBurner", "operation": "Light"}]}}]})",
                                      "stove.json"),
              nullptr);
    // Unlike the wrong operation names above, which still let a template load, a value outside the
    // enumeration makes the load itself fail. The failure must reach CheckNames too, as the last
    // expectation shows.
    EXPECT_EQ(Templates::LoadFromText(R"({"name": "CheckBadFuel", "components": [{"type": "CheckBurner", "fuel": 3}]})",
                                      "bad_fuel.json"),
              nullptr);
    // Each entry pairs a type with the folder that builds it later. CheckLaterThing is
    // unregistered but listed, so its literal is accepted; CheckBurner is listed although it
    // exists already, so the entry itself is reported.
    auto p = CheckNames({{"CheckLaterThing", "devices"}, {"CheckBurner", "devices"}});
    EXPECT_TRUE(Has(p, "\"CheckBurnr\", but no type \"CheckBurnr\" is registered"));
    EXPECT_TRUE(Has(p, "\"CheckBurner.Lihgt\": CheckBurner has no such operation"));
    EXPECT_TRUE(Has(p, "\"CheckBurner.fule\": CheckBurner has no such field"));
    EXPECT_FALSE(Has(p, "CheckLaterThing.anything"));
    EXPECT_TRUE(Has(p, "\"CheckBurner\" is listed as built later (by devices) but is registered now"));
    EXPECT_TRUE(Has(p, "template CheckStove: CheckStove: CheckBurner.starter: operation \"Lihgt\""));
    EXPECT_TRUE(Has(p, "operation \"Nope\": no component of \"CheckStove\" has such an operation"));
    EXPECT_TRUE(Has(p, "no type \"NoBurner\" is registered"));
    // The reported typo "CheckBurner.fule" does not contain this text, so only a wrong complaint
    // about the correct literal could fail the line.
    EXPECT_FALSE(Has(p, "CheckBurner.fuel"));
    EXPECT_TRUE(Has(p, "bad_fuel.json") && Has(p, "3 is not a value of CheckFuel"));
}

}  // namespace
}  // namespace plinthar
