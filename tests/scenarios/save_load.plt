# offscreen: a world saved by name, the main menu, the same world loaded back
scene Ground
frames 2
spawn Crate 2 1.5 20
spawn Barrel -2 1.5
spawn Human 5 1.2
spawn Ball 0 4
step 2
save Test world
expect count Crate == 1
scene MainMenu
expect count Crate == 0
load Test world
expect scene == Ground
expect count Crate == 1
expect count Barrel == 1
expect count Ball == 1
expect count Human == 1
step 3
screenshot save_loaded.png
expect errors == 0
