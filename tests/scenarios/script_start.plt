# A script that places an item before any scene command: the script starts once the
# first scene is up, so the item lands there instead of going with the boot scene.
spawn Marker 0 2
frames 2
expect scene == MainMenu
expect count Marker == 1
expect errors == 0
