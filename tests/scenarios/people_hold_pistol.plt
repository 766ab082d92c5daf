# offscreen: a person under control picks up a pistol lying on a crate with the front hand and
# fires it with the use button, twice; letting go drops it.
scene Ground
frames 5
expect errors == 0
ui hide Catalogue/Panel
spawn Human 0 1.6
spawn Crate 0.6 0.5
step 1
spawn Pistol 0.45 1.15
step 1.5
ui click HUD/ToolBar/ContextMenu
step 0.5
pointer move 0 1.55
pointer down 0 1.55
frames 1
pointer up 0 1.55
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Control"
frames 2
ui click HUD/ControlPanel/GrabFront
frames 2
expect HandFront HandBehaviour.token > 0
expect Pistol WeaponBehaviour.shots == 0
ui expect HUD/ControlPanel/UseFront visible == true
ui click HUD/ControlPanel/UseFront
frames 2
screenshot people_hold_pistol/01_fired.png
step 1
ui click HUD/ControlPanel/UseFront
frames 3
expect Pistol WeaponBehaviour.shots == 2
ui click HUD/ControlPanel/GrabFront
frames 2
expect HandFront HandBehaviour.token == 0
step 1
expect errors == 0
screenshot people_hold_pistol/02_dropped.png
