# offscreen: machines in the Ground world. A car drives across the ground and pushes a crate; a
# conveyor carries a crate and a ball along its rollers; a dragolite crystal dropped on a hen opens
# the purple portal, which releases still creatures and closes; two balloons tied to a crate with
# fixed cables lift it; a lamp and a stove are switched on. Screenshots of each, dumps with positions.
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
pointer move -1 2
wheel 1
frames 2
wheel 1
frames 2

# The car and the crate it will push.
spawn Car -8 0.6
spawn Crate -4 0.5
step 1
expect errors == 0
screenshot machines_yard/01_car_parked.png
invoke Car Activate CallActivate
step 3
expect Car CarBehaviour.isEnabled == true
expect Car position.x > -4
expect Crate position.x > -2
dump machines_yard/car.json
expect file machines_yard/car.json Crate position.x > -2
screenshot machines_yard/02_car_pushes_crate.png
invoke Car Activate CallActivate
step 1
destroy Car
destroy Crate
frames 2

# A conveyor carries what lies on it.
spawn Conveyor 0 0.3
spawn SmallCrate -1 1.2
spawn Ball 0.2 1.2
step 1
expect SmallCrate position.x near -1 0.2
invoke Conveyor Activate CallActivate
step 1.2
expect Conveyor ConveyorBehaviour.isEnabled == true
expect SmallCrate position.x > -0.3
dump machines_yard/conveyor.json
screenshot machines_yard/03_conveyor_carries.png
invoke Conveyor Activate CallActivate
step 0.5
destroy Conveyor
destroy SmallCrate
destroy Ball
frames 2

# The crystal falls on a hen: the hen is gone, the portal opens and releases creatures.
spawn Hen 5 0.4
spawn Dragolite 5 1.3
step 1.2
expect count Dragolite == 0
expect count PurplePortal == 1
step 3
screenshot machines_yard/04_portal_open.png
dump machines_yard/portal.json
step 7
expect count PurplePortal == 0
screenshot machines_yard/05_portal_closed.png

# Two balloons tied to a crate by fixed cables (drawn with time stopped) lift it.
timescale 0
spawn SmallCrate -5 0.3
spawn Balloon -5.3 1.1
spawn Balloon -4.7 1.1
frames 2
ui click HUD/ToolBar/Cables
frames 2
ui click HUD/CablePanel/FixedCable
frames 2
pointer move -5.3 1.1
pointer down -5.3 1.1
frames 2
pointer move -5.2 0.4
frames 2
pointer up -5.2 0.4
frames 60
pointer move -4.7 1.1
pointer down -4.7 1.1
frames 2
pointer move -4.8 0.4
frames 2
pointer up -4.8 0.4
frames 3
expect count FixedCable == 2
ui click HUD/ToolBar/Move
frames 2
timescale 1
step 1.5
expect SmallCrate position.y > 1.2
dump machines_yard/balloons.json
screenshot machines_yard/06_balloons_lift_crate.png

# A lamp and a stove, switched on.
spawn Lamp 1 0.3
spawn Stove 2.5 0.35
step 0.5
invoke Lamp Activate CallActivate
invoke Stove Activate CallActivate
step 0.5
expect count "Lamp Light" == 1
expect Stove StoveBehaviour.isEnabled == true
expect Stove/Flame active == true
dump machines_yard/lamp_stove.json
screenshot machines_yard/07_lamp_and_stove.png
expect errors == 0
