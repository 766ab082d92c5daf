# offscreen: the pose tool on a person: "Hands up" from the pose panel raises and holds both arms,
# "Idle" lets them down again with the arms' own weak force.
scene Ground
frames 5
spawn Human 2 1.6
step 2
expect ArmFront rotation.z near 0 20
ui click HUD/ToolBar/Poses
frames 1
ui expect HUD/PosePanel/HandsUp visible == true
screenshot people_poses_panel.png
ui click HUD/PosePanel/HandsUp
frames 1
pointer move 2 1.6
pointer down 2 1.6
frames 1
pointer up 2 1.6
step 2
expect Human PoseState.currentPoseName == "HandsUp"
expect ArmFront RagdollPart.force == 40
expect ArmFront rotation.z near 155 25
expect ArmBack rotation.z near 155 25
expect Human rotation.z near 0 10
screenshot people_poses_hands_up.png

ui click HUD/ToolBar/Poses
frames 1
ui click HUD/PosePanel/Idle
frames 1
pointer down 2 1.6
frames 1
pointer up 2 1.6
step 3
expect Human PoseState.currentPoseName == ""
expect ArmFront RagdollPart.force == 3
expect ArmFront RagdollPart.targetRotation == 0
expect ArmFront rotation.z near 0 40
expect Human rotation.z near 0 10
expect errors == 0
screenshot people_poses_idle.png
