# offscreen: a lit lamp circuit is saved by name, the game goes to the main menu and the world is
# loaded back: the cables, the button, the lit lamps and the pinned plank return, and the button
# still switches the lamps.
scene Ground
frames 3
ui click HUD/CatalogueButton
frames 2
# The view: panned down to its lowest (dragging the sky), then zoomed in a little about its middle.
pointer move 0.5 6
pointer down 0.5 6
frames 2
pointer move 0.5 8
frames 2
pointer move 0.5 9
frames 2
pointer up 0.5 9
frames 3
pointer move 0.5 3
wheel 1
frames 2
wheel 1
frames 2
wheel 1
frames 2
spawn PushButton -3.5 0.2
spawn Lamp -2.5 0.3
spawn Lamp 0.5 0.3
spawn Lamp 2.5 0.3
spawn BloodBag 4 0.3
step 1.5
expect errors == 0
expect count "Lamp Light" == 0
screenshot save_circuit/01_placed.png

# Signal cables: press on the sender, drag, release on the receiver.
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/SignalCable
frames 2
pointer move -3.5 0.12
pointer down -3.5 0.12
frames 2
pointer move -2.5 0.2
frames 2
pointer up -2.5 0.2
frames 3
step 0.5
pointer move -3.5 0.08
pointer down -3.5 0.08
frames 2
pointer move 0.5 0.2
frames 2
pointer up 0.5 0.2
frames 3
step 0.5
pointer move -3.5 0.12
pointer down -3.5 0.12
frames 2
pointer move 2.5 0.2
frames 2
pointer up 2.5 0.2
frames 3
step 0.5
pointer move 2.5 0.15
pointer down 2.5 0.15
frames 2
pointer move -3.5 0.1
frames 2
pointer up -3.5 0.1
frames 3
# A cable let go over empty sky leaves nothing behind.
step 0.5
pointer move 0.5 0.2
pointer down 0.5 0.2
frames 2
pointer move 0.5 4
frames 2
pointer up 0.5 4
frames 3
expect count SignalCable == 4
expect count "1 cable connection" == 4
expect count "2 cable connection" == 4
screenshot save_circuit/02_wired.png

# The activation tool presses the button: every lamp lights, the cable back to the button changes nothing.
ui click HUD/ToolBar/Activation
step 0.5
pointer move -3.5 0.12
pointer down -3.5 0.12
frames 1
pointer up -3.5 0.12
step 0.5
expect count "Lamp Light" == 3
expect PushButton Activate.isEnabled == true
screenshot save_circuit/03_lit.png
spawn Crate -1 3
# A plank held in the air by a fixed pin.
timescale 0
spawn Plank 1 2.5
frames 2
ui click HUD/ToolBar/FixedPin
frames 2
pointer move 1 2.5
pointer down 1 2.5
frames 2
pointer up 1 2.5
frames 2
expect exists Plank/Pin
ui click HUD/ToolBar/Move
frames 2
timescale 1
step 1
expect Plank position.y near 2.5 0.05
dump save_circuit/before.json
save Circuit world
scene MainMenu
expect count SignalCable == 0
load Circuit world
expect scene == Ground
expect count PushButton == 1
expect count Lamp == 3
expect count Crate == 1
expect count SignalCable == 4
expect exists Plank/Pin
step 3
expect count "Lamp Light" == 3
expect Plank position.y near 2.5 0.05
screenshot save_circuit/04_loaded.png
dump save_circuit/after.json
# The restored button still switches every lamp (with the catalogue closed again, as before).
ui click HUD/CatalogueButton
frames 2
ui click HUD/ToolBar/Move
frames 2
pointer move -3.5 0.12
key F
step 0.5
expect count "Lamp Light" == 0
screenshot save_circuit/05_switched_off.png
expect errors == 0
