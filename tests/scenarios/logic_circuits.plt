# offscreen: circuits of timers, sensors, meters, a comparator and a display in the Ground world,
# wired with the HUD's cable tool and set through the context menu as a player does it.
# A pulse timer set to one pulse a second switches a lamp every second; a motion sensor switches
# a second lamp and fires a pistol when a thrown ball rolls past it; a falling speedometer's value is shown on a
# display through a data cable and compared with a value container's 20: the comparator's lamp is
# lit exactly while the speedometer reads more than 20. Dumps check the values.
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
spawn PulseTimer -4 0.2
spawn Lamp -3 0.3
step 1

# The timer's rate through its menu: the slider window, dragged to about 1.62 a second.
ui click HUD/ToolBar/ContextMenu
step 0.5
pointer move -4 0.15
pointer down -4 0.15
frames 1
pointer up -4 0.15
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Change time"
frames 2
ui expect Dialogues/SizeWindow visible == true
ui drag Dialogues/SizeWindow/Slider 15 0
frames 2
ui click Dialogues/SizeWindow/Done
frames 2
dump logic_circuits/rate.json
expect file logic_circuits/rate.json PulseTimer TimerBehaviour.graphicTime near 1.63 0.01

# A signal cable from the timer to the lamp, then F starts the timer.
ui click HUD/ToolBar/Move
frames 2
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/SignalCable
frames 2
pointer move -4 0.15
pointer down -4 0.15
frames 2
pointer move -3 0.2
frames 2
pointer up -3 0.2
frames 3
expect count SignalCable == 1
# F switches what is under the pointer, as the activation tool does.
ui click HUD/ToolBar/Move
step 0.5
pointer move -4 0.15
key F
frames 1
expect PulseTimer TimerBehaviour.isEnabled == true
# One pulse a second: the lamp changes once a second.
step 0.5
expect Lamp FlashlightBehaviour.isEnabled == false
step 1
expect Lamp FlashlightBehaviour.isEnabled == true
screenshot logic_circuits/01_timer_lamp_on.png
step 1
expect Lamp FlashlightBehaviour.isEnabled == false
step 1
expect Lamp FlashlightBehaviour.isEnabled == true
step 1
expect Lamp FlashlightBehaviour.isEnabled == false
dump logic_circuits/timer.json
# Stopped: the lamp keeps its state.
pointer move -4 0.15
key F
step 2.5
expect PulseTimer TimerBehaviour.isEnabled == false
expect Lamp FlashlightBehaviour.isEnabled == false
screenshot logic_circuits/02_timer_stopped.png

# A motion sensor hung upside down over the ground (frozen there from its menu as soon as it is
# placed), its detection area reaching down to a ball's height, wired to a second lamp.
ui click HUD/ToolBar/ContextMenu
frames 2
spawn MotionSensor 1 0.66 180
frames 1
pointer move 1 0.66
pointer down 1 0.66
frames 1
pointer up 1 0.66
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Freeze"
frames 2
spawn Lamp -0.6 0.215
spawn Ball 2.6 0.225
ui click HUD/ToolBar/Move
step 0.5
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/SignalCable
frames 2
pointer move 1 0.6
pointer down 1 0.6
frames 2
pointer move -0.6 0.2
frames 2
pointer up -0.6 0.2
frames 3
expect count SignalCable == 2
# A second cable from the sensor to a pistol lying on the ground to the right, aimed away.
spawn Pistol 4 0.15
step 0.5
pointer move 1 0.6
pointer down 1 0.6
frames 2
pointer move 4 0.15
frames 2
pointer up 4 0.15
frames 3
expect count SignalCable == 3
expect Pistol WeaponBehaviour.shots == 0
ui click HUD/ToolBar/Move
step 0.5
pointer move 1 0.6
key F
step 1
expect MotionSensor MotionSensorBehaviour.isEnabled == true
expect MotionSensor Rigidbody2D.bodyType == 2
expect MotionSensor position.y near 0.64 0.03
expect Lamp#1 FlashlightBehaviour.isEnabled == false
screenshot logic_circuits/03_sensor_armed.png
# The ball thrown gently to the left rolls under the sensor and on.
pointer move 2.6 0.225
pointer down 2.6 0.225
frames 2
pointer move 2.52 0.225
frames 1
pointer move 2.44 0.225
frames 1
pointer move 2.36 0.225
frames 1
pointer up 2.36 0.225
step 0.6
screenshot logic_circuits/04_ball_detected.png
step 2.5
expect Ball position.x < -0.2
expect Lamp#1 FlashlightBehaviour.isEnabled == true
expect Pistol WeaponBehaviour.shots >= 1
dump logic_circuits/sensor.json
screenshot logic_circuits/05_ball_past.png

# A speedometer held up in the air (frozen from its menu), a display, a value container set to 20
# through its menu, and a comparator in ">" mode with a third lamp on its output.
ui click HUD/ToolBar/ContextMenu
frames 2
spawn Speedometer 3.4 3.5
frames 1
pointer move 3.4 3.5
pointer down 3.4 3.5
frames 1
pointer up 3.4 3.5
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Freeze"
frames 2
spawn Display 4.6 0.3
spawn ValueContainer 5.6 0.14
spawn Comparator 6.7 0.19
spawn Lamp 7.6 0.215
step 1
pointer move 5.6 0.14
pointer down 5.6 0.14
frames 1
pointer up 5.6 0.14
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Change value"
frames 2
ui type Dialogues/Dialogue/Input 20
ui click Dialogues/Dialogue/Apply
frames 2
expect ValueContainer ValueContainerBehaviour.value == 20
ui click HUD/ToolBar/Move
step 0.5
# Data cables: the speedometer to the display and to the comparator's upper input, the container
# to its lower input; a signal cable from the comparator's output to the lamp.
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/DataCable
frames 2
pointer move 3.4 3.5
pointer down 3.4 3.5
frames 2
pointer move 4.6 0.3
frames 2
pointer up 4.6 0.3
step 0.5
pointer move 3.4 3.45
pointer down 3.4 3.45
frames 2
pointer move 6.39 0.27
frames 2
pointer up 6.39 0.27
step 0.5
pointer move 5.6 0.14
pointer down 5.6 0.14
frames 2
pointer move 6.39 0.11
frames 2
pointer up 6.39 0.11
step 0.5
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/SignalCable
frames 2
pointer move 7.01 0.19
pointer down 7.01 0.19
frames 2
pointer move 7.6 0.2
frames 2
pointer up 7.6 0.2
step 0.5
expect count DataCable == 3
expect count SignalCable == 4
ui click HUD/ToolBar/Move
step 0.5
pointer move 6.7 0.19
key F
step 0.5
expect Comparator ComparatorBehaviour.isEnabled == true
expect Comparator ComparatorBehaviour.firstData == "0"
expect Comparator ComparatorBehaviour.secondData == "20"
expect Display Display.text == "0"
expect Lamp#2 FlashlightBehaviour.isEnabled == false
screenshot logic_circuits/06_meter_wired.png

# Let go: the speedometer falls past 20 km/h, the lamp lights, and goes out once it has landed.
ui click HUD/ToolBar/ContextMenu
frames 2
pointer move 3.4 3.5
pointer down 3.4 3.5
frames 1
pointer up 3.4 3.5
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Freeze"
ui click HUD/ToolBar/Move
step 0.7
dump logic_circuits/falling.json
expect file logic_circuits/falling.json Speedometer SpeedometerBehaviour.speed > 20
expect file logic_circuits/falling.json Comparator ComparatorBehaviour.output == true
expect file logic_circuits/falling.json Lamp#2 FlashlightBehaviour.isEnabled == true
screenshot logic_circuits/07_falling_fast.png
step 2
dump logic_circuits/landed.json
expect file logic_circuits/landed.json Speedometer SpeedometerBehaviour.speed == 0
expect file logic_circuits/landed.json Display Display.text == "0"
expect file logic_circuits/landed.json Comparator ComparatorBehaviour.output == false
expect file logic_circuits/landed.json Lamp#2 FlashlightBehaviour.isEnabled == false
screenshot logic_circuits/08_landed.png

# A text container as the display's second entry; the menu's "Next page" shows it. Then the
# display close up and from far away: its text stays sharp, and readable.
spawn TextContainer 4.6 1.2
step 1
ui click HUD/ToolBar/ContextMenu
frames 2
pointer move 4.6 0.74
pointer down 4.6 0.74
frames 1
pointer up 4.6 0.74
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Change value"
frames 2
ui type Dialogues/Dialogue/Input "Hello, circuit!"
ui click Dialogues/Dialogue/Apply
frames 2
ui click HUD/ToolBar/Move
step 0.5
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/DataCable
frames 2
pointer move 4.6 0.74
pointer down 4.6 0.74
frames 2
pointer move 4.3 0.3
frames 2
pointer up 4.3 0.3
step 0.5
ui click HUD/ToolBar/ContextMenu
frames 2
pointer move 4.8 0.3
pointer down 4.8 0.3
frames 1
pointer up 4.8 0.3
frames 2
ui click "Game Manager/Context Menu Canvas/Context Menu/Entries/Viewport/Content/Next page"
ui click HUD/ToolBar/Move
step 0.5
expect Display Display.currentData == 1
expect Display Display.text == "Hello, circuit!"
pointer move 4.6 0.4
wheel 1
frames 2
wheel 1
frames 2
wheel 1
frames 2
wheel 1
frames 2
wheel 1
frames 2
wheel 1
frames 2
wheel 1
frames 2
wheel 1
frames 2
step 0.5
screenshot logic_circuits/09_display_close.png
wheel -4
frames 2
wheel -4
frames 2
wheel -4
frames 2
wheel -4
frames 2
wheel -4
frames 2
step 0.5
screenshot logic_circuits/10_display_far.png
expect errors == 0
