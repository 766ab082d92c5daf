# Items placed where no body can be (beyond the float range once in the
# simulation's units, or so far out that a short probe has both ends on the
# same float) start at the origin with a warning; the game goes on.
scene MainMenu
spawn PhysicsTestGround 0 0
spawn PhysicsTestCrate 3e38 0
spawn PhysicsTestCrate -3e38 3e38
spawn Human 0 2e7
spawn Human 0 1e30
step 2
expect count PhysicsTestCrate == 2
expect count Human == 2
expect PhysicsTestCrate position.x near 0 1
expect PhysicsTestCrate position.y < 10
dump far_places.json
expect file far_places.json PhysicsTestCrate position.y < 10
