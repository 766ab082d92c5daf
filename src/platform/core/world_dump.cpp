/*
 * Builds a JSON snapshot of the running world for inspection. DumpWorld records the scene name and
 * game time, then walks the active and keep-alive root transforms. DumpObject appends an object
 * and then its children to one flat array, so the hierarchy shows only in the paths and the order.
 * Without a world the array stays empty.
 */
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/type_json.h"
#include "platform/core/world_impl.h"

namespace plinthar {

namespace {
Json Vec(Vector3 v) { return Json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)}); }

void DumpObject(GameObject& go, Json& out)
{
    Json o = Json::object();
    o["name"] = go.name;
    o["path"] = go.transform().GetPath();
    o["tag"] = go.tag;
    o["layer"] = go.layer;
    o["active"] = go.activeInHierarchy();
    o["position"] = Vec(go.transform().position());
    o["rotation"] = Vec(go.transform().eulerAngles());
    o["scale"] = Vec(go.transform().localScale());
    Json comps = Json::object();
    for (const auto& c : go.components()) {
        // The transform's values are already written above as position, rotation and scale.
        if (c.get() == &go.transform()) continue;
        const TypeInfo* t = c->type();
        std::string key = t ? t->name : "Unregistered";
        // JSON keys must be unique, so repeats get a number: three components of type Light become
        // Light, Light#1 and Light#2.
        for (int n = 1; comps.contains(key); ++n) key = (t ? t->name : "Unregistered") + "#" + std::to_string(n);
        Json fields = t ? WriteFields(c.get(), *t, nullptr) : Json::object();
        // Written last, so it replaces a registered field that is also called enabled.
        fields["enabled"] = c->enabled();
        comps[key] = std::move(fields);
    }
    o["components"] = std::move(comps);
    out.push_back(std::move(o));
    for (Transform* ch : go.transform().children()) DumpObject(ch->gameObject(), out);
}
}  // namespace

Json DumpWorld()
{
    NaNsAsText nans;  // a value that is not a number shows as "NaN", never as a quiet 0
    Json j = Json::object();
    j["scene"] = SceneManager::GetActiveSceneName();
    j["time"] = FloatToJson(Time::time());
    Json objects = Json::array();
    if (World::Exists()) {
        auto& impl = CurrentImpl();
        for (Transform* t : std::vector<Transform*>(impl.activeRoots)) DumpObject(t->gameObject(), objects);
        for (Transform* t : std::vector<Transform*>(impl.keepAliveRoots)) DumpObject(t->gameObject(), objects);
    }
    j["objects"] = std::move(objects);
    if (nans.count() > 0) {
        j["notNumbers"] = nans.count();
        Log::Warning("world dump: " + std::to_string(nans.count()) + " values are not numbers (written as \"NaN\")");
    }
    return j;
}

}  // namespace plinthar
