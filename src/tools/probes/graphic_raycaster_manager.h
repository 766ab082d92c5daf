#pragma once
// The UI probe: is the pointer over UI, and did the current press begin there?
// While it is, the camera does not pan and no drag starts.
#include <cstdint>

#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

template <class T> class TypeBuilder;

class GraphicRaycasterManager final : public Component {
public:
    static inline Published<GraphicRaycasterManager> Instance;

    int resultCount = 0;          // UI elements under the pointer this frame
    bool holding = false;         // the current press began over UI
    Ref<GameObject> contextMenu;  // the context menu panel

    /// Probes once per frame; later calls in the same frame do nothing. The
    /// camera and the drag tool call it before they read the pointer, so the
    /// order of components in the scene does not matter.
    void Probe();
    static void EnsureProbed();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<GraphicRaycasterManager>& t);

private:
    uint64_t probedFrame = ~uint64_t(0);
};

}  // namespace plinthar
