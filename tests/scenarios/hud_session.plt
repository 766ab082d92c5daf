# offscreen: a short session played through the HUD only (pointer, keys and HUD buttons):
# the catalogue closed and opened, a crate placed from it and a person beside it, the crate's
# menu opened by holding, frozen and resized, the person inspected, time paused with the bar,
# slowed, the pause menu opened and left, and the world cleared. Each step has a screenshot.
scene Ground
frames 3
expect errors == 0
screenshot hud_session/01_start.png

# The catalogue button folds the catalogue away and brings it back.
ui click HUD/CatalogueButton
frames 2
ui expect Catalogue/Panel visible == false
screenshot hud_session/02_catalogue_closed.png
ui click HUD/CatalogueButton
frames 2
ui expect Catalogue/Panel visible == true
screenshot hud_session/03_catalogue_open.png

# A crate dragged out of the catalogue; the person is placed beside it (people are not in the catalogue yet).
catalogue drag Crate 2.5 1
spawn Human -1 1.2
step 2
expect count Crate == 1
expect count Human == 1
screenshot hud_session/04_placed.png

# Holding a press on the crate opens its menu beside the pointer.
pointer move 2.5 0.5
pointer down 2.5 0.5
step 0.9
pointer up 2.5 0.5
frames 2
ui expect "Game Manager/Context Menu Canvas/Context Menu" visible == true
screenshot hud_session/05_crate_menu.png

# Freeze: the crate's body turns static.
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Freeze"
frames 2
expect Crate Rigidbody2D.bodyType == 2
ui expect "Game Manager/Context Menu Canvas/Context Menu" visible == false
screenshot hud_session/06_frozen.png

# Resize: the menu again, the size slider dragged to the right, done.
pointer move 2.5 0.5
pointer down 2.5 0.5
step 0.9
pointer up 2.5 0.5
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Resize"
frames 2
ui expect Dialogues/SizeWindow visible == true
ui drag Dialogues/SizeWindow/Slider 120 0
frames 2
expect Crate scale.x > 1.2
screenshot hud_session/07_resizing.png
ui click Dialogues/SizeWindow/Done
frames 2
ui expect Dialogues/SizeWindow visible == false
expect Crate scale.x > 1.2
screenshot hud_session/08_resized.png

# The person's menu: inspect shows the stats panel with its health and oxygen.
pointer move -1 1.1
pointer down -1 1.1
step 0.9
pointer up -1 1.1
frames 2
ui expect "Game Manager/Context Menu Canvas/Context Menu" visible == true
screenshot hud_session/09_person_menu.png
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Inspect"
frames 2
ui expect HUD/StatsPanel visible == true
screenshot hud_session/10_inspecting.png

# The time bar: pause (0 %), then slow motion (20 %).
ui click HUD/TimeBar/Pause
frames 2
ui expect HUD/TimeBar/Percent text == 0%
screenshot hud_session/11_paused.png
ui click HUD/TimeBar/Slow
frames 2
ui expect HUD/TimeBar/Percent text == 20%
screenshot hud_session/12_slow_motion.png

# The pause menu opens with the menu button and Resume leaves it after a tenth of a second.
ui click HUD/MenuButton
frames 2
ui expect PauseMenu/Panel visible == true
screenshot hud_session/13_pause_menu.png
ui click PauseMenu/Panel/Windows/Resume
step 0.2
ui expect PauseMenu/Panel visible == false
screenshot hud_session/14_resumed.png

# Clear world from the pause menu: every item goes and the HUD says so.
ui click HUD/MenuButton
frames 2
ui click PauseMenu/Panel/Windows/ClearWorld
frames 2
expect count Crate == 0
expect count Human == 0
ui expect HUD/InfoText text == "World was cleared"
key Space
step 0.2
ui expect PauseMenu/Panel visible == false
screenshot hud_session/15_cleared.png
expect errors == 0
