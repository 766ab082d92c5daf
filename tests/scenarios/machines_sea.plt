# offscreen: a motor boat in the Sea world floats, then drives off to the right when switched on;
# mirrored boats are not needed here, the car tests cover facing.
scene Sea
frames 3
ui click HUD/CatalogueButton
frames 2
spawn Boat -6 6.6
step 2
expect Boat position.y > 5
screenshot machines_sea/01_afloat.png
invoke Boat Activate CallActivate
step 4
expect Boat BoatBehaviour.currentSpeed > 100
expect Boat position.x > -3
expect Boat position.y > 5
dump machines_sea/driven.json
screenshot machines_sea/02_driven.png
expect errors == 0
