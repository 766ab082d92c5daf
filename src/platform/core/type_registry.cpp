/*
 * Keeps the program-wide table of described types and enumerations, and finds them by name or C++
 * type. Registry::Register gets an entry from Add and then fills it in, so the entry's address is
 * fixed before its fields exist. Mistakes go to ReportProblem, which logs and records them while
 * registration carries on. Invoke uses the table to run an operation by name, at once or through
 * the world's queue.
 */
#include "platform/core/type_registry.h"

#include <map>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world_impl.h"

namespace plinthar {

namespace {
// The unique_ptrs keep each TypeInfo at one address while the vector grows, which the other
// containers and TypeInfo::base rely on. byType holds every added type; all and byName leave out
// one whose name was already taken.
struct RegistryState {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::vector<const TypeInfo*> all;
    // std::less<> lets a string_view be looked up without building a string.
    std::map<std::string, TypeInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, EnumInfo> enums;
    std::vector<std::string> problems;
};
// Built on first use, so registration can run from static initialisers in other files whatever
// their order.
RegistryState& state()
{
    static RegistryState s;
    return s;
}
}  // namespace

// The pointer leads into `values` and is good only until the enumeration is registered again,
// which replaces the list.
const int64_t* EnumInfo::Find(std::string_view n) const
{
    for (const auto& [name, v] : values)
        if (name == n) return &v;
    return nullptr;
}

// When two names share a value, the one listed first is returned.
std::string_view EnumInfo::NameOf(int64_t v) const
{
    for (const auto& [name, value] : values)
        if (value == v) return name;
    return {};
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const
{
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view n) const
{
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const
{
    // Starts at this type itself, so a type counts as its own kind; a null `other` gives false.
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == other) return true;
    return false;
}

TypeInfo& Registry::Add(std::type_index type, std::string name)
{
    RegistryState& s = state();
    if (auto it = s.byType.find(type); it != s.byType.end()) {
        // The same line run again (a test fixture registering per test) describes
        // the type afresh; the same type under a second name is a mistake.
        if (it->second->name != name)
            ReportProblem("type \"" + it->second->name + "\" is registered again as \"" + name + "\"");
        // The same entry is returned, so pointers to it stay valid while Register clears and
        // refills its fields. After a mismatch the first name stays.
        return *it->second;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    s.types.push_back(std::move(info));
    s.byType[type] = raw;
    if (s.byName.count(name)) {
        // Two types under one name: data naming it would get whichever came
        // first. The second keeps working from code but is not found by name.
        ReportProblem("the name \"" + name + "\" is registered twice, for two different types");
        return *raw;
    }
    // Both are filled together and only for a name not yet taken, so All() lists just the types
    // that can be found by name.
    s.all.push_back(raw);
    s.byName[name] = raw;
    return *raw;
}

void Registry::RegisterEnumInfo(std::type_index type, EnumInfo info)
{
    RegistryState& s = state();
    // Compares each pair once. Problems are only reported: the enumeration is stored all the same,
    // and Find and NameOf then use the first match.
    for (size_t i = 0; i < info.values.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            if (info.values[i].first == info.values[j].first)
                ReportProblem("enumeration " + info.name + " lists the name \"" + info.values[i].first + "\" twice");
            if (info.values[i].second == info.values[j].second)
                ReportProblem("enumeration " + info.name + " gives \"" + info.values[j].first + "\" and \"" +
                              info.values[i].first + "\" the same value");
        }
    if (info.values.empty()) ReportProblem("enumeration " + info.name + " has no values");
    if (auto it = s.enums.find(type); it != s.enums.end()) {
        if (it->second.name != info.name)
            ReportProblem("enumeration " + it->second.name + " is registered again as " + info.name);
        // Assigned in place, so a pointer from FindEnum stays valid and sees the new values.
        it->second = std::move(info);
        return;
    }
    for (const auto& [t, e] : s.enums)
        if (e.name == info.name) ReportProblem("the enumeration name " + info.name + " is registered twice, for two different types");
    s.enums.emplace(type, std::move(info));
}

const std::vector<std::string>& Registry::Problems() { return state().problems; }

void Registry::ReportProblem(std::string problem)
{
    // Logged first, because the move below gives the text away.
    Log::Error("type registration: " + problem);
    state().problems.push_back(std::move(problem));
}

const TypeInfo* Registry::Find(std::string_view name)
{
    auto& m = state().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const TypeInfo* Registry::Find(std::type_index type)
{
    auto& m = state().byType;
    auto it = m.find(type);
    return it == m.end() ? nullptr : it->second;
}

const EnumInfo* Registry::FindEnum(std::type_index type)
{
    auto& m = state().enums;
    auto it = m.find(type);
    return it == m.end() ? nullptr : &it->second;
}

const std::vector<const TypeInfo*>& Registry::All() { return state().all; }

bool Registry::Invoke(Component* component, std::string_view operation, float delaySeconds)
{
    if (!component || component->IsDestroying()) return false;
    const TypeInfo* t = component->type();
    // Looked up before the delay is considered, so an unknown name fails at once even for a
    // delayed call.
    const OperationInfo* op = t ? t->FindOperation(operation) : nullptr;
    if (!op) {
#ifndef NDEBUG
        Log::Once(LogLevel::Warning, "no operation \"" + std::string(operation) + "\" on " +
                                         (t ? t->name : std::string("an unregistered component")));
#endif
        return false;
    }
    if (delaySeconds > 0) {
        // Stores the due time, not the delay: 1.5 seconds asked for at 10.0 is due at 11.5. Here
        // true means queued, not run.
        CurrentImpl().invokes.push_back({Ref<Component>(component), std::string(operation), Time::timeAsDouble() + delaySeconds});
        return true;
    }
    // With a zero or negative delay the operation runs before Invoke returns.
    op->call(component);
    return true;
}

namespace detail {
// The first match in component order wins, passing over those being destroyed. The codecs match by
// dynamic_cast, so a derived component satisfies a field of its base type. `go` must not be null;
// the codecs test it before calling.
Component* FindComponentByType(GameObject* go, std::type_index, bool (*matches)(Component*))
{
    for (const auto& c : go->components())
        if (matches(c.get()) && !c->IsDestroying()) return c.get();
    return nullptr;
}
}  // namespace detail

}  // namespace plinthar
