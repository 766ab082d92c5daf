# offscreen: the game starts in the main menu, whose sandbox panel opens each world.
frames 3
expect scene == MainMenu
step 1.2
screenshot main_menu/00_play.png
ui click "Menu Canvas/Menu/Navigation/Sandbox"
frames 2
screenshot main_menu/01_sandbox.png
ui click "Menu Canvas/Menu/SandboxPanel/Maps/Sea"
step 1.2
expect scene == Sea
scene MainMenu
frames 2
ui click "Menu Canvas/Menu/Navigation/Sandbox"
frames 2
ui click "Menu Canvas/Menu/SandboxPanel/Maps/Space"
step 1.2
expect scene == Space
# The mod list: none in a fresh data folder.
scene MainMenu
step 1.2
ui click "Menu Canvas/Menu/Navigation/Mods"
step 0.5
ui expect "Menu Canvas/Menu/ModsPanel" visible == true
ui expect "Menu Canvas/Menu/ModsPanel/NoMods" visible == true
screenshot main_menu/02_mods.png
expect errors == 0
# The campaign's level cards, each with a picture of its level.
ui click "Menu Canvas/Menu/Navigation/Campaign"
step 0.5
ui expect "Menu Canvas/Menu/CampaignPanel/Levels/Level1/Preview" visible == true
ui expect "Menu Canvas/Menu/CampaignPanel/Levels/Level7/Preview" visible == true
screenshot main_menu/03_campaign.png
expect errors == 0
