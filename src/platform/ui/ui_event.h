#pragma once
// Listener lists for UI controls: a button's click, a slider's value change.
// Listeners added by code run in the order they were added, after the calls
// bound in data (templates and scenes name a target object and an operation).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/object.h"

namespace plinthar {

class GameObject;
template <class T> class TypeBuilder;

/// A call bound in data: run `operation` (a registered parameterless operation)
/// on the first component of `target` that has it, or on the component whose
/// type is named `component` when that is set.
struct UiCall {
    Ref<GameObject> target;
    std::string component;  // registered type name; "" = any component with the operation
    std::string operation;
    static void Describe(TypeBuilder<UiCall>& t);
    /// Runs the call; false when the target is gone or nothing has the operation.
    bool Run() const;
};

/// Identifies one listener for RemoveListener.
struct ListenerId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const ListenerId&) const = default;
};

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener f)
    {
        ListenerId id{++nextId_};
        listeners_.push_back({id, std::move(f)});
        return id;
    }
    /// Removes one listener added by code; unknown ids do nothing.
    void RemoveListener(ListenerId id)
    {
        for (size_t i = 0; i < listeners_.size(); ++i)
            if (listeners_[i].first == id) { listeners_.erase(listeners_.begin() + long(i)); return; }
    }
    /// Removes every listener added by code (calls bound in data stay).
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    /// Runs the bound calls, then the listeners. A listener may add or remove
    /// listeners while it runs; the change takes effect from the next Invoke.
    void Invoke(Args... args) const
    {
        for (const UiCall& c : calls) c.Run();
        auto copy = listeners_;
        for (auto& l : copy) l.second(args...);
    }

    std::vector<UiCall> calls;  // bound in data

    /// Data names the bound calls "calls": {"onClick": {"calls": [{"target": "Menu", "operation": "Quit"}]}}.
    static void Describe(TypeBuilder<UiEvent>& t) { t.Field("calls", &UiEvent::calls); }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    uint64_t nextId_ = 0;
};

}  // namespace plinthar
