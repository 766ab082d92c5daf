# offscreen: a world saved from the pause menu is listed in the main menu with its thumbnail, and loads again from there.
scene Ground
frames 10
spawn Crate -2 1
spawn Barrel 2 1
spawn Human 0 0.2
step 2
dump main_menu_saves/before.json

# Save from the pause menu.
ui click HUD/MenuButton
frames 2
ui click PauseMenu/Panel/Windows/Save
frames 2
ui type Dialogues/Dialogue/Input "Test world"
ui click Dialogues/Dialogue/Apply
step 0.5
screenshot main_menu_saves/01_saved.png

# Back to the main menu through the pause menu.
ui click HUD/MenuButton
frames 2
ui click PauseMenu/Panel/Windows/Quit
step 1.5
expect scene == MainMenu
step 1.2
screenshot main_menu_saves/02_menu.png
ui click "Menu Canvas/Menu/PlayPanel/SandboxMode"
frames 2
# Leaving the world kept it as the autosave, listed first; it can be deleted like any save.
ui expect "Menu Canvas/Menu/SandboxPanel/Saves/Viewport/Content/SaveCell/Name" text == "Autosave"
# It has its picture of the world as it was left, as a save from the dialogue has.
expect "Menu Canvas/Menu/SandboxPanel/Saves/Viewport/Content/SaveCell/Thumbnail" Image.color.2 == 1
screenshot main_menu_saves/02_autosave.png
ui click "Menu Canvas/Menu/SandboxPanel/Saves/Viewport/Content/SaveCell/Delete"
frames 2
ui click Dialogues/Dialogue/Apply
frames 2
ui expect "Menu Canvas/Menu/SandboxPanel/Saves/Viewport/Content/SaveCell/Name" text == "Test world"
screenshot main_menu_saves/03_saved_worlds.png

# Load it from the list: the same world comes back.
ui click "Menu Canvas/Menu/SandboxPanel/Saves/Viewport/Content/SaveCell/Load"
frames 3
expect scene == Ground
step 3
expect count Crate == 1
expect count Barrel == 1
expect count Human == 1
expect Crate position.x near -2 0.01
expect Crate position.y near 0.497 0.01
expect Barrel position.x near 2 0.01
dump main_menu_saves/after.json
screenshot main_menu_saves/04_loaded.png

# The settings panel is reachable from the menu.
scene MainMenu
step 1.2
ui click "Menu Canvas/Menu/Navigation/Settings"
frames 2
ui expect "Menu Canvas/Menu/SettingsPanel" visible == true
screenshot main_menu_saves/05_settings.png
expect errors == 0
