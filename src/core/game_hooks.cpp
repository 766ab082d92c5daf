/*
 * Defines the static pointers through which callers reach the host objects; each is null until an
 * implementation is assigned to it.
 */
#include "core/game_hooks.h"

namespace plinthar {

ContextMenuHost* ContextMenuHost::s = nullptr;
CameraHost* CameraHost::instance = nullptr;
DragHost* DragHost::dragTool = nullptr;
ToolsHost* ToolsHost::instance = nullptr;
HintHost* HintHost::s = nullptr;
StatsHost* StatsHost::controller = nullptr;
WaterZone* WaterZone::Instance = nullptr;
MissionHost* MissionHost::currentMission = nullptr;
AdsHost* AdsHost::s = nullptr;

}  // namespace plinthar
