/*
 * Plays one-shot clips on the published manager's own source, on a source an object already has,
 * or on a temporary object at a world point. The manager route needs Awake to have run, because
 * that is where the manager publishes itself and finds or adds its source. A temporary object
 * carries an AudioController, which polls the source in Update and destroys the object once it is
 * silent.
 */
#include "core/world/audio_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/services/player_prefs.h"

namespace plinthar {


void AudioManager::Awake()
{
    controller.Publish(this);
    AudioSource* source = GetComponent<AudioSource>();
    if (!source) {
        source = gameObject().AddComponent<AudioSource>();
        source->playOnAwake = false;
    }
    aud = source;
}

void AudioManager::OnDestroy()
{
    controller.Withdraw(this);
}

void AudioManager::PlayOnManager(const std::shared_ptr<AudioClip>& clip)
{
    if (!controller || !clip) return;
    if (AudioSource* s = controller->aud.Get()) s->PlayOneShot(clip);
}

void AudioManager::PlayOnObject(GameObject* object, const std::shared_ptr<AudioClip>& clip)
{
    if (!object || !clip) return;
    if (AudioSource* s = object->GetComponent<AudioSource>()) s->PlayOneShot(clip);
}

GameObject* AudioManager::SpawnSource(Vector3 position, const std::shared_ptr<AudioClip>& clip)
{
    GameObject* go = GameObject::Create("Spawned source");
    go->transform().SetPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1;
    source->volume = PlayerPrefs::GetFloat("EffectsVolume", 0);
    go->AddComponent<AudioController>();
    // With a null clip nothing starts, so the controller's next Update removes the object; callers
    // should not hold on to the returned pointer.
    if (clip) source->PlayOneShot(clip);
    return go;
}

void AudioManager::Describe(TypeBuilder<AudioManager>&) {}

void AudioController::Awake() { aud = GetComponent<AudioSource>(); }

void AudioController::Update()
{
    AudioSource* s = aud.Get();
    if (!s) s = (aud = GetComponent<AudioSource>()).Get();
    if (!s || !s->isPlaying()) Destroy(&gameObject());
}

void AudioController::Describe(TypeBuilder<AudioController>&) {}

}  // namespace plinthar
