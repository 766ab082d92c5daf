#pragma once
// Sounds that are not an item's own: UI and global sounds on the scene's audio
// manager, a clip on a given object, and one-off sounds at a world point on a
// temporary source that removes itself when done.
#include <memory>

#include "core/world/published.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class AudioClip;
class AudioSource;

class AudioManager final : public Component {
public:
    static inline Published<AudioManager> controller;

    /// Plays `clip` once on the manager's own source (nothing without a manager or clip).
    static void PlayOnManager(const std::shared_ptr<AudioClip>& clip);
    /// Plays `clip` once on the object's audio source (nothing when it has none).
    static void PlayOnObject(GameObject* object, const std::shared_ptr<AudioClip>& clip);
    /// Plays `clip` once at a world point on a new positional source named
    /// "Spawned source", at the stored "EffectsVolume" (0 when never stored).
    static GameObject* SpawnSource(Vector3 position, const std::shared_ptr<AudioClip>& clip);

    void Awake() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<AudioManager>& t);

private:
    Ref<AudioSource> aud;
};

/// Removes its temporary sound object as soon as its source has stopped playing.
class AudioController final : public Component {
public:
    void Awake() override;
    void Update() override;
    static void Describe(TypeBuilder<AudioController>& t);

private:
    Ref<AudioSource> aud;
};

}  // namespace plinthar
