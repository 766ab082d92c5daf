# Every catalogue item comes to rest on the ground world's floor the right way up: its template loads,
# its colliders match its picture, and nothing falls through or floats above the floor.
scene Ground
frames 2
expect errors == 0
spawn Crate -28 1.09
spawn SmallCrate -25.5 .89
spawn Barrel -23.0 1.03
spawn OilDrum -20.5 1.03
spawn Plank -18.0 .69
spawn Brick -15.5 .66
spawn Plate -13.0 .645
spawn Glass -10.5 .75
spawn MetalBeam -8.0 .74
spawn MetalPipe -5.5 .67
spawn TrafficCone -3.0 .885
spawn Pillow -.5 .76
spawn Bread 2.0 .735
spawn Cheese 4.5 .735
spawn Watermelon 7.0 .845
spawn Banana 9.5 .67
spawn Cart 12.0 1.09
spawn Skateboard 14.5 .726
step 4
expect Crate position.y near 0.49 0.04
expect Crate rotation.z near 0 3
expect SmallCrate position.y near 0.29 0.04
expect SmallCrate rotation.z near 0 3
expect Barrel position.y near 0.43 0.04
expect Barrel rotation.z near 0 3
expect OilDrum position.y near 0.43 0.04
expect OilDrum rotation.z near 0 3
expect Plank position.y near 0.09 0.04
expect Plank rotation.z near 0 3
expect Brick position.y near 0.06 0.04
expect Brick rotation.z near 0 3
expect Plate position.y near 0.045 0.04
expect Plate rotation.z near 0 3
expect Glass position.y near 0.15 0.04
expect Glass rotation.z near 0 3
expect MetalBeam position.y near 0.14 0.04
expect MetalBeam rotation.z near 0 3
expect MetalPipe position.y near 0.07 0.04
expect MetalPipe rotation.z near 0 3
expect TrafficCone position.y near 0.285 0.04
expect TrafficCone rotation.z near 0 3
expect Pillow position.y near 0.16 0.04
expect Pillow rotation.z near 0 3
expect Bread position.y near 0.135 0.04
expect Bread rotation.z near 0 3
expect Cheese position.y near 0.135 0.04
expect Cheese rotation.z near 0 3
expect Watermelon position.y near 0.245 0.04
expect Watermelon rotation.z near 0 3
expect Banana position.y near 0.07 0.04
expect Banana rotation.z near 0 3
expect Cart position.y near 0.49 0.04
expect Cart rotation.z near 0 3
expect Skateboard position.y near 0.126 0.04
expect Skateboard rotation.z near 0 3
# Round things roll: only their height is checked, after they have had time to stop bouncing.
spawn Ball 17 3
spawn BeachBall 19.5 3
spawn Tyre 22 3
spawn Apple 24.5 3
spawn Orange 26.5 3
step 8
expect Ball position.y near 0.225 0.04
expect BeachBall position.y near 0.34 0.04
expect Tyre position.y near 0.39 0.04
expect Apple position.y near 0.14 0.04
expect Orange position.y near 0.115 0.04
# The borders keep a thrown item inside the world.
spawn SmallCrate 29.5 2
step 2
expect SmallCrate#1 position.x < 29.8
expect SmallCrate#1 position.y near 0.29 0.04
expect errors == 0
# The contact sounds resolve and route to the effects group: wood (picked at random from two), metal, soft.
expect Crate PhysicalObject.kickSound == "Sounds/Contact/Wood"
expect Crate PhysicalObject.kickSounds.1 == "Sounds/Contact/Wood2"
expect MetalBeam PhysicalObject.kickSound == "Sounds/Contact/Metal"
expect Pillow PhysicalObject.kickSound == "Sounds/Contact/Soft"
expect Pillow AudioSource.outputAudioMixerGroup == "Mixers/Main/Effects"
