#pragma once
// PreviewPeople: the picture of a person carried under the pointer while a
// custom person is dragged out of the catalogue. It is drawn from the sample
// person's pictures only (no bodies, no colliders, no life) and then takes the
// custom person's nine body-part pictures.
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"

namespace plinthar {

class Sprite;
class SpriteRenderer;

class PreviewPeople final : public Component {
public:
    std::vector<Ref<SpriteRenderer>> parts;  // the 14 body parts in the person's slot order
    std::vector<Ref<GameObject>> bones;      // bone pictures
    bool showBones = false;

    /// Nine pictures in slot order (head, upper body, middle body, lower body,
    /// arm, hand, leg, knee, foot); a missing one keeps the sample's picture.
    void RebuildHuman(const std::vector<std::shared_ptr<Sprite>>& sprites);
    static void Describe(TypeBuilder<PreviewPeople>& t);
};

/// The preview of a person built on `sample` (a person template): its
/// pictures at their places, drawn over the world and slightly see-through.
/// nullptr when the sample is no person.
GameObject* BuildPeoplePreview(const GameObject& sample, Vector3 position);

}  // namespace plinthar
