# A menu panel under the pointer keeps its size: grown like a button, it would
# cover the right ends of the menu's buttons.
scene MainMenu
step 1
pointer screen move 800 360
step 1
expect "Menu Canvas/Menu/PlayPanel" scale.x == 1
pointer screen down 800 360
step 1
expect "Menu Canvas/Menu/PlayPanel" scale.x == 1
pointer screen up 800 360
# The buttons still grow under the pointer.
pointer screen move 160 222
step 1
expect "Menu Canvas/Menu/Navigation/Sandbox" scale.x > 1
