#pragma once
// The records of a saved world: one SaveData per file, one AndroidData per
// person in it. Plain value records; each lists its keys once, in file order
// (Fields), and the reader and writer walk that list, so neither keeps one of
// its own. Entry i of every array of one group describes the same thing
// (object entries, pins, each cable kind, debris, hands, persons).
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "living/living_behaviour.h"  // SicknessType
#include "platform/core/math.h"

namespace plinthar {

/// A sprite as the run that wrote the file knew it; never read back.
struct SpriteRef {
    int32_t instanceID = 0;  // 0: no sprite
};

/// One person: the root and one entry per part of its part list, lost parts included.
struct AndroidData {
    std::string prefabName;
    Vector3 savedHumanPosition;
    Vector3 savedHumanRotation;   // Euler degrees
    Vector3 savedHumanScale;
    bool savedHumanFrozen = false;
    bool savedHumanBone = false;  // the root shows its bone (skin removed)
    float savedHumanHealth = 0;
    std::string savedHumanCloth;  // "nope": nothing worn
    std::string savedPose;
    std::vector<int32_t> savedHandTokens;   // per part: the hand's token, 0 for other parts
    std::vector<Vector3> savedBodyPositions;
    std::vector<Vector3> savedBodyRotations;
    std::vector<std::string> savedBodyClothes;  // "nope": nothing worn
    std::vector<bool> savedBodyFrozen;
    std::vector<bool> savedJoints;          // the part still hangs on its hinge
    std::vector<float> savedPartHealth;
    std::vector<float> savedTargetRotation;
    std::vector<float> savedBalanceForce;
    std::vector<bool> savedBodyBones;
    /// Calls f(key, field) for every key of the record, in file order.
    template <class Self, class F>
    static void Fields(Self& self, F&& f)
    {
        f("prefabName", self.prefabName);
        f("savedHumanPosition", self.savedHumanPosition);
        f("savedHumanRotation", self.savedHumanRotation);
        f("savedHumanScale", self.savedHumanScale);
        f("savedHumanFrozen", self.savedHumanFrozen);
        f("savedHumanBone", self.savedHumanBone);
        f("savedHumanHealth", self.savedHumanHealth);
        f("savedHumanCloth", self.savedHumanCloth);
        f("savedPose", self.savedPose);
        f("savedHandTokens", self.savedHandTokens);
        f("savedBodyPositions", self.savedBodyPositions);
        f("savedBodyRotations", self.savedBodyRotations);
        f("savedBodyClothes", self.savedBodyClothes);
        f("savedBodyFrozen", self.savedBodyFrozen);
        f("savedJoints", self.savedJoints);
        f("savedPartHealth", self.savedPartHealth);
        f("savedTargetRotation", self.savedTargetRotation);
        f("savedBalanceForce", self.savedBalanceForce);
        f("savedBodyBones", self.savedBodyBones);
    }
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

    /// The keys the file that was read held (empty for a record built by a capture).
    /// Older files lack some arrays; an absent array is skipped, an empty one is not.
    std::set<std::string, std::less<>> present;
    bool Has(std::string_view key) const { return present.count(key) != 0; }

    /// Calls f(key, field) for every key of the record, in file order.
    template <class Self, class F>
    static void Fields(Self& self, F&& f)
    {
        f("saveName", self.saveName);
        f("tags", self.tags);
        f("mapName", self.mapName);
        f("saveVerison", self.saveVerison);
        f("savedPrefab", self.savedPrefab);
        f("savedPosition", self.savedPosition);
        f("savedRotation", self.savedRotation);
        f("savedScale", self.savedScale);
        f("savedFrozen", self.savedFrozen);
        f("savedColor", self.savedColor);
        f("savedSprite", self.savedSprite);
        f("savedGravity", self.savedGravity);
        f("savedLayer", self.savedLayer);
        f("savedTag", self.savedTag);
        f("savedVelocity", self.savedVelocity);
        f("savedAngularVelocity", self.savedAngularVelocity);
        f("savedChickenVariable", self.savedChickenVariable);
        f("savedSickness", self.savedSickness);
        f("savedFireDamage", self.savedFireDamage);
        f("savedSpawnedFire", self.savedSpawnedFire);
        f("savedPhysicDamage", self.savedPhysicDamage);
        f("savedGeneratorForce", self.savedGeneratorForce);
        f("savedActivated", self.savedActivated);
        f("savedHuman", self.savedHuman);
        f("savedCameraPos", self.savedCameraPos);
        f("savedCameraSize", self.savedCameraSize);
        f("savedPiston", self.savedPiston);
        f("savedPinPos", self.savedPinPos);
        f("savedPinTypes", self.savedPinTypes);
        f("savedFixedFirstConnection", self.savedFixedFirstConnection);
        f("savedFixedFirstObjectPos", self.savedFixedFirstObjectPos);
        f("savedFixedFirstObjectLocalPos", self.savedFixedFirstObjectLocalPos);
        f("savedFixedSecondConnection", self.savedFixedSecondConnection);
        f("savedFixedSecondObjectPos", self.savedFixedSecondObjectPos);
        f("savedFixedSecondObjectLocalPos", self.savedFixedSecondObjectLocalPos);
        f("savedDataFirstConnection", self.savedDataFirstConnection);
        f("savedDataFirstObjectPos", self.savedDataFirstObjectPos);
        f("savedDataSecondConnection", self.savedDataSecondConnection);
        f("savedDataSecondObjectPos", self.savedDataSecondObjectPos);
        f("savedSignalFirstConnection", self.savedSignalFirstConnection);
        f("savedSignalFirstObjectPos", self.savedSignalFirstObjectPos);
        f("savedSignalSecondConnection", self.savedSignalSecondConnection);
        f("savedSignalSecondObjectPos", self.savedSignalSecondObjectPos);
        f("savedBloodFirstConnection", self.savedBloodFirstConnection);
        f("savedBloodFirstObjectPos", self.savedBloodFirstObjectPos);
        f("savedBloodSecondConnection", self.savedBloodSecondConnection);
        f("savedBloodSecondObjectPos", self.savedBloodSecondObjectPos);
        f("savedLivingHealth", self.savedLivingHealth);
        f("savedLivingState", self.savedLivingState);
        f("savedBloodBags", self.savedBloodBags);
        f("savedTextContainer", self.savedTextContainer);
        f("savedValueContainer", self.savedValueContainer);
        f("savedDebrisPrefab", self.savedDebrisPrefab);
        f("savedDebrisPosition", self.savedDebrisPosition);
        f("savedDebrisParentPosition", self.savedDebrisParentPosition);
        f("savedDebrisColor", self.savedDebrisColor);
        f("savedCampaignObjects", self.savedCampaignObjects);
        f("savedAndroidData", self.savedAndroidData);
        f("savedThingToken", self.savedThingToken);
        f("savedHandThings", self.savedHandThings);
        f("savedHandPosition", self.savedHandPosition);
    }
};

}  // namespace plinthar
