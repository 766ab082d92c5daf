# offscreen: every campaign level after the first is solved with the tool it teaches
# (dragging, the fixed pin, a signal cable, the activation tool, the delete tool, explosives).
scene Level2
frames 3
# The opening flight, then the tutorial window.
step 7
invoke Campaign TutorialWindow CloseTutorial
frames 1
pointer move 4.3 0.1
pointer down 4.3 0.1
frames 2
pointer move 3.5 0.2
frames 2
pointer move 2.6 0.3
frames 2
pointer move 1.9 0.3
frames 3
pointer up 1.9 0.3
frames 3
expect Plank position.x near 1.9 0.2
ui click CampaignUI/Start
step 6
expect CampaignUI/Winner active == true

scene Level3
frames 3
invoke Campaign TutorialWindow CloseTutorial
ui click CampaignUI/Inventory/Content/PlankCell
pointer down 2.45 0.05
frames 1
pointer up 2.45 0.05
frames 2
expect count Plank == 1
ui click HUD/ToolBar/FixedPin
frames 2
pointer move 2.45 0.05
pointer down 2.45 0.05
frames 2
pointer up 2.45 0.05
frames 3
ui click CampaignUI/Start
step 6
expect Plank position.y near 0.05 0.1
expect CampaignUI/Winner active == true

scene Level4
frames 3
invoke Campaign TutorialWindow CloseTutorial
ui click CampaignUI/Inventory/Content/PushButtonCell
pointer down -1 0.2
frames 1
pointer up -1 0.2
frames 2
expect count PushButton == 1
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/SignalCable
frames 2
pointer move -1 0.2
pointer down -1 0.2
frames 2
pointer move -5 2
frames 2
pointer move -8.1 3.7
frames 2
pointer up -8.1 3.7
frames 3
expect count SignalCable == 1
ui click CampaignUI/Start
step 6
expect Gate/Look active == false
expect CampaignUI/Winner active == true

scene Level5
frames 3
invoke Campaign TutorialWindow CloseTutorial
ui click CampaignUI/Start
step 1
expect Gate/Look active == true
ui click HUD/ToolBar/Activation
frames 2
pointer move -8.1 3.7
pointer down -8.1 3.7
frames 2
pointer up -8.1 3.7
frames 2
expect Gate/Look active == false
step 6
expect CampaignUI/Winner active == true

scene Level6
frames 3
invoke Campaign TutorialWindow CloseTutorial
ui click HUD/ToolBar/Delete
frames 2
pointer move 3.3 0.5
pointer down 3.3 0.5
frames 2
pointer up 3.3 0.5
frames 3
expect count Crate == 0
ui click CampaignUI/Start
step 6
expect CampaignUI/Winner active == true
expect errors == 0

# Level 7: the ball lies still on flat ground; Start alone leaves it there, a dynamite stick placed
# behind it and lit by the Start blows it into the flag's area.
scene Level7
frames 3
invoke Campaign TutorialWindow CloseTutorial
ui click CampaignUI/Start
step 5
expect CampaignUI/Winner active == false
ui click CampaignUI/Stop
step 1
frames 3
invoke Campaign TutorialWindow CloseTutorial
ui click CampaignUI/Inventory/Content/DynamiteCell
pointer down 0.9 0.2
frames 1
pointer up 0.9 0.2
frames 2
expect count Dynamite == 1
screenshot campaign_levels/level7_placed.png
ui click CampaignUI/Start
step 8
expect CampaignUI/Winner active == true
screenshot campaign_levels/level7_won.png
expect errors == 0
