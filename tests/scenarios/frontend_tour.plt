# offscreen: the front end from start to play: the main menu to settings, the language switched to Russian and
# back, a saved world opened from the list, the catalogue searched and a favourite marked, and an advertisement
# shown after the placements that trigger one, then closed.
# A world saved beforehand, so the menu lists it.
scene Ground
frames 10
spawn Crate -2 1
spawn Barrel 2 1
step 1
ui click HUD/MenuButton
frames 2
ui click PauseMenu/Panel/Windows/Save
frames 2
ui type Dialogues/Dialogue/Input "Tour"
ui click Dialogues/Dialogue/Apply
step 0.5

# The main menu: its buttons come in one by one, then settings.
scene MainMenu
step 1.2
ui expect "Menu Canvas/Menu/Navigation/Quit" visible == true
ui click "Menu Canvas/Menu/Navigation/Settings"
step 0.5
ui expect "Menu Canvas/Menu/SettingsPanel" visible == true
screenshot frontend_tour/01_settings_english.png

# Russian: every label of the menu changes at once.
ui click "Menu Canvas/Menu/SettingsPanel/Language"
frames 2
ui click "Menu Canvas/Dropdown List/Content/Item 1: Русский"
frames 2
ui expect "Menu Canvas/Menu/Navigation/Settings/Label" text == "Настройки"
ui expect "Menu Canvas/Menu/SettingsPanel/Title" text == "Настройки"
ui expect "Menu Canvas/Menu/SettingsPanel/MusicLabel" text == "Музыка"
step 0.5
screenshot frontend_tour/02_settings_russian.png
ui click "Menu Canvas/Menu/Navigation/Play"
step 0.5
screenshot frontend_tour/03_play_russian.png

# And back to English.
ui click "Menu Canvas/Menu/Navigation/Settings"
step 0.5
ui click "Menu Canvas/Menu/SettingsPanel/Language"
frames 2
ui click "Menu Canvas/Dropdown List/Content/Item 0: English"
frames 2
ui expect "Menu Canvas/Menu/Navigation/Settings/Label" text == "Settings"

# The saved world, from the sandbox panel's list.
ui click "Menu Canvas/Menu/Navigation/Sandbox"
step 0.5
ui expect "Menu Canvas/Menu/SandboxPanel/Saves/Viewport/Content/SaveCell/Name" text == "Tour"
screenshot frontend_tour/04_saved_worlds.png
ui click "Menu Canvas/Menu/SandboxPanel/Saves/Viewport/Content/SaveCell/Load"
frames 3
expect scene == Ground
step 2
expect count Crate == 1
expect count Barrel == 1

# Searching the catalogue: the titles that hold the text, in the language shown.
ui type Catalogue/Panel/Search "barr"
frames 2
ui expect Catalogue/Panel/ListSearch visible == true
ui expect Catalogue/Panel/ListSearch/Viewport/Content/BarrelCell visible == true
expect missing Catalogue/Panel/ListSearch/Viewport/Content/CrateCell
screenshot frontend_tour/05_search.png

# A favourite: a right click on a cell puts it on the favourites tab.
catalogue favourite Crate
frames 2
ui click Catalogue/Panel/TabFavourites
frames 2
ui expect Catalogue/Panel/ListFavourites visible == true
ui expect Catalogue/Panel/ListFavourites/Viewport/Content/CrateCell visible == true
screenshot frontend_tour/06_favourites.png

# Fifteen placements request an advertisement; the next trigger, 5 to 9 placements later, shows it.
catalogue mode 1
catalogue drag Crate -6 3
catalogue drag Crate -5 3
catalogue drag Crate -4 3
catalogue drag Crate -3 3
catalogue drag Crate -2 3
catalogue drag Crate -1 3
catalogue drag Crate 0 3
catalogue drag Crate 1 3
catalogue drag Crate 3 3
catalogue drag Crate 4 3
catalogue drag Crate 5 3
catalogue drag Crate 6 3
catalogue drag Crate -6 5
catalogue drag Crate -5 5
catalogue drag Crate -4 5
step 1.5
expect Advertising AdvertisementManager.spawnedObjects == 0
expect Advertising AdvertisementManager.cooldown == false
catalogue drag Crate -3 5
catalogue drag Crate -2 5
catalogue drag Crate -1 5
catalogue drag Crate 0 5
catalogue drag Crate 1 5
catalogue drag Crate 2 5
catalogue drag Crate 3 5
catalogue drag Crate 4 5
catalogue drag Crate 5 5
frames 2
expect Advertising AdvertisementManager.cooldown == true
ui expect AdPlaceholder/Panel visible == true
screenshot frontend_tour/07_advertisement.png
ad close
frames 2
expect missing AdPlaceholder
screenshot frontend_tour/08_after_ad.png
expect errors == 0
