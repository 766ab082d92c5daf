# offscreen: the player takes control of a person through the context menu; the walk stick held to
# the right walks the person 3 m to the right, the jump button makes it jump, and removing the
# person ends the control and hides the control panel.
scene Ground
frames 5
expect errors == 0
catalogue tab Cloth
frames 2
screenshot people_control/00_cloth_tab.png
ui hide Catalogue/Panel
spawn Human -1.5 1.6
step 2
ui click HUD/ToolBar/ContextMenu
step 0.5
pointer move -1.5 1.55
pointer down -1.5 1.55
frames 1
pointer up -1.5 1.55
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Control"
frames 2
expect HUD HumanoidController.isControlling == true
ui expect HUD/ControlPanel visible == true
screenshot people_control/01_control.png
# Walk right: the stick held to the right.
ui hold HUD/ControlPanel/WalkJoystick 80 0
step 0.5
expect Human HumanBehaviour.isWalkingAnimation == true
step 5.5
expect Human position.x > 1.5
screenshot people_control/02_walked.png
ui release
step 1
expect Human HumanBehaviour.isWalkingAnimation == false
ui click HUD/ControlPanel/Jump
step 0.3
expect Human position.y > 1.9
screenshot people_control/03_jump.png
step 2
dump people_control/world.json
destroy Human
frames 3
expect HUD HumanoidController.isControlling == false
ui expect HUD/ControlPanel visible == false
expect errors == 0
