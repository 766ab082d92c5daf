# offscreen: every motor, vehicle and gadget placed in the Ground world, looked at off and then on,
# with a dump of where each ended up.
scene Ground
frames 3
ui click HUD/CatalogueButton
frames 2
spawn MotorWheel -9 0.6
spawn Thruster -8 0.3
spawn AirPropeller -7 0.3
spawn Piston -5.5 0.3
spawn Fan -3.8 0.4
spawn Magnet -2.5 2.6
spawn Stabilizer -1.5 0.3
spawn Flashlight -0.5 0.2
spawn Stove 0.5 0.35
spawn Radio 1.5 0.3
spawn LaserPointer 2.5 0.1
spawn Door 4 1.1
spawn Hatch 6 0.2
spawn Extinguisher 7.5 0.35
spawn Flamethrower 8.8 0.2
spawn LiquidGun -9 2.5
spawn MedicalScanner -6.5 2.2
spawn Balloon -4.5 3
spawn Bottle -1 2.6
spawn PaintBall 0 3
spawn Dragolite 2 2.6
spawn Boat 5 3
spawn Car 8 3
spawn Conveyor -7 4.5
frames 3
timescale 0
frames 2
screenshot machines_showroom/01_off.png
timescale 1
invoke Piston Activate CallActivate
invoke Fan Activate CallActivate
invoke Magnet Activate CallActivate
invoke Stabilizer Activate CallActivate
invoke Flashlight Activate CallActivate
invoke Stove Activate CallActivate
invoke Radio Activate CallActivate
invoke LaserPointer Activate CallActivate
invoke Door Activate CallActivate
invoke Hatch Activate CallActivate
invoke Extinguisher Activate CallActivate
invoke Flamethrower Activate CallActivate
invoke AirPropeller Activate CallActivate
invoke Thruster Activate CallActivate
step 0.4
timescale 0
frames 2
screenshot machines_showroom/02_on.png
dump machines_showroom/on.json
expect Piston PistonBehaviour.isEnabled == true
expect Hatch MechanicalHatchBehaviour.isEnabled == true
expect Radio/Light active == true
expect errors == 0
