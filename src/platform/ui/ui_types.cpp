#include "platform/core/game_object.h"
#include "platform/core/script_commands.h"
#include "platform/core/type_registry.h"
#include "platform/platform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/tween.h"
#include "platform/ui/ui_gallery.h"
#include "platform/ui/ui_script.h"

namespace plinthar {

// Every component type of this layer, in one list, and its script command.
void RegisterUiTypes()
{
    // Records used in fields.
    Registry::Register<UiCall>("UiCall");
    Registry::Register<UiEvent<>>("UiEvent");
    Registry::Register<UiEvent<bool>>("UiEventBool");
    Registry::Register<UiEvent<int>>("UiEventInt");
    Registry::Register<UiEvent<float>>("UiEventFloat");
    Registry::Register<UiEvent<std::string>>("UiEventString");
    Registry::Register<UiEvent<Vector2>>("UiEventVector2");
    Registry::Register<SliceBorders>("SliceBorders");
    Registry::Register<CurveKey>("CurveKey");
    Registry::Register<EaseCurve>("EaseCurve");

    Registry::RegisterEnum<ImageType>("ImageType", {"Simple", "Sliced", "Filled"});
    Registry::RegisterEnum<TextAnchor>("TextAnchor", {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    Registry::RegisterEnum<SliderDirection>("SliderDirection", {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"});
    Registry::RegisterEnum<ContentType>("ContentType", {"Standard", "IntegerNumber", "DecimalNumber", "Alphanumeric"});
    Registry::RegisterEnum<MovementType>("MovementType", {"Unrestricted", "Elastic", "Clamped"});
    Registry::RegisterEnum<AxisOptions>("AxisOptions", {"Both", "Horizontal", "Vertical"});
    Registry::RegisterEnum<LayoutKind>("LayoutKind", {"Vertical", "Horizontal", "Grid"});
    Registry::RegisterEnum<EaseType>("EaseType", {
        "Linear", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart",
        "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InSine", "OutSine", "InOutSine", "InExpo", "OutExpo",
        "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic", "OutElastic",
        "InOutElastic", "InBounce", "OutBounce", "InOutBounce", "Curve"});

    Registry::Register<RectTransform>("RectTransform");
    Registry::Register<Canvas>("Canvas");
    Registry::Register<Graphic>("Graphic");
    Registry::Register<Image>("Image");
    Registry::Register<Text>("Text");
    Registry::Register<RectMask>("RectMask");
    Registry::Register<LayoutGroup>("LayoutGroup");
    Registry::Register<Selectable>("Selectable");
    Registry::Register<Button>("Button");
    Registry::Register<ToggleGroup>("ToggleGroup");
    Registry::Register<Toggle>("Toggle");
    Registry::Register<Slider>("Slider");
    Registry::Register<Scrollbar>("Scrollbar");
    Registry::Register<Dropdown>("Dropdown");
    Registry::Register<InputField>("InputField");
    Registry::Register<ScrollRect>("ScrollRect");
    Registry::Register<Joystick>("Joystick");
    Registry::Register<EventTrigger>("EventTrigger");
    Registry::Register<DragTrigger>("DragTrigger");

    RegisterScriptCommand("ui", RunUiScriptCommand);
    RegisterUiGalleryScene();
}

}  // namespace plinthar
