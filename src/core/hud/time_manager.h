#pragma once
// The time bar: pause, slow motion and normal speed, with the speed in percent.
#include <string>

#include "core/world/published.h"
#include "platform/core/component.h"

namespace plinthar {

class Image;
class Text;
template <class T> class TypeBuilder;

class TimeManager final : public Component {
public:
    static inline Published<TimeManager> Instance;

    static constexpr const char* kPauseKey = "P";  // desktop shortcut for ChangeTime
    static constexpr const char* kSlowKey = "T";   // desktop shortcut for SlowTime

    Ref<Text> timePercent;    // "100%", "20%", "0%"
    float _slowMo = 0.2f;     // the slow-motion time scale
    std::string pausedSprite; // the bar's icon while paused
    Ref<Image> timeImage;     // the bar's icon

    /// Pauses, or resumes to normal speed when paused. Slow motion is off afterwards.
    void ChangeTime();
    /// Slow motion on, or off (normal speed) when on.
    void SlowTime();
    /// Normal speed; ends any drag.
    void ResumeTime();

    bool paused() const { return isPaused; }
    bool slowMotion() const { return slowMo; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    static void Describe(TypeBuilder<TimeManager>& t);

private:
    void EndDrags();
    void UpdateText();

    bool isPaused = false;
    bool slowMo = false;
    std::string resumedSprite;  // the bar's icon at start
};

}  // namespace plinthar
