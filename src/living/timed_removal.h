#pragma once
// TimedRemoval: removes its object a number of game seconds after it appears
// (blood sprays, sneezes and tear effects clean up after themselves).
#include "platform/core/engine.h"

namespace plinthar {

class TimedRemoval final : public Component {
public:
    float seconds = 2;  // game seconds from creation to removal
    void Start() override { Destroy(&gameObject(), seconds); }
    static void Describe(TypeBuilder<TimedRemoval>& t) { t.Field("seconds", &TimedRemoval::seconds); }
};

}  // namespace plinthar
