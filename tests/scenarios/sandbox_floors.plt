# The floors of the sea and space worlds: items rest on the sea bed, on both beaches above the water
# line and on the ship's deck; the ship's ceiling stops what rises.
scene Sea
frames 2
expect errors == 0
expect Water position.y near 3 0.001
spawn Crate 0 3
spawn Barrel -29 9
spawn OilDrum 29 9
step 4
expect Crate position.y near 0.49 0.04
expect Barrel position.y near 7.43 0.05
expect OilDrum position.y near 7.43 0.05
expect errors == 0

scene Space
frames 2
expect errors == 0
spawn Crate 0 3
step 3
expect Crate position.y near 0.49 0.04
expect Ship/Ceiling position.y near 11.5 0.001
expect errors == 0
