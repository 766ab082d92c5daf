# offscreen: a short session through the interface only: a crate from the catalogue and a person,
# the crate's context menu opened by holding, freezing and resizing it, the person inspected,
# pausing and slowing time on the time bar, the pause menu, and clearing the world.
scene Ground
frames 10
expect errors == 0
expect exists "Game Manager"

# The catalogue button hides the catalogue and brings it back.
ui click HUD/CatalogueButton
step 0.5
screenshot menu_session/00_catalogue_closed.png
ui click HUD/CatalogueButton
step 0.5

catalogue drag Crate -2 1.5
spawn Human 3 0.2
step 1.5
expect exists Crate
screenshot menu_session/01_placed.png

# Holding the crate for 0.75 s opens its menu beside the pointer.
pointer move -2 0.5
pointer down -2 0.5
step 0.9
pointer up -2 0.5
frames 1
ui expect "Game Manager/Context Menu Canvas/Context Menu" visible == true
screenshot menu_session/02_crate_menu.png
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Freeze"
frames 2
expect Crate Rigidbody2D.bodyType == 2
ui expect "Game Manager/Context Menu Canvas/Context Menu" visible == false
screenshot menu_session/03_frozen.png

# Resize: the slider window grows the crate; "Done" keeps the size.
pointer move -2 0.5
pointer down -2 0.5
step 0.9
pointer up -2 0.5
frames 1
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Resize"
frames 1
ui expect Dialogues/SizeWindow visible == true
ui drag Dialogues/SizeWindow/Slider 120 0
frames 1
expect Crate scale.x > 1.2
screenshot menu_session/04_resizing.png
ui click Dialogues/SizeWindow/Done
frames 2
ui expect Dialogues/SizeWindow visible == false
expect Crate scale.x > 1.2

# The person's menu: holding the body opens it with the living entries; inspect shows the stats panel.
pointer move 2.45 1.5
pointer down 2.45 1.5
step 0.9
pointer up 2.45 1.5
frames 1
ui expect "Game Manager/Context Menu Canvas/Context Menu" visible == true
ui expect "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Inspect" visible == true
ui drag "Game Manager/Context Menu Canvas/Context Menu/Entries" 0 700
step 0.3
screenshot menu_session/05_person_menu.png
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Inspect"
frames 2
ui expect HUD/StatsPanel visible == true
screenshot menu_session/06_inspecting.png

# The time bar: pause, slow motion, the pause menu and back to normal speed.
ui click HUD/TimeBar/Pause
frames 2
expect time near 0 1000
ui expect HUD/TimeBar/Percent text == "0%"
screenshot menu_session/07_paused.png
ui click HUD/TimeBar/Slow
frames 2
ui expect HUD/TimeBar/Percent text == "20%"
screenshot menu_session/08_slow.png
ui click HUD/MenuButton
frames 2
ui expect PauseMenu/Panel visible == true
screenshot menu_session/09_pause_menu.png
ui click PauseMenu/Panel/Windows/Resume
step 0.5
ui expect PauseMenu/Panel visible == false
ui expect HUD/TimeBar/Percent text == "20%"
screenshot menu_session/10_resumed.png

# Clearing the world from the pause menu removes both items.
ui click HUD/MenuButton
step 0.1
ui click PauseMenu/Panel/Windows/ClearWorld
step 0.5
expect missing Crate
expect missing Human
screenshot menu_session/11_cleared.png
expect errors == 0
