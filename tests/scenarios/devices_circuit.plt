# offscreen: a circuit in the Ground world. A push button and three lamps are wired with signal
# cables drawn through the HUD's cable tool (the last cable runs from the third lamp back to the
# button); pressing the button lights all three. The wire remover cuts the middle lamp's cable and
# the next press leaves that lamp alone. A blood cable from a blood bag to a person moves blood,
# drawn and then pushed from the bag's menu, checked in dumps.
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
screenshot devices_circuit/01_placed.png

# Signal cables: press on the sender, drag, release on the receiver.
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/SignalCable
frames 2
# The kinds' panel closes; the cable button shows the tool in use.
ui expect HUD/ToolBar/Cables/Pointer visible == true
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
screenshot devices_circuit/02_wired.png

# The activation tool presses the button: every lamp lights, the cable back to the button changes nothing.
ui click HUD/ToolBar/Activation
step 0.5
ui expect HUD/ToolBar/Cables/Pointer visible == false
pointer move -3.5 0.12
pointer down -3.5 0.12
frames 1
pointer up -3.5 0.12
step 0.5
expect count "Lamp Light" == 3
expect PushButton Activate.isEnabled == true
screenshot devices_circuit/03_lit.png

# The wire remover cuts the middle lamp's cable at its handle (the cable's midpoint).
ui click HUD/ToolBar/WireRemover
frames 2
expect count WireDeleter == 4
screenshot devices_circuit/04_wire_remover.png
pointer move -1.5 0.14
pointer down -1.5 0.14
frames 1
pointer up -1.5 0.14
frames 3
expect count SignalCable == 3
expect count WireDeleter == 3

# F presses the button again: the outer lamps go out, the cut-off lamp stays lit.
ui click HUD/ToolBar/Move
frames 2
pointer move -3.5 0.12
key F
step 0.5
expect count "Lamp Light" == 1
screenshot devices_circuit/05_one_cut.png

# A person beside the bag, and a blood cable from the bag to the person's chest.
spawn Human 5.5 1.6
step 0.3
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/BloodCable
step 0.5
pointer move 4 0.25
pointer down 4 0.25
frames 2
pointer move 5.5 1.5
frames 2
pointer up 5.5 1.5
frames 3
expect count BloodCable == 1
expect count "Blood Connection" == 0
expect BloodBag BloodBagBehaviour.blood near 50 0.01
expect Human LivingBehaviour.health near 100 0.01

# The bag's menu (the context-menu tool opens it with one tap): pull blood for two seconds
# (8 a second each way), then push for one.
ui click HUD/ToolBar/ContextMenu
step 0.5
pointer move 4 0.25
pointer down 4 0.25
frames 1
pointer up 4 0.25
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Pull blood"
step 2
dump devices_circuit/pulled.json
expect file devices_circuit/pulled.json BloodBag BloodBagBehaviour.blood near 66 1
expect file devices_circuit/pulled.json Human LivingBehaviour.health near 84 1
screenshot devices_circuit/06_pulled.png
pointer down 4 0.25
frames 1
pointer up 4 0.25
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Push blood"
step 1
dump devices_circuit/pushed.json
expect file devices_circuit/pushed.json BloodBag BloodBagBehaviour.blood near 58 1
expect file devices_circuit/pushed.json Human LivingBehaviour.health near 92 1
screenshot devices_circuit/07_pushed.png
expect errors == 0
