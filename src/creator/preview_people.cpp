#include "creator/preview_people.h"

#include <map>

#include "living/human_behaviour.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace plinthar {

namespace {
// Drawn above everything placed in the world, like any drag preview.
constexpr int kPreviewOrder = 100;
// Multiplies the sprite's own alpha, so a half transparent picture of 0.5 ends at 0.4.
constexpr float kPreviewAlpha = 0.8f;

// Recreates the children of one transform below another, depth first, and records each source
// object with its copy. Local values are copied, so the parent copy must already have its own
// placement for the result to match.
void CopyPictures(const Transform& from, Transform& to, std::map<const GameObject*, GameObject*>& copies)
{
    for (int i = 0; i < from.childCount(); ++i) {
        const Transform& child = *from.GetChild(i);
        const GameObject& src = child.gameObject();
        GameObject* go = GameObject::Create(src.name, &to);
        go->transform().SetLocalPosition(child.localPosition());
        go->transform().SetLocalEulerAngles(child.localEulerAngles());
        go->transform().SetLocalScale(child.localScale());
        go->SetActive(src.activeSelf());
        if (const auto* sr = src.GetComponent<SpriteRenderer>()) {
            auto* r = go->AddComponent<SpriteRenderer>();
            r->sprite = sr->sprite;
            r->flipX = sr->flipX;
            r->flipY = sr->flipY;
            r->SetEnabled(sr->enabled());
            r->sortingLayerName = "Default";
            // The offset keeps the sample's own layering: parts with orders 2 and 5 become 102 and
            // 105.
            r->sortingOrder = kPreviewOrder + sr->sortingOrder;
            r->color = sr->color;
            r->color.a *= kPreviewAlpha;
        }
        copies[&src] = go;
        CopyPictures(child, go->transform(), copies);
    }
}
}  // namespace

void PreviewPeople::RebuildHuman(const std::vector<std::shared_ptr<Sprite>>& sprites)
{
    // Slot k of the nine pictures goes to these of the 14 parts, as on the person itself.
    static const int kFirst[9] = {0, 1, 2, 3, 4, 6, 8, 10, 12};
    // The first four slots fill one part each and the other five a pair: slot 5 starts at part 6
    // and fills 6 and 7, giving 4 + 10 = 14 parts.
    static const int kCount[9] = {1, 1, 1, 1, 2, 2, 2, 2, 2};
    for (size_t k = 0; k < 9 && k < sprites.size(); ++k) {
        // An empty slot is passed over, and a list shorter than nine leaves the later slots
        // untouched.
        if (!sprites[k]) continue;
        for (int n = 0; n < kCount[k]; ++n) {
            const size_t i = size_t(kFirst[k] + n);
            if (i < parts.size())
                if (SpriteRenderer* r = parts[i].Get()) r->sprite = sprites[k];
        }
    }
    for (const Ref<GameObject>& b : bones)
        if (GameObject* go = b.Get()) go->SetActive(showBones);
}

void PreviewPeople::Describe(TypeBuilder<PreviewPeople>& t)
{
    t.Field("parts", &PreviewPeople::parts);
    t.Field("bones", &PreviewPeople::bones);
    t.Field("showBones", &PreviewPeople::showBones);
}

GameObject* BuildPeoplePreview(const GameObject& sample, Vector3 position)
{
    const auto* human = sample.GetComponent<HumanBehaviour>();
    if (!human) return nullptr;
    GameObject* root = GameObject::Create("PeoplePreview");
    root->transform().SetPosition(position);
    root->transform().SetLocalScale(sample.transform().localScale());
    // The root is entered too, since a part or bone link may name the sample's top object itself.
    std::map<const GameObject*, GameObject*> copies;
    copies[&sample] = root;
    if (const auto* sr = sample.GetComponent<SpriteRenderer>()) {
        auto* r = root->AddComponent<SpriteRenderer>();
        r->sprite = sr->sprite;
        r->sortingOrder = kPreviewOrder + sr->sortingOrder;
        r->color = sr->color;
        r->color.a *= kPreviewAlpha;
    }
    CopyPictures(sample.transform(), root->transform(), copies);
    auto* preview = root->AddComponent<PreviewPeople>();
    auto copyOf = [&](const GameObject* of) -> GameObject* {
        auto it = copies.find(of);
        return it == copies.end() ? nullptr : it->second;
    };
    // A part without a copy or sprite still adds an empty entry, because RebuildHuman finds parts
    // by index and a gap would shift all later ones.
    for (const Ref<Component>& part : human->singleParts) {
        GameObject* go = part ? copyOf(&part->gameObject()) : nullptr;
        preview->parts.emplace_back(go ? go->GetComponent<SpriteRenderer>() : nullptr);
    }
    // Bones are switched on and off together, so their position in the list does not matter and
    // missing ones are dropped.
    for (const Ref<GameObject>& bone : human->bones)
        if (GameObject* go = bone ? copyOf(bone.Get()) : nullptr) preview->bones.emplace_back(go);
    return root;
}

}  // namespace plinthar
