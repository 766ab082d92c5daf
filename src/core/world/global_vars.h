#pragma once
// The shared-templates record of a world scene: the global template list that
// saved worlds, clothes, eggs and custom items are rebuilt from by name, and
// the few templates and sounds many parts of the game create at run time.
#include <memory>
#include <string_view>
#include <vector>

#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class GameObject;
class AudioClip;
class AudioMixerGroup;

class GlobalVars final : public Component {
public:
    /// The current scene's record; nullptr in a scene without one.
    static inline Published<GlobalVars> Instance;

    /// The global template list. A scene that leaves it empty gets every loaded
    /// template, in load order.
    std::vector<Ref<GameObject>> objectBase;
    Ref<GameObject> firePrefab;         // the flame that burns on an item
    Ref<GameObject> burnPrefab;         // the burn mark left on living items
    Ref<GameObject> explosiveParticle;  // explosion effect of explosives added at run time
    std::shared_ptr<AudioClip> bombSound;
    Ref<GameObject> pin;
    Ref<GameObject> fixedCable, signalCable, dataCable, bloodCable;
    std::shared_ptr<AudioMixerGroup> effectsMixerGroup;  // every item's sound-effect source goes here

    /// The first template of objectBase named exactly `name` (case-sensitive), or nullptr.
    GameObject* FindItem(std::string_view name) const;
    /// The same as the out-value form: `out` is none unless a template matched.
    bool FindItem(std::string_view name, GameObject*& out) const;

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<GlobalVars>& t);
};

}  // namespace plinthar
