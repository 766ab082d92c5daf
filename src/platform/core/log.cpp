#include "platform/core/log.h"

#include <cstdio>
#include <map>
#include <set>

namespace plinthar {

namespace {
struct LogState {
    std::map<int, Log::Subscriber> subscribers;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
    std::set<std::string> seen;
    int errors = 0;
    bool writing = false;  // a subscriber that logs must not recurse forever
};
LogState& state()
{
    static LogState s;
    return s;
}
const char* Prefix(LogLevel l)
{
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view msg)
{
    LogState& s = state();
    if (level == LogLevel::Error) ++s.errors;
    if (level >= s.consoleLevel) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), int(msg.size()), msg.data());
    if (s.writing) return;
    s.writing = true;
    std::string text(msg);
    auto subs = s.subscribers;  // a subscriber may unsubscribe while called
    for (auto& [id, f] : subs) f(level, text);
    s.writing = false;
}

int Log::Subscribe(Subscriber sub)
{
    LogState& s = state();
    s.subscribers[s.nextId] = std::move(sub);
    return s.nextId++;
}

void Log::Unsubscribe(int id) { state().subscribers.erase(id); }
void Log::SetConsoleLevel(LogLevel level) { state().consoleLevel = level; }
int Log::errorCount() { return state().errors; }

void Log::Once(LogLevel level, std::string_view msg)
{
    // Messages name objects and files, so a long session can see endless distinct
    // ones: forget them all now and then rather than grow without bound.
    auto& seen = state().seen;
    if (seen.size() >= 20000) seen.clear();
    if (seen.emplace(msg).second) Write(level, msg);
}

}  // namespace plinthar
