# offscreen: the first campaign level from the main menu to its win: the opening flight, the goal, a plank over the pit, start, the win
scene MainMenu
frames 2
ui click "Menu Canvas/Menu/Navigation/Campaign"
ui click "Menu Canvas/Menu/CampaignPanel/Levels/Level1"
step 2
expect scene == Level1
frames 2
# The opening flight goes out to the goal and comes back; the tool bar waits meanwhile.
step 2
expect "Main Camera" CampaignCameraToTarget.flying == true
screenshot campaign_flight.png
step 4
expect "Main Camera" CampaignCameraToTarget.flying == false
expect Campaign CampaignManager.stopped == true
# The level's tutorial window, page by page; closing it shows the level's
# one-picture tutorial (once per installation: forgotten first, for a rerun).
invoke Campaign TutorialManager ResetTutorials
frames 2
ui expect TutorialWindowUI/Window/Prev visible == false
ui click TutorialWindowUI/Window/Next
ui click TutorialWindowUI/Window/Next
ui expect TutorialWindowUI/Window/Next visible == false
ui click TutorialWindowUI/Window/Close
ui expect Tutorials/TutorialPanel visible == true
ui click Tutorials/TutorialPanel/Close
ui expect Tutorials/TutorialPanel visible == false
ui expect TutorialWindowUI/Window visible == false
ui expect CampaignUI/Goal text != ""
ui expect CampaignUI/Inventory/Content/PlankCell/Count text == 1
frames 1
screenshot campaign_goal.png
# A plank over the pit from the inventory: the time stands still while building.
ui click CampaignUI/Inventory/Content/PlankCell
pointer down 1.9 0.3
frames 1
pointer up 1.9 0.3
frames 2
expect count Plank == 1
step 1
expect Plank position.y near 0.3 0.01
ui expect CampaignUI/Inventory/Content/PlankCell/Count text == 0
ui click CampaignUI/Start
step 6
expect CampaignUI/Winner active == true
expect Ball position.x > 3
ui expect CampaignUI/Winner/Buttons/NextLevelButton visible == true
screenshot campaign_win.png
expect errors == 0
