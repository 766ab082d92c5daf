# The demo that `make run` plays when there is no display.
scene MainMenu
spawn Marker 0 1
step 1
dump world.json
