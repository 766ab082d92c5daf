#pragma once
// The records of a saved world: one SaveData per file, one AndroidData per
// person in it (AndroidData, which the person keeps). Plain value records;
// each lists its keys once, in file order (Fields), and the reader and writer
// walk that list, so neither keeps one of its own. Entry i of every array of one group describes the same thing
// (object entries, pins, each cable kind, debris, hands, persons).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "living/human_behaviour.h"   // AndroidData
#include "living/living_behaviour.h"  // SicknessType
#include "platform/core/math.h"

namespace plinthar {

/// A sprite as the run that wrote the file knew it; never read back.
struct SpriteRef {
    int32_t instanceID = 0;  // 0: no sprite
};

/// A whole saved world.
struct SaveData {
    std::string saveName;
    std::vector<std::string> tags;  // "Save", "Campaign"
    std::string mapName;            // the scene to load before restoring
    std::string saveVerison;        // the game's version at save time (the key is spelled so)
    // Object entries: one per captured item.
    std::vector<std::string> savedPrefab;
    std::vector<Vector3> savedPosition;
    std::vector<Vector3> savedRotation;  // Euler degrees
    std::vector<Vector3> savedScale;
    std::vector<bool> savedFrozen;
    std::vector<Color> savedColor;
    std::vector<SpriteRef> savedSprite;
    std::vector<float> savedGravity;
    std::vector<int32_t> savedLayer;
    std::vector<std::string> savedTag;
    std::vector<Vector3> savedVelocity;        // metres per second
    std::vector<float> savedAngularVelocity;   // degrees per second
    std::vector<int32_t> savedChickenVariable;
    std::vector<SicknessType> savedSickness;
    std::vector<float> savedFireDamage;
    std::vector<bool> savedSpawnedFire;
    std::vector<float> savedPhysicDamage;
    std::vector<float> savedGeneratorForce;
    std::vector<bool> savedActivated;
    std::vector<Vector3> savedHuman;           // every person's part positions, one after another; never read
    Vector3 savedCameraPos;
    float savedCameraSize = 0;                 // half the visible height in metres
    std::vector<Vector3> savedPiston;
    // Pins.
    std::vector<Vector3> savedPinPos;
    std::vector<std::string> savedPinTypes;
    // Fixed cables.
    std::vector<Vector3> savedFixedFirstConnection;
    std::vector<Vector3> savedFixedFirstObjectPos;
    std::vector<Vector3> savedFixedFirstObjectLocalPos;
    std::vector<Vector3> savedFixedSecondConnection;
    std::vector<Vector3> savedFixedSecondObjectPos;
    std::vector<Vector3> savedFixedSecondObjectLocalPos;
    // Data cables.
    std::vector<Vector3> savedDataFirstConnection;
    std::vector<Vector3> savedDataFirstObjectPos;
    std::vector<Vector3> savedDataSecondConnection;
    std::vector<Vector3> savedDataSecondObjectPos;
    // Signal cables.
    std::vector<Vector3> savedSignalFirstConnection;
    std::vector<Vector3> savedSignalFirstObjectPos;
    std::vector<Vector3> savedSignalSecondConnection;
    std::vector<Vector3> savedSignalSecondObjectPos;
    // Blood cables.
    std::vector<Vector3> savedBloodFirstConnection;
    std::vector<Vector3> savedBloodFirstObjectPos;
    std::vector<Vector3> savedBloodSecondConnection;
    std::vector<Vector3> savedBloodSecondObjectPos;
    // More object entries.
    std::vector<float> savedLivingHealth;
    std::vector<bool> savedLivingState;        // the creature walks on its own
    std::vector<float> savedBloodBags;
    std::vector<std::string> savedTextContainer;
    std::vector<float> savedValueContainer;
    // Loose debris.
    std::vector<std::string> savedDebrisPrefab;
    std::vector<Vector3> savedDebrisPosition;
    std::vector<Vector3> savedDebrisParentPosition;
    std::vector<Color> savedDebrisColor;
    std::vector<int32_t> savedCampaignObjects;  // campaign saves: what is left of each inventory entry
    std::vector<AndroidData> savedAndroidData;
    std::vector<int32_t> savedThingToken;
    std::vector<Vector3> savedHandThings;       // only the length is read
    std::vector<Vector3> savedHandPosition;     // never read
    std::vector<std::string> savedCustomItem;  // object entries: the custom item file it was built from ("" for none)
    // Object entries of the circuit devices (absent from older files).
    std::vector<int32_t> savedTimerTime;        // a timer's start value (its time when stopped)
    std::vector<float> savedTimerRate;          // a pulse timer's bar growth per second
    std::vector<int32_t> savedComparatorMode;   // the comparison a comparator has in force
    // Object entries of guns and blades (absent from older files).
    std::vector<int32_t> savedGunShot;          // a gun's ShotType (a box may have made it a projectile gun); -1: no gun
    std::vector<int32_t> savedGunAmmo;          // a gun's AmmoType; -1: no gun
    std::vector<int32_t> savedStuckPerson;      // a stuck blade's person (savedAndroidData entry); -1: in an item, or not stuck
    std::vector<int32_t> savedStuckPart;        // that person's part, or the object entry it is stuck in; -1: not stuck

    /// The keys the record holds: those of the file that was read, or every key
    /// for a record built by a capture. Older files lack some arrays; an absent
    /// array is skipped on restore, an empty one is not.
    std::set<std::string, std::less<>> present;
    bool Has(std::string_view key) const { return present.count(key) != 0; }
    void MarkEveryKeyPresent()
    {
        Fields([this](const char* key, auto) { present.insert(key); });
    }

    /// Calls f(key, member) for every key of the record, in file order.
    template <class F>
    static void Fields(F&& f)
    {
        f("saveName", &SaveData::saveName);
        f("tags", &SaveData::tags);
        f("mapName", &SaveData::mapName);
        f("saveVerison", &SaveData::saveVerison);
        f("savedPrefab", &SaveData::savedPrefab);
        f("savedPosition", &SaveData::savedPosition);
        f("savedRotation", &SaveData::savedRotation);
        f("savedScale", &SaveData::savedScale);
        f("savedFrozen", &SaveData::savedFrozen);
        f("savedColor", &SaveData::savedColor);
        f("savedSprite", &SaveData::savedSprite);
        f("savedGravity", &SaveData::savedGravity);
        f("savedLayer", &SaveData::savedLayer);
        f("savedTag", &SaveData::savedTag);
        f("savedVelocity", &SaveData::savedVelocity);
        f("savedAngularVelocity", &SaveData::savedAngularVelocity);
        f("savedChickenVariable", &SaveData::savedChickenVariable);
        f("savedSickness", &SaveData::savedSickness);
        f("savedFireDamage", &SaveData::savedFireDamage);
        f("savedSpawnedFire", &SaveData::savedSpawnedFire);
        f("savedPhysicDamage", &SaveData::savedPhysicDamage);
        f("savedGeneratorForce", &SaveData::savedGeneratorForce);
        f("savedActivated", &SaveData::savedActivated);
        f("savedHuman", &SaveData::savedHuman);
        f("savedCameraPos", &SaveData::savedCameraPos);
        f("savedCameraSize", &SaveData::savedCameraSize);
        f("savedPiston", &SaveData::savedPiston);
        f("savedPinPos", &SaveData::savedPinPos);
        f("savedPinTypes", &SaveData::savedPinTypes);
        f("savedFixedFirstConnection", &SaveData::savedFixedFirstConnection);
        f("savedFixedFirstObjectPos", &SaveData::savedFixedFirstObjectPos);
        f("savedFixedFirstObjectLocalPos", &SaveData::savedFixedFirstObjectLocalPos);
        f("savedFixedSecondConnection", &SaveData::savedFixedSecondConnection);
        f("savedFixedSecondObjectPos", &SaveData::savedFixedSecondObjectPos);
        f("savedFixedSecondObjectLocalPos", &SaveData::savedFixedSecondObjectLocalPos);
        f("savedDataFirstConnection", &SaveData::savedDataFirstConnection);
        f("savedDataFirstObjectPos", &SaveData::savedDataFirstObjectPos);
        f("savedDataSecondConnection", &SaveData::savedDataSecondConnection);
        f("savedDataSecondObjectPos", &SaveData::savedDataSecondObjectPos);
        f("savedSignalFirstConnection", &SaveData::savedSignalFirstConnection);
        f("savedSignalFirstObjectPos", &SaveData::savedSignalFirstObjectPos);
        f("savedSignalSecondConnection", &SaveData::savedSignalSecondConnection);
        f("savedSignalSecondObjectPos", &SaveData::savedSignalSecondObjectPos);
        f("savedBloodFirstConnection", &SaveData::savedBloodFirstConnection);
        f("savedBloodFirstObjectPos", &SaveData::savedBloodFirstObjectPos);
        f("savedBloodSecondConnection", &SaveData::savedBloodSecondConnection);
        f("savedBloodSecondObjectPos", &SaveData::savedBloodSecondObjectPos);
        f("savedLivingHealth", &SaveData::savedLivingHealth);
        f("savedLivingState", &SaveData::savedLivingState);
        f("savedBloodBags", &SaveData::savedBloodBags);
        f("savedTextContainer", &SaveData::savedTextContainer);
        f("savedValueContainer", &SaveData::savedValueContainer);
        f("savedDebrisPrefab", &SaveData::savedDebrisPrefab);
        f("savedDebrisPosition", &SaveData::savedDebrisPosition);
        f("savedDebrisParentPosition", &SaveData::savedDebrisParentPosition);
        f("savedDebrisColor", &SaveData::savedDebrisColor);
        f("savedCampaignObjects", &SaveData::savedCampaignObjects);
        f("savedAndroidData", &SaveData::savedAndroidData);
        f("savedThingToken", &SaveData::savedThingToken);
        f("savedHandThings", &SaveData::savedHandThings);
        f("savedHandPosition", &SaveData::savedHandPosition);
        f("savedCustomItem", &SaveData::savedCustomItem);
        f("savedTimerTime", &SaveData::savedTimerTime);
        f("savedTimerRate", &SaveData::savedTimerRate);
        f("savedComparatorMode", &SaveData::savedComparatorMode);
        f("savedGunShot", &SaveData::savedGunShot);
        f("savedGunAmmo", &SaveData::savedGunAmmo);
        f("savedStuckPerson", &SaveData::savedStuckPerson);
        f("savedStuckPart", &SaveData::savedStuckPart);
    }
};

}  // namespace plinthar
