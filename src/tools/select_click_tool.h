#pragma once
// The tool bar's buttons: SelectClickTool switches to its tool, SelectPose
// stores a pose for the pose panel.
#include <string>

#include "living/pose_state.h"
#include "platform/core/component.h"
#include "tools/click_tool.h"

namespace plinthar {

template <class T> class TypeBuilder;

/// On a tool button: switches to its tool.
class SelectClickTool final : public Component {
public:
    ClickTool tool = ClickTool::None;
    bool mainMoveTool = false;   // after switching, return to the move mode
    bool moveDirectly = false;   // switch to the move mode first
    void Select();
    static void Describe(TypeBuilder<SelectClickTool>& t);

    bool ropeLike = false;       // the tool works by pressing on items: holding opens no menu
    bool sound = true;           // play the click sound and clear the pointer icons
    std::string desc;            // localisation key of the tool's description
};

/// On a pose button: stores its pose as the one to give.
class SelectPose final : public Component {
public:
    Pose pose;
    void Select();
    static void Describe(TypeBuilder<SelectPose>& t);
};

}  // namespace plinthar
