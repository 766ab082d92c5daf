# offscreen: the game starts in the main menu, which opens each sandbox world.
frames 3
expect scene == MainMenu
screenshot menu_placeholder.png
ui click "Menu Canvas/Menu/Sea"
frames 2
expect scene == Sea
scene MainMenu
ui click "Menu Canvas/Menu/Space"
frames 2
expect scene == Space
expect errors == 0
