# offscreen: the Sea world as a player first meets it: three items dragged from three catalogue tabs,
# one placed in tap mode, one more dragged and undone with "Z"; the screenshot shows the catalogue
# panel beside the items on the sea bed and the cart afloat.
scene Sea
frames 5
expect errors == 0
expect World WorldController.worldType == 2

# Drag mode (the default): each cell is dragged into the world and dropped where the pointer lets go.
catalogue drag Crate 0 1.5
frames 1
catalogue drag Apple 2 1
frames 1
catalogue drag Cart 4.5 1.5
frames 1
expect exists Crate
expect missing Crate#1
expect exists Apple
expect missing Apple#1
expect exists Cart
expect missing Cart#1
expect Crate position.x near 0 0.01
expect Cart position.x near 4.5 0.01

# Tap mode: pick a cell, then press in the world.
catalogue mode 0
catalogue pick Tyre
frames 1
pointer move 7 1.5
pointer down 7 1.5
frames 1
pointer up 7 1.5
frames 1
expect exists Tyre
expect missing Tyre#1
expect Tyre position.x near 7 0.01
# The selection was used up: a second press in the world places nothing.
pointer down 9 1.5
frames 1
pointer up 9 1.5
frames 1
expect exists Tyre
expect missing Tyre#1

# One more from the Props tab in drag mode, then undo it: the last placement goes, the rest stay.
catalogue mode 1
catalogue drag Barrel 9 1.5
frames 1
expect exists Barrel
expect missing Barrel#1
key Z
frames 2
expect missing Barrel
expect exists Crate
expect missing Crate#1
expect exists Apple
expect missing Apple#1
expect exists Cart
expect missing Cart#1
expect exists Tyre
expect missing Tyre#1

# Placed deep down, the crate, the tyre and the apple sink to the sea bed; the cart's wheels bring it up.
step 3
expect Crate position.y near .49 0.05
expect Tyre position.y near .39 0.05
expect Apple position.y < .3
expect Cart position.y near 6.3 0.5
expect errors == 0
screenshot sandbox_sea.png
