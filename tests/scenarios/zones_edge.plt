# The world's edge below every world removes what falls into it, a whole item or a person part by part;
# what stays on the floor is left alone.
scene Ground
frames 2
expect exists "World Edge"
spawn Crate 0 -22
spawn Human 3 -22
spawn Crate 6 1
step 1
expect missing Human
expect count Crate == 1
expect Crate position.x near 6 0.01
expect errors == 0

scene Sea
frames 2
spawn Barrel -5 -22
step 1
expect missing Barrel
expect errors == 0

scene Space
frames 2
spawn Barrel 5 -22
step 1
expect missing Barrel
expect errors == 0
