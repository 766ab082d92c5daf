#pragma once
// DeadEyes: the eyes of a face, shut when the body dies and opened again when
// it comes back (bound to the living state's onDie and onAlive in templates).
#include <memory>

#include "platform/core/engine.h"

namespace plinthar {

class Sprite;

class DeadEyes final : public Component {
public:
    std::shared_ptr<Sprite> openSprite;
    std::shared_ptr<Sprite> closedSprite;
    void Close();
    void Open();
    static void Describe(TypeBuilder<DeadEyes>& t);
};

}  // namespace plinthar
