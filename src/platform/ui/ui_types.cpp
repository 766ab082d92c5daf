/*
 * Gives the registry a name for the UI layer's field records, enums and components, and adds the
 * "ui" script command. RegisterUiTypes is one straight run with no branches: records first, then
 * enums with a text name for each listed value, then components, then the command. It keeps
 * nothing itself; the results live in the registry and the script command table. Types are listed
 * by hand, so a new widget or event payload has to be added here as well as included.
 */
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
#include "platform/ui/ui_script.h"

namespace plinthar {

// Every component type of this layer, in one list, and its script command.
void RegisterUiTypes()
{
    // Records used in fields.
    Registry::Register<UiCall>("UiCall");
    // Each UiEvent instantiation is a separate C++ type, so each payload needs its own line and
    // its own name; registering the float form does nothing for the int form.
    Registry::Register<UiEvent<>>("UiEvent");
    Registry::Register<UiEvent<bool>>("UiEventBool");
    Registry::Register<UiEvent<int>>("UiEventInt");
    Registry::Register<UiEvent<float>>("UiEventFloat");
    Registry::Register<UiEvent<std::string>>("UiEventString");
    Registry::Register<UiEvent<Vector2>>("UiEventVector2");
    Registry::Register<SliceBorders>("SliceBorders");
    Registry::Register<CurveKey>("CurveKey");
    Registry::Register<EaseCurve>("EaseCurve");

    // Each enum table pairs a text name with a value. The compiler does not check that the two
    // agree, so renaming an enumerator leaves its text as it was, and a new enumerator stays
    // without a name until its pair is added.
    Registry::RegisterEnum<ImageType>("ImageType", {
        {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    // The pairs carry the enumerators themselves, so the order of this list does not set their
    // numbers. The enum's own order does matter elsewhere: the painter's Label splits the number
    // into row and column by dividing by three.
    Registry::RegisterEnum<TextAnchor>("TextAnchor", {
        {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}});
    Registry::RegisterEnum<SliderDirection>("SliderDirection", {
        {"LeftToRight", SliderDirection::LeftToRight}, {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop}, {"TopToBottom", SliderDirection::TopToBottom}});
    Registry::RegisterEnum<ContentType>("ContentType", {
        {"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber},
        {"DecimalNumber", ContentType::DecimalNumber}, {"Alphanumeric", ContentType::Alphanumeric}});
    Registry::RegisterEnum<MovementType>("MovementType", {
        {"Unrestricted", MovementType::Unrestricted}, {"Elastic", MovementType::Elastic},
        {"Clamped", MovementType::Clamped}});
    Registry::RegisterEnum<AxisOptions>("AxisOptions", {
        {"Both", AxisOptions::Both}, {"Horizontal", AxisOptions::Horizontal},
        {"Vertical", AxisOptions::Vertical}});
    Registry::RegisterEnum<LayoutKind>("LayoutKind", {
        {"Vertical", LayoutKind::Vertical}, {"Horizontal", LayoutKind::Horizontal},
        {"Grid", LayoutKind::Grid}});
    // Ten families, Quad to Bounce, each have an In, Out and InOut form, which with Linear and
    // Curve makes 32 names. Counting in threes is a quick way to see that an edit has not dropped
    // one.
    Registry::RegisterEnum<EaseType>("EaseType", {
        {"Linear", EaseType::Linear}, {"InQuad", EaseType::InQuad}, {"OutQuad", EaseType::OutQuad},
        {"InOutQuad", EaseType::InOutQuad}, {"InCubic", EaseType::InCubic}, {"OutCubic", EaseType::OutCubic},
        {"InOutCubic", EaseType::InOutCubic}, {"InQuart", EaseType::InQuart},
        {"OutQuart", EaseType::OutQuart}, {"InOutQuart", EaseType::InOutQuart},
        {"InQuint", EaseType::InQuint}, {"OutQuint", EaseType::OutQuint},
        {"InOutQuint", EaseType::InOutQuint}, {"InSine", EaseType::InSine}, {"OutSine", EaseType::OutSine},
        {"InOutSine", EaseType::InOutSine}, {"InExpo", EaseType::InExpo}, {"OutExpo", EaseType::OutExpo},
        {"InOutExpo", EaseType::InOutExpo}, {"InCirc", EaseType::InCirc}, {"OutCirc", EaseType::OutCirc},
        {"InOutCirc", EaseType::InOutCirc}, {"InBack", EaseType::InBack}, {"OutBack", EaseType::OutBack},
        {"InOutBack", EaseType::InOutBack}, {"InElastic", EaseType::InElastic},
        {"OutElastic", EaseType::OutElastic}, {"InOutElastic", EaseType::InOutElastic},
        {"InBounce", EaseType::InBounce}, {"OutBounce", EaseType::OutBounce},
        {"InOutBounce", EaseType::InOutBounce}, {"Curve", EaseType::Curve}});

    // Components are registered under their exact class names. The text is separate from the
    // class, so renaming a class in C++ does not change the name it is registered under.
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

    // Passes the function itself, not a call to it: nothing runs here, and RunUiScriptCommand is
    // left for the "ui" command to invoke.
    RegisterScriptCommand("ui", RunUiScriptCommand);
}

}  // namespace plinthar
