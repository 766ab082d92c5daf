# Physics from data: a stack of crates and a chain of hinged links, placed from
# templates, come to rest where they should.
scene MainMenu
spawn PhysicsTestGround 0 0
spawn PhysicsTestCrate 0 0.5
spawn PhysicsTestCrate 0.05 1.6
spawn PhysicsTestCrate -0.05 2.7
spawn PhysicsTestCrate 0 3.8
# a chain of four 1 m links hinged end to end, held at its left end 8 m up
spawn PhysicsTestChain 6 8
step 15
# the crates stand on each other (each contact keeps a skin of about 1 cm)
expect PhysicsTestCrate position.y near 0.5 0.03
expect PhysicsTestCrate#1 position.y near 1.5 0.05
expect PhysicsTestCrate#2 position.y near 2.5 0.07
expect PhysicsTestCrate#3 position.y near 3.5 0.09
expect PhysicsTestCrate#3 position.x near 0 0.2
expect PhysicsTestCrate#3 rotation.z near 0 2
expect PhysicsTestCrate#3 Rigidbody2D.velocity.y near 0 0.01
# the chain hangs straight down from its anchor
expect PhysicsTestChain/Link0 position.x near 6 0.05
expect PhysicsTestChain/Link0 position.y near 7.5 0.05
expect PhysicsTestChain/Link3 position.x near 6 0.1
expect PhysicsTestChain/Link3 position.y near 4.5 0.1
expect PhysicsTestChain/Link3 HingeJoint2D.useLimits == false
dump physics_rest/world.json
expect file physics_rest/world.json PhysicsTestChain/Link3 Rigidbody2D.mass near 1 0.0001
expect errors == 0
